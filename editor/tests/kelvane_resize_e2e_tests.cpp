// kelvane's resize end to end: the size dialog's buttons, the sprite at its new size in the view
// box and the grid, undo, and a cancel.
#include <gtest/gtest.h>

#include <string>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

constexpr int kLeftColor = 8;

std::string Times(int n, const std::string& step) {
  std::string out;
  for (int i = 0; i < n; ++i) out += step;
  return out;
}

// A resize through the size dialog: right clicks step once each.
std::string Resize(const char* button, int dw, int dh, Point end = kAreaOk) {
  return Click(button, kResize) +
         Times(dw > 0 ? dw : -dw, Click("right", dw > 0 ? kWidthPlus : kWidthMinus)) +
         Times(dh > 0 ? dh : -dh, Click("right", dh > 0 ? kHeightPlus : kHeightMinus)) +
         Click("left", end) + Park();
}

std::string Paint(int col, int row) {
  return Click("left", CellX(0, col), CellY(row));
}

TEST(KelvaneResize, TheDialogsButtonsGrowAndShrinkTheSpriteAndUndoBringsTheOldSizeBack) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const auto run = RunKelvane(
      p, Paint(0, 0) + Paint(31, 31) + Resize("left", 2, -12) + "shot grown.png\n" +
             Click("left", kUndo) + Park() + "shot undone.png\n" + Resize("left", -4, -4) +
             "shot shrunk.png\n" + Resize("right", 1, 0, kAreaCancel) + "shot cancel.png\n" +
             "click left 10 80\n" + Resize("left", 0, 0) + Click("left", kUndo) + Park() +
             "shot same.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const int x0 = kViews[0].x1 + 1, y0 = kViews[0].y1 + 1;  // the sprite's first pixel

  // 40 x 20: the top-left part stays, the new columns are colour 0; the grid's cells are 3.
  const auto grown = Shot(run, "grown.png");
  EXPECT_EQ(grown.at(x0 + 40, y0 + 10), kLeftColor) << "the frame at the new width";
  EXPECT_EQ(grown.at(x0 + 10, y0 + 20), kLeftColor) << "and height";
  EXPECT_EQ(ViewPixel(grown, 0, 0, 0), kLeftColor);
  EXPECT_EQ(ViewPixel(grown, 0, 32, 0), 0);
  EXPECT_EQ(ViewPixel(grown, 0, 31, 31), 0) << "beyond the new height";
  const Rect g = kGrids[0];
  EXPECT_EQ(grown.at(g.x1 + 3 * 40 + 1, g.y1 + 30), kDark) << "the grid's right edge at x1 + 121";
  EXPECT_EQ(grown.at(g.x1 + 2, g.y1 + 2), kLeftColor) << "cell (0, 0), 3 pixels wide";
  EXPECT_EQ(grown.at(g.x1 + 60, g.y1 + 3 * 20 + 1), kDark) << "its bottom edge";

  const auto undone = Shot(run, "undone.png");
  EXPECT_EQ(undone.at(x0 + 32, y0 + 10), kLeftColor) << "32 x 32 again";
  EXPECT_EQ(ViewPixel(undone, 0, 31, 31), kLeftColor);
  EXPECT_EQ(CellColor(undone, 0, 31, 31), kLeftColor);

  const auto shrunk = Shot(run, "shrunk.png");
  EXPECT_EQ(shrunk.at(x0 + 16, y0 + 10), kLeftColor) << "16 x 28";
  EXPECT_EQ(shrunk.at(x0 + 10, y0 + 28), kLeftColor);
  EXPECT_EQ(shrunk.at(x0 + 32, y0 + 10), 0) << "the old frame is gone";
  EXPECT_EQ(ViewPixel(shrunk, 0, 0, 0), kLeftColor);

  const auto cancelled = Shot(run, "cancel.png");
  const int r0 = kViews[1].x1 + 1;
  EXPECT_EQ(cancelled.at(r0 + 32, y0 + 10), kLeftColor) << "a cancel leaves the right slot";
  EXPECT_EQ(cancelled.at(r0 + 36, y0 + 10), 0);

  // A resize to the present size takes no snapshot: undo still takes the last stroke back.
  const auto same = Shot(run, "same.png");
  EXPECT_EQ(same.at(x0 + 16, y0 + 10), kLeftColor) << "still 16 x 28";
  EXPECT_EQ(ViewPixel(same, 0, 2, 1), 0) << "the stroke before it is undone";
  EXPECT_EQ(ViewPixel(same, 0, 0, 0), kLeftColor);
}

}  // namespace
}  // namespace kelvane_test
