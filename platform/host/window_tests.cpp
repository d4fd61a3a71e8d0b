// The probe in a real SDL window on a private X server: what the window shows, read back from
// the server, is the headless shot scaled by a whole factor; the pointer maps back to screen
// pixels; closing the window is F12.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/hostprobe_pattern.h"
#include "platform/host/testing/window_image.h"
#include "platform/host/testing/x_display.h"

namespace {

using namespace std::chrono_literals;

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    xvfb_ = std::make_unique<e2e::Xvfb>(dir_);
    ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
    x_ = std::make_unique<e2e::XClient>(xvfb_->display());
    ASSERT_TRUE(x_->ok());
    // The pointer starts in the middle of the screen, where the window opens: the probe would
    // draw its box where the pointer came in.
    x_->park_pointer();
  }
  void TearDown() override {
    probe_.reset();
    x_.reset();
    xvfb_.reset();
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(dir_, ec);
  }

  // The probe with the window host (PC_HOST empty: the default) on our display.
  void start_probe(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> env = e2e::window_env(xvfb_->display());
    env["PC_TRACE"] = dir_ + "/trace.txt";
    for (auto& [k, v] : extra) env[k] = v;
    probe_ = std::make_unique<e2e::Child>(std::vector<std::string>{HOSTPROBE}, env,
                                          dir_ + "/out.txt", dir_ + "/err.txt");
  }

  // Starts the probe and waits until its window shows a picture and the probe reads the
  // mouse in its loop (the window shows while it still beeps, and its mouse reset would take
  // back a move that came before); the window, or 0.
  unsigned long open_window(std::map<std::string, std::string> extra = {}) {
    start_probe(std::move(extra));
    if (capture().width == 0 || !output_starts("mouse ", 5s)) return 0;
    return x_->find_window("hostprobe");
  }

  // Captures the window until `ready` says it shows what the test waits for (the window may
  // take a moment to open, draw or follow a resize); by default until the picture's top-left
  // border pixel has left the window's initial black.
  e2e::RgbImage capture(const std::function<bool(const e2e::RgbImage&)>& ready =
                            [](const e2e::RgbImage& shot) { return shot.at(0, 0) != 0; }) {
    e2e::RgbImage shot;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
      shot = x_->capture("hostprobe");
      if (shot.width > 0 && ready(shot)) return shot;
      std::this_thread::sleep_for(100ms);
    }
    return shot;
  }

  bool output_has(const std::string& line, std::chrono::milliseconds limit) {
    return output_matches(
        [&](const std::string& out) { return out.find(line + "\n") != std::string::npos; }, limit);
  }
  bool output_starts(const std::string& start, std::chrono::milliseconds limit) {
    return output_matches(
        [&](const std::string& out) { return out.find("\n" + start) != std::string::npos; }, limit);
  }
  bool output_matches(const std::function<bool(const std::string&)>& match,
                      std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
      if (match(read_file(dir_ + "/out.txt"))) return true;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  std::string dir_;
  std::unique_ptr<e2e::Xvfb> xvfb_;
  std::unique_ptr<e2e::XClient> x_;
  std::unique_ptr<e2e::Child> probe_;
};

