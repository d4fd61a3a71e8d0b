// The editor as the README's run command starts it: from the run tree, in a real SDL window on
// a private X server. What the window shows, read back from the X server, is the headless
// screen scaled by a whole factor, and closing the window ends the editor as F12 does.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "editor/tests/kelvane_screen_layout.h"
#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/window_run.h"

namespace {

using namespace std::chrono_literals;
using kelvane_test::CellX;
using kelvane_test::CellY;

e2e::Image headless_shot(const std::string& steps) {
  const auto run = e2e::run(KELVANE, steps + "shot a.png\n");
  EXPECT_EQ(run.exit_code, 3) << run.err;
  return e2e::read_png(run.dir + "/a.png");
}

TEST(KelvaneWindow, OpensItsMainScreenAndClosesLikeF12) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  const auto run = e2e::show_and_close(KELVANE, "kelvane", headless_shot(""));
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.mismatches, 0) << "pixels of the window that differ from the headless screen";
  EXPECT_EQ(run.exit_code, 0);
}

TEST(KelvaneWindow, AFastClickAfterF11LeavesTheNextMoveUnpainted) {
  // Given the editor in a window with the pointer on a cell of the left grid and F11 pressed
  // (its mode swallows the press, so the pencil starts on the held button instead),
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  const int ax = CellX(0, 3), ay = CellY(3), bx = CellX(0, 10), by = CellY(5);
  const std::string a = std::to_string(ax) + " " + std::to_string(ay);
  const std::string b = std::to_string(bx) + " " + std::to_string(by);
  e2e::WindowProgram w(KELVANE, "kelvane");
  ASSERT_EQ(w.error(), "");
  const e2e::Image start = headless_shot("");
  ASSERT_EQ(w.wait_for(start), 0);
  ASSERT_TRUE(w.x().can_press()) << "the X test extension's library (libXtst) is missing";
  w.move_to(ax, ay);
  std::this_thread::sleep_for(300ms);
  w.x().key(w.window(), XK_F11);
  std::this_thread::sleep_for(300ms);
  // when a hand clicks fast (the release arrives before the editor has looked at the press)
  // and then moves to another cell with no button held,
  w.x().button(1, true);
  w.x().button(1, false);
  std::this_thread::sleep_for(300ms);
  w.move_to(bx, by);
  // then the window shows what the headless editor shows for the same steps: the click's cell
  // painted, the other cell and its pixel in the view box not.
  const e2e::Image expected =
      headless_shot("move " + a + "\nkey F11\nclick left\nmove " + b + "\n");
  ASSERT_EQ(expected.at(bx, by), start.at(bx, by));
  const int wrong = w.wait_for(expected, 3s);
  EXPECT_EQ(wrong, 0) << "pixels of the window that differ from the headless screen";
  if (wrong != 0) {
    const e2e::RgbImage shown = w.capture();
    const int scale = shown.width / start.width;
    const auto rgb = [](const e2e::Image& i, int x, int y) {
      const uint8_t c = i.at(x, y);
      return uint32_t{i.rgb[c * 3]} << 16 | uint32_t{i.rgb[c * 3 + 1]} << 8 | i.rgb[c * 3 + 2];
    };
    EXPECT_EQ(shown.at((bx - 1) * scale, (by - 1) * scale), rgb(start, bx - 1, by - 1))
        << "the cell the pointer moved to was painted with no button held";
  }
  EXPECT_EQ(w.close(), 0);
}

}  // namespace
