// The demos as the README's run command starts them: in their demos folder, in a real SDL window
// on a private X server. The window shows the headless start-up screen scaled by a whole
// factor, and closing the window (which the host turns into F12) ends each with exit code 0.
// The free memory they show is the program's, the same in a window as headless.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "demos/boxdemo/boxdemo_layout.h"
#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/tests/demo_fixture.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/window_image.h"
#include "platform/host/testing/window_run.h"
#include "platform/host/testing/x_display.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool CanRunWindows() {
  return !e2e::find_in_path("Xvfb").empty();
}

// A demos folder with the headless start-up shot of `name` in it, as a.png.
std::string DirWithShot(const std::string& name) {
  e2e::Options options;
  options.dir = demo_test::MakeDemoDir();
  // Once mgrdemo has worked off what its start-up queued (it lets the host in on every pass).
  const auto headless =
      e2e::run(demo_test::Program(name), e2e::Script().wait(40).shot("a.png"), options);
  EXPECT_EQ(headless.exit_code, 3) << headless.err;
  return options.dir;
}

class DemosWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(DemosWindow, OpensItsScreenAndClosesLikeF12) {
  if (!CanRunWindows()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string name = GetParam();
  const std::string dir = DirWithShot(name);
  // A program in a window starts in the current directory, as the run command starts it.
  const pc::testing::ScratchDir::Enter here{fs::path(dir)};
  const auto run =
      e2e::show_and_close(demo_test::Program(name), name, e2e::read_png(dir + "/a.png"));
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.mismatches, 0) << "pixels of the window that differ from the headless screen";
  EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Demos, DemosWindow, ::testing::Values("boxdemo", "boxdemo2"));

