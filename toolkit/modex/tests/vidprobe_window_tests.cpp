// The video interface's test program in a real SDL window on a private X server: what the
// window shows, captured with xwd, is its headless screenshot scaled by a whole factor, and
// closing the window ends it the way F12 would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/x_display.h"
#include "platform/host/testing/xwd.h"

namespace {

using namespace std::chrono_literals;

// How many pixels of the window differ from the headless shot scaled up; -1 when the window's
// size is no whole multiple of the shot's.
int mismatches(const e2e::RgbImage& shown, const e2e::Image& expected) {
  if (shown.width == 0 || shown.width % expected.width != 0) return -1;
  const int scale = shown.width / expected.width;
  if (shown.height != expected.height * scale) return -1;
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const uint8_t i = expected.at(x / scale, y / scale);
      const uint32_t rgb = uint32_t{expected.rgb[i * 3]} << 16 |
                           uint32_t{expected.rgb[i * 3 + 1]} << 8 | expected.rgb[i * 3 + 2];
      wrong += shown.at(x, y) != rgb;
    }
  return wrong;
}

TEST(VidprobeWindow, ShowsWhatTheHeadlessHostShows) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_FALSE(e2e::find_in_path("xwd").empty()) << "xwd (Debian's x11-apps) is missing";

  const auto headless = e2e::run(VIDPROBE, "shot a.png\n");
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const e2e::Image expected = e2e::read_png(headless.dir + "/a.png");

  char pattern[] = "/tmp/vidwin-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  auto xvfb = std::make_unique<e2e::Xvfb>(dir);
  ASSERT_TRUE(xvfb->ok()) << xvfb->error();
  e2e::XClient x(xvfb->display());
  ASSERT_TRUE(x.ok());
  x.park_pointer();

  // The system's D-Bus and GL libraries that SDL loads keep memory to the end; the sanitizer
  // build would turn that into a failed exit.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::map<std::string, std::string> env{
      {"PC_HOST", ""},
      {"DISPLAY", xvfb->display()},
      {"SDL_VIDEODRIVER", "x11"},
      {"SDL_AUDIODRIVER", "dummy"},
      {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
  e2e::Child program({VIDPROBE}, env, dir + "/out.txt", dir + "/err.txt");

  // The window takes a moment to open and draw: capture until it shows the picture.
  int wrong = -1;
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (wrong != 0 && std::chrono::steady_clock::now() < deadline) {
    const std::string file = dir + "/window.xwd";
    const std::string cmd =
        "xwd -silent -display " + xvfb->display() + " -name vidprobe -out " + file + " 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) wrong = mismatches(e2e::read_xwd(file), expected);
    if (wrong != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(wrong, 0) << "pixels of the window that differ from the headless shot";

  const unsigned long window = x.find_window("vidprobe");
  ASSERT_NE(window, 0u);
  x.request_close(window);  // F12: the program's key wait ends and it returns to text mode
  EXPECT_EQ(program.wait_for(10s), 0);
  std::error_code ec;
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir, ec);
}

}  // namespace
