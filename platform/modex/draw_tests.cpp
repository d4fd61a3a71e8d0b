/*
 * Checks the drawing calls by their effect on video memory, with a fresh machine from KitTest for
 * each test. Most tests draw on page 0 and then count or look up pixels, often over the whole
 * 320x240 area as well, so that stray writes are caught along with missing ones. The clipping test
 * compares snapshots of the four planes instead, which also covers memory that no pixel lookup on
 * the page would reach.
 */
#include <climits>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/modex/kit_test_support.h"

namespace {

using modex_test::KitTest;
using modex_test::Planes;
using Points = std::set<std::pair<int, int>>;

// Every pixel of colour `colour` in the rectangle, as (x, y).
Points pixels_of(int colour, int x1, int y1, int x2, int y2) {
  Points found;
  // VgaGetPixel gives 0 for a pixel off the page, so a search for colour 0 is only meaningful
  // within it.
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (VgaGetPixel(x, y, 0) == colour) found.insert({x, y});
  return found;
}

class Drawing : public KitTest {};

TEST_F(Drawing, LineEndsInclusiveWithOnePixelPerStepOfTheLongerAxis) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 60, 10}, {10, 60, 10, 10}, {5, 5, 100, 40},  {100, 40, 5, 5},
               {50, 5, 60, 120}, {60, 120, 50, 5}, {30, 30, 30, 30}, {200, 10, 150, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    // The cases cross and retrace each other, so pixels left from one would be counted in the
    // next.
    VgaFillRect(0, 0, 320, 240, 0, 0);
    VgaLine(c.x1, c.y1, c.x2, c.y2, 9, 0);
    const Points line = pixels_of(9, 0, 0, 320, 240);
    EXPECT_TRUE(line.count({c.x1, c.y1}));
    EXPECT_TRUE(line.count({c.x2, c.y2}));
    const bool x_major = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    // Both ends are drawn, hence the extra one: (5, 5) to (100, 40) takes 95 steps and 96 pixels,
    // and the single point (30, 30) takes no step and 1 pixel.
    ASSERT_EQ(static_cast<int>(line.size()), steps + 1);
    std::set<int> major;
    for (auto [x, y] : line) major.insert(x_major ? x : y);
    EXPECT_EQ(static_cast<int>(major.size()), steps + 1);  // no step doubled, none skipped
  }
}

