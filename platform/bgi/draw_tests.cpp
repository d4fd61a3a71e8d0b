// Lines, frames, bars, the XOR write mode and clipping.
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "platform/bgi/bgi_test_fixture.h"

namespace bgi::testing {
namespace {

using BgiDraw = BgiScreen;
using Points = std::set<std::pair<int, int>>;

// Collects the coordinates of the non-black pixels in the block, corners included. Comparing the
// whole set makes a stray pixel fail a test just as a missing one does; the colour itself is not
// looked at.
Points lit_points(BgiMachine& t, int x1, int y1, int x2, int y2) {
  Points out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (t.vga().vga16_pixel(x, y)) out.insert({x, y});
  return out;
}

TEST_F(BgiDraw, LinesSetExactlyTheirBresenhamPixels) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  // Each step lies at (2 * i * d_minor + d_major - 1) / (2 * d_major), rounded down. For 0,0 - 4,2
  // the steps i = 1 to 4 give 7/8, 11/8, 15/8 and 19/8, so y is 0, 1, 1, 2.
  const Case cases[] = {
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {6, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
      {5, 5, 5, 5, {{5, 5}}},
      {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // halves go towards the start
      {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
      {0, 0, 2, 6, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},
  };
  setfillstyle(EMPTY_FILL, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    // With the empty fill this blacks out the block, so pixels of the previous case cannot count
    // in this one.
    bar(0, 0, 20, 20);
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(lit_points(*this, 0, 0, 20, 20), c.expected);
  }
}

TEST_F(BgiDraw, LongLinesAreConnectedAndEndOnTheCorners) {
  setcolor(LIGHTRED);
  line(0, 479, 639, 0);
  EXPECT_EQ(pixel(0, 479), LIGHTRED);
  EXPECT_EQ(pixel(639, 0), LIGHTRED);
  // The x span of 639 is longer than the y span of 479, so x is the major axis and its 640 steps
  // plot one pixel each.
  EXPECT_EQ(lit_pixels(), 640) << "one pixel per column";
  for (int x = 0; x < 640; ++x) {
    int in_column = 0;
    for (int y = 0; y < 480; ++y) in_column += pixel(x, y) != 0;
    ASSERT_EQ(in_column, 1) << x;
  }
}

TEST_F(BgiDraw, RectangleIsAOnePixelFrameThroughBothCorners) {
  setcolor(YELLOW);
  rectangle(30, 20, 10, 5);  // corners in either order
  // Columns 10..30 make two rows of 21 pixels; the sides add only rows 6..19, 14 each, because the
  // corners already belong to the rows.
  EXPECT_EQ(lit_pixels(), 2 * 21 + 2 * 14);
  for (auto [x, y] : {std::pair{10, 5}, {30, 5}, {10, 20}, {30, 20}, {17, 5}, {10, 12}, {30, 19}})
    EXPECT_EQ(pixel(x, y), YELLOW) << x << "," << y;
  EXPECT_EQ(pixel(11, 6), 0);
  EXPECT_EQ(pixel(20, 12), 0);
}

TEST_F(BgiDraw, XorDrawnTwiceRestoresTheScreen) {
  setfillstyle(SOLID_FILL, GREEN);
  bar(0, 0, 99, 49);
  setcolor(WHITE);
  outtextxy(20, 20, "xor");
  const auto before = vga().plane;

  setwritemode(XOR_PUT);
  setcolor(LIGHTRED);
  // Drawn twice with the same shapes. The one-pixel and one-row rectangles have equal edges: if
  // rectangle() drew the coinciding edge again, XOR would cancel it within a single call.
  const auto draw = [] {
    line(-20, 10, 120, 40);
    line(50, 0, 50, 60);
    rectangle(5, 5, 80, 45);
    rectangle(60, 30, 60, 30);  // one pixel
    rectangle(10, 47, 90, 47);  // one row
  };
  draw();
  EXPECT_EQ(pixel(50, 20), GREEN ^ LIGHTRED);
  EXPECT_EQ(pixel(5, 5), GREEN ^ LIGHTRED) << "frame corners are XORed once";
  EXPECT_EQ(pixel(60, 30), GREEN ^ LIGHTRED);
  EXPECT_EQ(pixel(90, 47), GREEN ^ LIGHTRED);
  EXPECT_EQ(pixel(50, 55), LIGHTRED) << "over black";
  draw();
  // Compares all the plane memory, so a change outside the visible rows would fail too.
  EXPECT_TRUE(vga().plane == before);

  setwritemode(COPY_PUT);
  // In copy mode the second line overwrites the first with the same colour, where XOR would have
  // cancelled it.
  line(50, 0, 50, 60);
  line(50, 0, 50, 60);
  EXPECT_EQ(pixel(50, 20), LIGHTRED);
}

TEST_F(BgiDraw, BarFillsBothCornersWithoutAFrame) {
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, BLUE);
  bar(40, 30, 20, 10);
  EXPECT_EQ(lit(0, 0, 60, 40), 21 * 21);
  EXPECT_EQ(pixel(20, 10), BLUE);
  EXPECT_EQ(pixel(40, 30), BLUE);
  EXPECT_EQ(pixel(19, 10), 0);
  EXPECT_EQ(pixel(41, 30), 0);
  EXPECT_EQ(pixel(20, 31), 0);

  // XORing blue onto the blue bar would leave black here.
  setwritemode(XOR_PUT);  // bars always copy
  bar(20, 10, 40, 30);
  EXPECT_EQ(pixel(30, 20), BLUE);
}

TEST_F(BgiDraw, BarEdgesWithinAndAcrossVideoBytes) {
  // The spans cover one byte, two bytes and whole bytes in between. For 5..5 both edge masks fall
  // on the same byte: 0x07 & 0xFC = 0x04, which is just pixel 5.
  const std::pair<int, int> spans[] = {{5, 5}, {0, 7},  {3, 12},   {8, 15},
                                       {7, 8}, {1, 30}, {630, 639}};
  for (auto [left, right] : spans) {
    SCOPED_TRACE(::testing::Message() << left << ".." << right);
    setfillstyle(SOLID_FILL, CYAN);
    bar(left, 2, right, 2);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, 2), x >= left && x <= right ? CYAN : 0) << x;
    EXPECT_EQ(pixel(left, 1), 0);
    EXPECT_EQ(pixel(left, 3), 0);
    setfillstyle(EMPTY_FILL, 0);
    bar(0, 2, 639, 2);
  }
}

TEST_F(BgiDraw, FillPatternIsFixedToTheScreen) {
  const char pattern[8] = {'\xF0', '\x0F', '\xF0', '\x0F', '\xF0', '\x0F', '\xF0', '\x0F'};
  // The white ground shows that clear pattern bits are painted black rather than skipped.
  setfillstyle(SOLID_FILL, WHITE);
  bar(0, 0, 31, 7);
  setfillpattern(pattern, MAGENTA);
  bar(2, 0, 13, 1);
  EXPECT_EQ(pixel(2, 0), MAGENTA);  // bit 5 of 0xF0
  EXPECT_EQ(pixel(4, 0), 0) << "clear bits get colour 0";
  EXPECT_EQ(pixel(8, 0), MAGENTA);  // the next byte starts the pattern again
  EXPECT_EQ(pixel(2, 1), 0);
  EXPECT_EQ(pixel(4, 1), MAGENTA);
  EXPECT_EQ(pixel(14, 0), WHITE) << "outside the bar";

  const char solid[8] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};
  setfillpattern(solid, LIGHTGREEN);
  bar(0, 0, 31, 7);
  EXPECT_EQ(lit(0, 0, 31, 7), 32 * 8);
  EXPECT_EQ(pixel(31, 7), LIGHTGREEN);
}

