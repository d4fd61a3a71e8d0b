// design as the README's run command starts it: in a folder with the graphics driver, in a real
// SDL window on a private X server. What the window shows, read back from the X server, is the
// headless start-up screen scaled by a whole factor (all but the heartbeat, which counts the passes
// of the loop and so differs from run to run), and closing the window ends design as F12 does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "design/tests/design_fixture.h"
#include "platform/host/testing/window_image.h"
#include "platform/host/testing/window_run.h"
#include "platform/host/testing/x_display.h"

namespace design_test {
namespace {

using namespace std::chrono_literals;

// Pixels of the window that differ from the shot, outside the heartbeat's box; `where` gets
// the screen rectangle around them.
int Mismatches(const e2e::RgbImage& shown, const e2e::Image& expected, Rect& where) {
  std::vector<e2e::Mismatch> all;
  if (e2e::scaled_mismatches(shown, expected, &all, SIZE_MAX) < 0) return -1;
  const int scale = shown.width / expected.width;
  int wrong = 0;
  where = {INT_MAX, INT_MAX, -1, -1};
  for (const auto& m : all) {
    const int x = m.x / scale, y = m.y / scale;
    if (x <= 56 && y >= kHeartbeatRow && y <= kHeartbeatRow + 8) continue;
    ++wrong;
    where = {std::min(where.x1, x), std::min(where.y1, y), std::max(where.x2, x),
             std::max(where.y2, y)};
  }
  return wrong;
}

// Waits until the window shows the shot, outside the heartbeat, or `limit` has passed: the
// pixels that still differ, `where` around them.
int MismatchesAfter(e2e::WindowProgram& w, const e2e::Image& expected,
                    std::chrono::milliseconds limit, Rect& where) {
  int mismatches = -1;
  for (auto until = std::chrono::steady_clock::now() + limit;
       mismatches != 0 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    mismatches = Mismatches(w.capture(), expected, where);
  }
  return mismatches;
}

// design in a window on a private X server, started in `dir`, where it finds its driver file.
e2e::WindowProgram DesignInAWindow(const DesignDir& dir) {
  const pc::testing::ScratchDir::Enter here(dir);
  return e2e::WindowProgram(DESIGN, "design");
}

std::string Differ(const Rect& where) {
  return "pixels of the window that differ from the headless screen, in (" +
         std::to_string(where.x1) + ", " + std::to_string(where.y1) + ")-(" +
         std::to_string(where.x2) + ", " + std::to_string(where.y2) + ")";
}

TEST(DesignWindow, OpensItsMainScreenAndClosesLikeF12) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  const DesignDir dir;
  // A tick first: the canvas hears that the mouse, at the driver's centre, is over it.
  const auto headless = e2e::run(DESIGN, "wait 1\nshot a.png\n", {.dir = dir.str()});
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const auto expected = e2e::read_png(dir.str() + "/a.png");

  e2e::WindowProgram w = DesignInAWindow(dir);
  ASSERT_EQ(w.error(), "");

  Rect where{};
  EXPECT_EQ(MismatchesAfter(w, expected, 15s, where), 0) << Differ(where);
  ASSERT_NE(w.window(), 0u);
  EXPECT_EQ(w.close(), 0);
}

// A hand's quick click (press and release back to back, as xdotool or a touchpad tap gives)
// on a designed object while Delete is armed deletes it, and one on the test-mode button ends
// test mode: the window shows what the headless program shows after plain clicks.
TEST(DesignWindow, AQuickClickActsAsTheHeadlessClickDoes) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  const DesignDir dir;
  const std::string armed = Click(kType) + Click(kType) + Drag(10, 30, 50, 70) + Operate(kDelete);
  const auto headless =
      e2e::run(DESIGN,
               "wait 1\nshot start.png\n" + Park() + "shot blank.png\n" + armed +
                   "shot armed.png\n" + ClickAt(30, 50) + "shot deleted.png\n" + Click(kTest) +
                   ClickAt(200, 200) + Click(kTestMode) + "shot ended.png\n",
               {.dir = dir.str()});
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const auto start = Shot(headless, "start.png"), expected_deleted = Shot(headless, "deleted.png"),
             expected_ended = Shot(headless, "ended.png");
  ASSERT_FALSE(SameRegion(Shot(headless, "armed.png"), expected_deleted, kCanvas));
  ASSERT_TRUE(SameRegion(Shot(headless, "blank.png"), expected_deleted, kCanvas))
      << "the headless click deleted it";

  e2e::WindowProgram w = DesignInAWindow(dir);
  ASSERT_EQ(w.error(), "");
  e2e::XClient& x = w.x();
  ASSERT_TRUE(x.can_press()) << "the X test extension's library (libXtst) is missing";
  Rect where{};
  ASSERT_EQ(MismatchesAfter(w, start, 15s, where), 0);
  // A look at the whole picture gives move_to the window's scale and place; the heartbeat
  // keeps it from matching, so the look is a short one.
  ASSERT_GE(w.wait_for(start, 100ms), 0);
  auto to = [&](int px, int py) {
    w.move_to(px, py);
    std::this_thread::sleep_for(20ms);
  };
  // The set-up's clicks and drag as a slower hand gives them (in the window a release that a
  // move away follows at once is read where the move went); the clicks under test come with
  // press and release back to back.
  auto click = [&](int px, int py, bool quick) {
    to(px, py);
    x.button(1, true);
    if (!quick) std::this_thread::sleep_for(50ms);
    x.button(1, false);
    std::this_thread::sleep_for(100ms);
    to(kParkX, kParkY);
  };
  click(kType.cx(), kType.cy(), false);
  click(kType.cx(), kType.cy(), false);
  to(10, 30);
  x.button(1, true);
  std::this_thread::sleep_for(50ms);
  for (int i = 1; i <= 40; ++i) to(10 + i, 30 + i);
  std::this_thread::sleep_for(50ms);
  x.button(1, false);
  std::this_thread::sleep_for(50ms);
  to(kParkX, kParkY);
  for (const Rect& r : {kOperations, OperChoice(kDelete), kOperation}) click(r.cx(), r.cy(), false);
  click(30, 50, true);
  EXPECT_EQ(MismatchesAfter(w, expected_deleted, 3s, where), 0) << Differ(where);
  click(kTest.cx(), kTest.cy(), false);
  click(200, 200, true);
  click(kTestMode.cx(), kTestMode.cy(), true);
  EXPECT_EQ(MismatchesAfter(w, expected_ended, 3s, where), 0) << Differ(where);
  EXPECT_EQ(w.close(), 0);
}

}  // namespace
}  // namespace design_test
