// The editor as the README's run command starts it: from the run tree, in a real SDL window on
// a private X server. What the window shows, captured with xwd, is the headless start-up
// screen scaled by a whole factor, and closing the window ends the editor as F12 does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/x_display.h"
#include "platform/host/testing/xwd.h"

namespace {

using namespace std::chrono_literals;

TEST(KelvaneWindow, OpensItsMainScreenAndClosesLikeF12) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_FALSE(e2e::find_in_path("xwd").empty()) << "xwd (Debian's x11-apps) is missing";

  const auto headless = e2e::run(KELVANE, "shot a.png\n");
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const e2e::Image expected = e2e::read_png(headless.dir + "/a.png");

  char pattern[] = "/tmp/kelwin-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  auto xvfb = std::make_unique<e2e::Xvfb>(dir);
  ASSERT_TRUE(xvfb->ok()) << xvfb->error();
  e2e::XClient x(xvfb->display());
  ASSERT_TRUE(x.ok());
  x.park_pointer();

  const auto env = e2e::window_env(xvfb->display());
  e2e::Child program({KELVANE}, env, dir + "/out.txt", dir + "/err.txt");

  int wrong = -1;
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (wrong != 0 && std::chrono::steady_clock::now() < deadline) {
    const auto shown = e2e::capture_window(xvfb->display(), "kelvane", dir + "/window.xwd");
    wrong = e2e::scaled_mismatches(shown, expected);
    if (wrong != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(wrong, 0) << "pixels of the window that differ from the headless start-up screen";

  const unsigned long window = x.find_window("kelvane");
  ASSERT_NE(window, 0u);
  x.request_close(window);
  EXPECT_EQ(program.wait_for(10s), 0);
  std::error_code ec;
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir, ec);
}

}  // namespace