TEST_F(Drawing, ShallowLineRoundsToTheNearestRow) {
  VgaLine(0, 0, 5, 2, 4, 0);  // rows 0.4, 0.8, 1.2, 1.6 away from the ends round to 0, 1, 1, 2
  // VgaLine computes the row as (2 * i * 2 + 5) / 10 in whole numbers: 9 / 10 = 0 at step 1, 13 /
  // 10 = 1 at step 2 and 21 / 10 = 2 at step 4.
  EXPECT_EQ(pixels_of(4, 0, 0, 8, 4), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
}

TEST_F(Drawing, FillRectLeavesTheRightAndBottomEdgesOut) {
  VgaFillRect(3, 5, 10, 9, 0, 7);  // 7 x 4 pixels across all four planes
  // In each row plane 0 gets pixels 4 and 8, plane 1 gets 5 and 9, plane 2 gets 6, and plane 3
  // gets 3 and 7: seven pixels, with a different start in each plane.
  EXPECT_EQ(count_colour(0, 0, 20, 20, 7), 28);
  EXPECT_EQ(VgaGetPixel(3, 5, 0), 7);
  EXPECT_EQ(VgaGetPixel(9, 8, 0), 7);
  EXPECT_EQ(VgaGetPixel(10, 8, 0), 0);
  EXPECT_EQ(VgaGetPixel(9, 9, 0), 0);
  EXPECT_EQ(VgaGetPixel(2, 5, 0), 0);
  EXPECT_EQ(VgaGetPixel(3, 4, 0), 0);
  VgaFillRect(8, 8, 8, 20, 0, 5);  // empty width: nothing
  EXPECT_EQ(count_colour(0, 0, 20, 20, 5), 0);
}

TEST_F(Drawing, CopyRectMovesWholeColumnsBetweenPagesOfDifferentWidths) {
  // Given a 64-pixel-wide buffer page behind the screen's memory,
  const WORD buffer = 40000;
  // Rows are 30 apart and only 24 pixels wide, so each value occurs once and names its source
  // pixel; the largest, 183, still fits a byte.
  for (int x = 0; x < 24; ++x)
    for (int y = 0; y < 3; ++y) VgaPutPixel(x, y + 2, 0, 100 + x + 30 * y);
  // when pixels 5..9 of rows 2..4 go to (16, 1) of the buffer,
  VgaCopyRect(5, 2, 10, 5, 17, 1, 0, buffer, 320, 64);
  // then columns 1..2 (pixels 4..11) arrive at buffer column 4, rows 1..3, 16 bytes a row.
  auto buffer_pixel = [&](int x, int y) { return planes()[x % 4][buffer + y * 16 + x / 4]; };
  // Source pixel 4 begins column 1 and arrives at pixel 16, where column 4 begins, so x shifts by
  // 12 although the call asked for 5 to 17.
  for (int y = 0; y < 3; ++y)
    for (int x = 4; x < 12; ++x) EXPECT_EQ(buffer_pixel(x + 12, y + 1), 100 + x + 30 * y);
  // One pixel beyond each side of the copied block must still be empty.
  EXPECT_EQ(buffer_pixel(15, 1), 0);
  EXPECT_EQ(buffer_pixel(24, 1), 0);
  EXPECT_EQ(buffer_pixel(16, 0), 0);
  EXPECT_EQ(buffer_pixel(16, 4), 0);
}

TEST_F(Drawing, CopyRectWithinOnePageOverlappingDownwardsKeepsTheSource) {
  for (int y = 0; y < 10; ++y) VgaFillRect(0, y, 16, y + 1, 0, y + 1);
  // The target starts at a higher offset than the source, so rows are copied from the last to the
  // first. Going downwards, row 0 would overwrite row 3 before it was read, and colours 1, 2, 3
  // would repeat.
  VgaCopyRect(0, 0, 16, 10, 4, 3, 0, 0, 320, 320);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(VgaGetPixel(4, y + 3, 0), y + 1) << y;
}

TEST_F(Drawing, FloodFillTakesTheFourConnectedAreaOnly) {
  // Two squares of colour 2 that touch at one corner only: diagonal neighbours are not joined.
  VgaFillRect(10, 10, 20, 20, 0, 2);
  VgaFillRect(20, 20, 30, 30, 0, 2);
  VgaFloodFill(12, 12, 0, 6);
  EXPECT_EQ(count_colour(10, 10, 20, 20, 6), 100);
  EXPECT_EQ(count_colour(20, 20, 30, 30, 2), 100);
  // The same 100 over the whole page shows that the fill did not leak into the background either.
  EXPECT_EQ(count_colour(0, 0, 320, 240, 6), 100);
}

TEST_F(Drawing, FloodFillOfTheSameColourChangesNothing) {
  VgaFillRect(10, 10, 20, 20, 0, 2);
  const uint64_t generation = vga().generation;
  // 258 & 0xFF is 2, the colour already there. The fill must return early here: filled pixels
  // would still match the target, and seeds would be pushed without end.
  VgaFloodFill(12, 12, 0, 2 + 256);  // the low byte counts
  EXPECT_EQ(count_colour(0, 0, 40, 40, 2), 100);
  EXPECT_EQ(vga().generation, generation);
}

TEST_F(Drawing, FloodFillOfAWholeMazeStaysOnItsPage) {
  // A comb of one-pixel corridors: millions of steps for a recursive fill, none here.
  ASSERT_EQ(VgaSetDoubleBuffer(240), 240);
  // Walls stand on the odd columns with a gap at the bottom (x = 1, 5, ...) or at the top (x = 3,
  // 7, ...) in turn. The corridors thus form one winding path, and the fill from (0, 0) must
  // follow it to the last column.
  for (int x = 1; x < 320; x += 2) VgaLine(x, x % 4 == 1 ? 0 : 1, x, x % 4 == 1 ? 238 : 239, 1, 0);
  VgaFloodFill(0, 0, VgaVisiblePage, 3);
  EXPECT_EQ(count_colour(0, 0, 320, 240, 0), 0);
  EXPECT_EQ(count_colour(0, 0, 320, 240, 3, VgaHiddenPage), 0);  // the hidden page below
}

TEST_F(Drawing, NothingIsWrittenOffVideoMemoryHoweverFarTheCoordinates) {
  struct Case {
    const char* what;
    std::function<void()> draw;
  };
  const BYTE pbm[2 + 4 * 2 * 2] = {2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The first case lies just past the end: 819 * 80 + 25 = 65545, while the last offset of a plane
  // is 65535.
  const std::vector<Case> cases = {
      {"pixel past the end of the planes", [] { VgaPutPixel(100, 819, 0, 9); }},
      {"pixel left of the page", [] { VgaPutPixel(-1, 5, 0, 9); }},
      {"pixel right of the logical width", [] { VgaPutPixel(320, 5, 0, 9); }},
      {"pixel on a page near the end", [] { VgaPutPixel(5, 3, 65530, 9); }},
      {"pixel at the extremes", [] { VgaPutPixel(INT_MAX, INT_MIN, 0xFFFF, 9); }},
      {"line far above", [] { VgaLine(-100000, -5, 100000, -5, 9, 0); }},
      {"line from corner to corner of int",
       [] { VgaLine(INT_MIN, INT_MAX, INT_MAX, INT_MAX, 9, 0); }},
      {"steep line far right", [] { VgaLine(400, INT_MIN, 401, INT_MAX, 9, 0); }},
      {"fill below memory", [] { VgaFillRect(0, 900, 320, INT_MAX, 0, 9); }},
      {"fill from the extremes of int", [] { VgaFillRect(INT_MIN, INT_MIN, INT_MAX, -1, 0, 9); }},
      {"copy from far off", [] { VgaCopyRect(-50000, 0, -40000, 10, 0, 0, 0, 0, 320, 320); }},
      {"copy of huge extent to the end",
       [] { VgaCopyRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 65000, 320, 320); }},
      {"bitmap off the page", [&] { VgaPutBitmap(-8, -2, 0, pbm); }},
      {"masked bitmap past the end", [&] { VgaPutBitmapMasked(0, 819, 65535, pbm); }},
      {"character far off", [] { VgaPutChar('A', INT_MIN, INT_MAX, 0, 9); }},
      {"flood fill outside the page", [] { VgaFloodFill(-1, 10, 0, 9); }},
  };
  Planes before = planes();
  for (const Case& c : cases) {
    c.draw();
    EXPECT_EQ(changed_since(before), 0) << c.what;
    // A new snapshot per case keeps a stray write from being blamed on the cases after it.
    before = planes();
  }
}

TEST_F(Drawing, ALineAcrossTheWholeIntRangeStaysInItsRow) {
  // Only steps 1000000000 to 1000000319 have an x on the page, so VgaLine runs through 320 of them
  // rather than two thousand million.
  VgaLine(-1000000000, 10, 1000000000, 10, 9, 0);
  EXPECT_EQ(count_colour(0, 10, 320, 11, 9), 320);
  EXPECT_EQ(count_colour(0, 0, 320, 240, 9), 320);
}

}  // namespace
