// The demos' own cursor: the arrow at the mouse in colours 115 to 117, and the picture under it
// put back exactly when it is hidden or moves.
#include <gtest/gtest.h>

#include "demos/panning/panning_test_support.h"

namespace {

using pantest::PanningTest;

// The arrow as the screen shows it, row by row; 0 leaves the picture.
constexpr int kArrow[12][8] = {
    {115, 0, 0, 0, 0, 0, 0, 0},         {115, 115, 0, 0, 0, 0, 0, 0},
    {115, 116, 115, 0, 0, 0, 0, 0},     {115, 116, 116, 115, 0, 0, 0, 0},
    {115, 116, 117, 116, 115, 0, 0, 0}, {115, 116, 117, 116, 116, 115, 0, 0},
    {115, 116, 117, 116, 115, 0, 0, 0}, {115, 116, 116, 115, 0, 0, 0, 0},
    {115, 116, 115, 117, 117, 0, 0, 0}, {115, 115, 0, 117, 117, 117, 0, 0},
    {115, 0, 0, 117, 117, 0, 0, 0},     {0, 0, 0, 117, 0, 0, 0, 0},
};

class Cursor : public PanningTest {
 protected:
  Cursor() {
    Start();
    FillPattern(0, 0, 340, 60);
  }
  // Pixels of the 8 x 12 block at (x, y) that differ from the arrow drawn over the pattern.
  static int ArrowMismatches(int x, int y) {
    int wrong = 0;
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 8; ++c) {
        const int want = kArrow[r][c] ? kArrow[r][c] : Pattern(x + c, y + r);
        wrong += Pixel(x + c, y + r) != want;
      }
    return wrong;
  }
  // Pixels around (x, y) that differ from the pattern.
  static int PatternMismatches(int x, int y) {
    int wrong = 0;
    for (int py = y - 2; py < y + 14; ++py)
      for (int px = x - 2; px < x + 10; ++px) wrong += Pixel(px, py) != Pattern(px, py);
    return wrong;
  }
};

TEST_F(Cursor, ShowsTheArrowAtTheMouseAndMovesWithIt) {
  MoveMouse(100, 20);
  v_ShowCursor();
  EXPECT_EQ(ArrowMismatches(100, 20), 0);

  MoveMouse(103, 25);  // overlapping the old place
  v_ShowCursor();
  EXPECT_EQ(ArrowMismatches(103, 25), 0);
  v_HideCursor();
  EXPECT_EQ(PatternMismatches(100, 20), 0) << "both places as they were";
}

TEST_F(Cursor, HidingTwicePutsThePictureBackOnce) {
  MoveMouse(40, 30);
  v_ShowCursor();
  v_HideCursor();
  VgaPutPixel(40, 30, ActivePage, 7);  // drawn after the cursor went
  v_HideCursor();
  EXPECT_EQ(Pixel(40, 30), 7);
}

TEST_F(Cursor, IsDrawnBeyondTheScreenEdgeOnTheWideScreen) {
  MoveMouse(320, 40);
  v_ShowCursor();
  EXPECT_EQ(ArrowMismatches(320, 40), 0) << "logical x 320..327 of 600";
}

TEST_F(Cursor, TextsAndWidgetsHideItWhereTheyWouldTouchIt) {
  MoveMouse(100, 30);
  v_ShowCursor();
  __PRINTMSGMA(200, 30, 9, 0, 20, nullptr);
  EXPECT_EQ(ArrowMismatches(100, 30), 0) << "a text far away leaves it";
  __PRINTMSGMA(105, 40, 9, 0, 20, nullptr);
  EXPECT_EQ(PatternMismatches(100, 30), 0) << "a text beside it hides it";

  v_ShowCursor();
  vi_MouseHide();
  EXPECT_EQ(PatternMismatches(100, 30), 0) << "the widgets' hide is this cursor's";
  vi_MouseShow();
  EXPECT_EQ(ArrowMismatches(100, 30), 0);
}

TEST_F(Cursor, ATextWhereItIsStillDrawnHidesItThoughTheMouseMovedOn) {
  MoveMouse(100, 30);
  v_ShowCursor();
  MoveMouse(250, 30);                  // the cursor follows on the next idle pass
  __PRINTMSGMA(96, 32, 9, 0, 20, "");  // an empty text: just its background box, in colour 0
  v_ShowCursor();
  EXPECT_EQ(Pixel(100, 33), 0)
      << "the old picture under the cursor did not come back over the text";
  EXPECT_EQ(ArrowMismatches(250, 30), 0);
}

}  // namespace