// mgrdemo's spinner turns a step on every pass, so a window shows only some of its steps at
// its frames: the window must match the headless screen everywhere else.
TEST(MgrdemoWindow, OpensItsScreenBesideTheSpinnerAndClosesLikeF12) {
  if (!CanRunWindows()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string dir = DirWithShot("mgrdemo");
  const auto expected = e2e::read_png(dir + "/a.png");
  std::optional<e2e::WindowProgram> w;
  {
    const pc::testing::ScratchDir::Enter here{fs::path(dir)};
    w.emplace(demo_test::Program("mgrdemo"), "mgrdemo");
  }
  ASSERT_EQ(w->error(), "");
  auto outside_spinner = [&](const e2e::RgbImage& shown) {
    std::vector<e2e::Mismatch> all;
    if (e2e::scaled_mismatches(shown, expected, &all, ~size_t{0}) < 0) return -1;
    const int scale = shown.width / expected.width;
    int wrong = 0;
    for (const auto& m : all) {
      const int sx = m.x / scale, sy = m.y / scale;
      wrong += !(sx >= mgrdemo::kSpinner1X && sx < mgrdemo::kSpinner1X + mgrdemo::kSpinner1Width &&
                 sy >= mgrdemo::kSpinner1Y && sy < mgrdemo::kSpinner1Y + 8);
    }
    return wrong;
  };
  int mismatches = -1;
  for (auto until = std::chrono::steady_clock::now() + 15s;
       mismatches != 0 && std::chrono::steady_clock::now() < until;) {
    mismatches = outside_spinner(w->capture());
    if (mismatches != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(mismatches, 0) << "pixels of the window that differ from the headless screen";
  ASSERT_NE(w->window(), 0u);
  EXPECT_EQ(w->close(), 0);
}

// What the window tests below share: the demo in a real window, started in its demos folder,
// and a click as a hand gives it.
class DemoInAWindow {
 public:
  DemoInAWindow(const std::string& name, const std::string& dir) {
    const pc::testing::ScratchDir::Enter here{fs::path(dir)};
    window_.emplace(demo_test::Program(name), name);
  }
  e2e::WindowProgram* operator->() { return &*window_; }
  void click(int x, int y) {
    window_->move_to(x, y);
    std::this_thread::sleep_for(150ms);
    window_->x().button(1, true);
    std::this_thread::sleep_for(100ms);
    window_->x().button(1, false);
    std::this_thread::sleep_for(300ms);
  }

 private:
  std::optional<e2e::WindowProgram> window_;
};

// Given boxdemo in a window, When "Memory" is clicked, Then its caption shows the free memory
// that the headless boxdemo shows after the same click: the window host's buffers are not the
// program's memory (they used to take all of it: "coreleft: 0 bytes").
TEST(BoxdemoWindow, MemoryShowsTheFigureThatHeadlessShows) {
  if (!CanRunWindows()) GTEST_SKIP() << "Xvfb is not installed";
  const boxdemo::Rect& m = boxdemo::kMemory;
  const int mx = (m.x1 + m.x2) / 2, my = (m.y1 + m.y2) / 2, rest_x = 250, rest_y = 150;
  const std::string dir = DirWithShot("boxdemo");
  e2e::Options options;
  options.dir = dir;
  const auto headless = e2e::run(
      demo_test::Program("boxdemo"),
      e2e::Script().move(rest_x, rest_y).click("left", mx, my).move(rest_x, rest_y).shot("m.png"),
      options);
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const e2e::Image expected = e2e::read_png(dir + "/m.png");
  auto figure = [&](const e2e::Image& shot) {
    return demo_test::FindCoreLeft(shot, demo_test::SmallThin(), m.x1, m.x2, demo_test::CaptionY(m),
                                   demo_test::kText, demo_test::kBackground);
  };
  const auto headless_figure = figure(expected);
  ASSERT_TRUE(headless_figure.has_value());

  DemoInAWindow w("boxdemo", dir);
  ASSERT_EQ(w->error(), "");
  ASSERT_EQ(w->wait_for(e2e::read_png(dir + "/a.png")), 0);
  ASSERT_TRUE(w->x().can_press()) << "the X test extension's library (libXtst) is missing";
  w->move_to(rest_x, rest_y);
  w.click(mx, my);
  w->move_to(rest_x, rest_y);
  const int wrong = w->wait_for(expected, 5s);
  const auto shown = figure(e2e::indexed(w->capture(), expected));
  EXPECT_EQ(shown, headless_figure) << "the window's figure against the headless one";
  EXPECT_EQ(wrong, 0) << "pixels of the window that differ from the headless screen";
  EXPECT_EQ(w->close(), 0);
}

// Given mgrdemo in a window, When its dialog chain opens and closes, Then the free memory goes
// down with the first dialog and comes back whole, and reads as the headless mgrdemo's does
// before and after the same steps.
TEST(MgrdemoWindow, TheDialogChainGivesItsMemoryBackAsHeadless) {
  if (!CanRunWindows()) GTEST_SKIP() << "Xvfb is not installed";
  using namespace mgrdemo;
  const int rest_x = 300, rest_y = 170;
  const Rect memory = GridButton(kMemoryId), chain = GridButton(kChainId);
  const std::pair<int, int> memory_at{(memory.x1 + memory.x2) / 2, (memory.y1 + memory.y2) / 2};
  const std::pair<int, int> chain_at{(chain.x1 + chain.x2) / 2, (chain.y1 + chain.y2) / 2};
  auto next_at = [](int depth) {
    const int at = kChainStep * depth + kChainSize / 2;
    return std::pair{kChainX + at, kChainY + at};
  };
  auto figure = [](const e2e::Image& shot) {
    return demo_test::ReadCoreLeft(shot, demo_test::SmallThin(), kMemoryX, kMemoryY, kTextFg,
                                   kTextBg);
  };

  const std::string dir = DirWithShot("mgrdemo");
  e2e::Script script;
  script.move(rest_x, rest_y).wait(40);
  auto click = [&](std::pair<int, int> at) -> e2e::Script& {
    return script.click("left", at.first, at.second).wait(6).move(rest_x, rest_y).wait(6);
  };
  click(memory_at).shot("before.png");
  click(chain_at);
  click(next_at(0));
  click(next_at(1));
  click(next_at(2)).wait(30).shot("closed.png");
  e2e::Options options;
  options.dir = dir;
  const auto headless = e2e::run(demo_test::Program("mgrdemo"), script, options);
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const e2e::Image before = e2e::read_png(dir + "/before.png");
  const auto headless_before = figure(before);
  const auto headless_closed = figure(e2e::read_png(dir + "/closed.png"));
  ASSERT_TRUE(headless_before.has_value());
  ASSERT_TRUE(headless_closed.has_value());
  EXPECT_EQ(headless_closed, headless_before) << "headless, all the chain's memory comes back";

  DemoInAWindow w("mgrdemo", dir);
  ASSERT_EQ(w->error(), "");
  // The spinner turns while the window waits for the rest of the screen.
  for (auto until = std::chrono::steady_clock::now() + 15s;
       w->wait_for(e2e::read_png(dir + "/a.png"), 1s) < 0 &&
       std::chrono::steady_clock::now() < until;) {
  }
  ASSERT_TRUE(w->x().can_press()) << "the X test extension's library (libXtst) is missing";
  // The figure is drawn once a step is done: look until it shows what `done` waits for.
  auto shown_figure = [&](const std::function<bool(std::optional<unsigned>)>& done) {
    std::optional<unsigned> f;
    for (auto until = std::chrono::steady_clock::now() + 5s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
      f = figure(e2e::indexed(w->capture(), before));
      if (done(f)) break;
    }
    return f;
  };
  w->move_to(rest_x, rest_y);
  w.click(memory_at.first, memory_at.second);
  w->move_to(rest_x, rest_y);
  const auto window_before = shown_figure([&](auto f) { return f == headless_before; });
  ASSERT_TRUE(window_before.has_value()) << "grid button 2 shows the free memory";
  w.click(chain_at.first, chain_at.second);
  w->move_to(rest_x, rest_y);
  const auto window_one = shown_figure([&](auto f) { return f && f != window_before; });
  ASSERT_TRUE(window_one.has_value()) << "each step shows the free memory";
  // Each dialog is on the screen before its " Next " is clicked, as a user would see it.
  std::optional<unsigned> step = window_one;
  for (int depth = 0; depth < kChainDepth; ++depth) {
    w.click(next_at(depth).first, next_at(depth).second);
    w->move_to(rest_x, rest_y);
    if (depth + 1 < kChainDepth) step = shown_figure([&](auto f) { return f && f != step; });
  }
  const auto window_closed = shown_figure([&](auto f) { return f == headless_closed; });
  EXPECT_LT(*window_one, *window_before) << "the dialog takes memory";
  EXPECT_EQ(window_closed, window_before) << "all the chain's memory comes back";
  EXPECT_EQ(window_before, headless_before) << "the window shows the headless figure";
  EXPECT_EQ(window_closed, headless_closed);
  EXPECT_EQ(w->close(), 0);
}

}  // namespace