TEST_F(Window, ShowsTheHeadlessShotScaledByAWholeFactor) {
  auto headless = e2e::run(HOSTPROBE, "shot a.png\n");
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const e2e::Image expected = e2e::read_png(headless.dir + "/a.png");

  start_probe();
  const e2e::RgbImage shown = capture();
  ASSERT_GT(shown.width, 0) << "no window appeared; " << read_file(dir_ + "/err.txt");
  ASSERT_EQ(shown.width % expected.width, 0) << shown.width;
  const int scale = shown.width / expected.width;
  ASSERT_GE(scale, 1);
  ASSERT_EQ(shown.height, expected.height * scale) << "4:3 kept";

  std::vector<e2e::Mismatch> examples;
  const int wrong = e2e::scaled_mismatches(shown, expected, &examples);
  for (const e2e::Mismatch& m : examples) {
    ADD_FAILURE() << "at " << m.x << "," << m.y << ": " << std::hex << m.shown << " instead of "
                  << m.expected;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Window, PointerMapsToScreenPixelsAndCloseIsF12) {
  e2e::XClient& x = *x_;
  const unsigned long window = open_window();
  ASSERT_NE(window, 0u) << read_file(dir_ + "/err.txt");
  int width = 0, height = 0;
  ASSERT_TRUE(x.size(window, width, height));
  const int scale = width / hostprobe::kWidth;
  // Any window pixel of a screen pixel maps to it: here the last of the block.
  x.warp(window, 100 * scale + scale - 1, 60 * scale + scale - 1);
  EXPECT_TRUE(output_has("mouse 100 60 0", 5s)) << read_file(dir_ + "/out.txt");

  x.request_close(window);
  EXPECT_TRUE(output_has("key 389", 5s)) << read_file(dir_ + "/out.txt");
  EXPECT_EQ(probe_->wait_for(10s), 0) << read_file(dir_ + "/err.txt");
  const std::string trace = read_file(dir_ + "/trace.txt");
  EXPECT_NE(trace.find("mode 19\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("exit 0\n"), std::string::npos) << trace;
}

TEST_F(Window, KeysReachTheProgramAsTheBiosGivesThem) {
  e2e::XClient& x = *x_;
  const unsigned long window = open_window();
  ASSERT_NE(window, 0u) << read_file(dir_ + "/err.txt");
  // Characters come as the layout types them; extended keys and Ctrl/Alt from the key.
  x.key(window, XK_a);
  x.key(window, XK_a, {XK_Shift_L});
  x.key(window, XK_F1);
  x.key(window, XK_Left, {XK_Control_L});
  x.key(window, XK_x, {XK_Alt_L});
  x.key(window, XK_s, {XK_Control_L});
  x.key(window, XK_Escape);
  EXPECT_EQ(probe_->wait_for(10s), 0) << read_file(dir_ + "/err.txt");
  std::vector<std::string> keys;
  std::istringstream out(read_file(dir_ + "/out.txt"));
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("key ", 0) == 0) keys.push_back(line);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"key 97", "key 65", "key 314", "key 370", "key 300",
                                            "key 19", "key 27"}));
}

TEST_F(Window, ResizedItKeepsAWholeScaleWithBlackBars) {
  e2e::XClient& x = *x_;
  const unsigned long window = open_window();
  ASSERT_NE(window, 0u) << read_file(dir_ + "/err.txt");
  x.resize(window, 1000, 700);
  // 1000x700 holds the 320x240 picture twice over (3 would need 720 rows), centred.
  const int scale = 2, left = (1000 - 640) / 2, top = (700 - 480) / 2;
  const e2e::RgbImage shown = capture([&](const e2e::RgbImage& shot) {
    return shot.width == 1000 && shot.height == 700 && shot.at(left, top) != 0;
  });
  ASSERT_EQ(shown.width, 1000);
  ASSERT_EQ(shown.height, 700);
  const uint32_t border = 0xFF0000;  // colour 1: (63, 0, 0)
  EXPECT_EQ(shown.at(left, top), border);
  EXPECT_EQ(shown.at(left + 640 - 1, top + 480 - 1), border);
  EXPECT_EQ(shown.at(left + scale, top + scale), shown.at(left + 2 * scale - 1, top + scale));
  EXPECT_EQ(shown.at(left - 1, top), 0u) << "bar";
  EXPECT_EQ(shown.at(left, top - 1), 0u) << "bar";
  EXPECT_EQ(shown.at(left + 640, top + 479), 0u) << "bar";

  // The mouse maps through the same scale and offset; the bars clamp to the picture's edge.
  x.warp(window, left + 100 * scale, top + 60 * scale);
  EXPECT_TRUE(output_has("mouse 100 60 0", 5s)) << read_file(dir_ + "/out.txt");
  x.warp(window, 5, 5);
  EXPECT_TRUE(output_has("mouse 0 0 0", 5s)) << read_file(dir_ + "/out.txt");
}