TEST_F(BgiDraw, FarOffCoordinatesAreClipped) {
  struct Case {
    const char* name;
    void (*draw)();
    int lit;
  };
  // The passing line has x + y = -1 throughout, so it misses pixel 0,0. The cut frame keeps
  // columns 0..10 of its top and bottom rows and 14 pixels of its right side; its left side is off
  // the screen.
  const Case cases[] = {
      {"line across", [] { line(-1000, 10, 5000, 10); }, 640},
      {"line corner to corner of int", [] { line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 480},
      {"steep line from far above", [] { line(3, -100000, 3, 100000); }, 480},
      {"line right of the screen", [] { line(700, 0, 900, 479); }, 0},
      {"line below", [] { line(0, 480, 639, 100000); }, 0},
      {"line passing a corner", [] { line(-10, 9, 9, -10); }, 0},
      {"frame around the screen", [] { rectangle(-10, -10, 700, 500); }, 0},
      {"frame cut at the left", [] { rectangle(-10, 5, 10, 20); }, 11 + 11 + 14},
      {"frame of int", [] { rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 0},
      {"bar over everything", [] { bar(-100000, -100000, 100000, 100000); }, 640 * 480},
      {"bar to int's ends", [] { bar(INT_MIN, 470, INT_MAX, INT_MAX); }, 640 * 10},
      {"bar off the right", [] { bar(640, 0, 700, 10); }, 0},
      {"bar above", [] { bar(0, -50, 639, -1); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setfillstyle(EMPTY_FILL, 0);
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, WHITE);
    c.draw();
    EXPECT_EQ(lit_pixels(), c.lit);
    // Row 480 would start at byte 38400, just past the visible rows, where lit_pixels() does not
    // look.
    EXPECT_TRUE(beyond_screen_untouched());
  }
}

}  // namespace
}  // namespace bgi::testing