TEST_F(Window, BeepsAsASquareWaveThenLetsTheSoundDeviceGo) {
  // SDL's disk driver writes what would have been played, in real time, to a file.
  const std::string raw = dir_ + "/sound.raw";
  start_probe({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}});
  ASSERT_GT(capture().width, 0) << read_file(dir_ + "/err.txt");
  // The driver writes as it plays; when the file stops growing the device has closed.
  std::error_code ec;
  uintmax_t size = 0;
  int still = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + 10s;
       still < 5 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(50ms);
    const uintmax_t now = std::filesystem::file_size(raw, ec);
    still = !ec && now > 0 && now == size ? still + 1 : 0;
    size = ec ? 0 : now;
  }
  ASSERT_EQ(still, 5) << "the sound device was still open after 10 s";
  const std::string bytes = read_file(raw);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

  std::vector<size_t> runs;  // lengths of the wave's flat halves
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    first = std::min(first, i);
    last = i;
  }
  ASSERT_LT(first, samples.size()) << "no tone was played";
  size_t run = 1;
  for (size_t i = first + 1; i <= last; ++i) {
    if (samples[i] == samples[i - 1]) {
      ++run;
    } else {
      runs.push_back(run);
      run = 1;
    }
  }
  std::sort(runs.begin(), runs.end());
  // 440 Hz at 48000 samples a second: halves of 54.5 samples, for about the 100 ms it sounded.
  EXPECT_NEAR(static_cast<double>(runs[runs.size() / 2]), 54.5, 1.0);
  EXPECT_NEAR(static_cast<double>(last - first) / 48.0, 100.0, 40.0);
  // The device closes about 2 s after the last tone instead of feeding silence for ever.
  EXPECT_LT(samples.size(), size_t{48000} * 3) << "open much longer than 2 s after the tone";
  EXPECT_GT(samples.size(), size_t{48000} * 3 / 2) << "closed well before 2 s after the tone";
}

// Given a machine whose sound device cannot be opened (here a sound library configured for a
// card that is not there), When the probe beeps at start and again after the key b, Then
// standard error holds one line that says there is no sound, and not the sound library's own
// lines; the probe goes on, silent, reading the mouse and the keys.
TEST_F(Window, WithoutASoundDeviceOneLineSaysSoAndTheProgramGoesOn) {
  const std::string conf = dir_ + "/asound.conf";
  std::ofstream(conf) << "pcm.!default { type hw card \"no_such_card\" }\n";
  const unsigned long window =
      open_window({{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", conf}});
  ASSERT_NE(window, 0u) << read_file(dir_ + "/err.txt");
  x_->key(window, XK_b);
  EXPECT_TRUE(output_has("key 98", 5s));
  int width = 0, height = 0;
  ASSERT_TRUE(x_->size(window, width, height));
  const int scale = width / hostprobe::kWidth;
  x_->warp(window, 100 * scale, 60 * scale);
  EXPECT_TRUE(output_has("mouse 100 60 0", 5s)) << read_file(dir_ + "/out.txt");
  x_->key(window, XK_Escape);
  EXPECT_EQ(probe_->wait_for(10s), 0);
  const std::string err = read_file(dir_ + "/err.txt");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("hostprobe: no sound device, the program goes on silent: ", 0), 0u) << err;
}

TEST(WindowHost, AnUnknownRendererIsRefusedBeforeAnythingOpens) {
  e2e::Options o;
  o.env = {{"PC_HOST", ""}, {"PC_RENDERER", "vulkan"}};
  auto run = e2e::run(HOSTPROBE, "", o);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("PC_RENDERER=vulkan: unknown renderer"), std::string::npos) << run.err;
}

// Asked for a window where none can open, a program says so in one line and ends at once,
// also when SDL would fall back to a driver that shows nothing.
struct NoDisplay {
  const char* name;
  std::vector<std::string> args;  // through env(1), which can also unset variables
};

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, SaysSoInOneLineAndExitsWithOne) {
  e2e::Options o;
  // What the window libraries keep to the end is no leak of ours (as in window_env).
  const char* asan = std::getenv("ASAN_OPTIONS");
  o.env = {{"PC_HOST", ""}, {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
  o.args = GetParam().args;
  o.args.push_back(HOSTPROBE);
  const auto start = std::chrono::steady_clock::now();
  auto run = e2e::run("/usr/bin/env", "", o);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(run.err.rfind("hostprobe: cannot open a display: ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithoutADisplay,
    ::testing::Values(NoDisplay{"dead_x_display",
                                {"DISPLAY=:4242", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}},
                      NoDisplay{"no_display_variables",
                                {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                 "-u", "XDG_RUNTIME_DIR", "SDL_AUDIODRIVER=dummy"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
