// Lines, bars and frames of the video interface, copied and XORed, and its colours.
#include <gtest/gtest.h>

#include <vector>

#include "design/video/vidbgi.h"
#include "design/video/video_test_fixture.h"

namespace {

using Drawing = design_video_test::VideoScreen;

TEST_F(Drawing, FillsIncludeBothCornersAndFramesRunThroughThem) {
  __RECTFILL(10, 20, 13, 22, YELLOW);
  // Columns 10 to 13 by rows 20 to 22: 12 pixels, as both corners count.
  EXPECT_EQ(lit_pixels(), 4 * 3);
  EXPECT_EQ(pixel(13, 22), YELLOW);
  __RECTANGLE(100, 100, 104, 103, GREEN);
  // Two full rows of 5, and the two side pixels of each of the 2 rows between: 14.
  EXPECT_EQ(lit(100, 100, 104, 103), 5 * 2 + 2 * 2);
  EXPECT_EQ(pixel(101, 101), 0);
  _LINE(0, 479, 639, 479, RED);
  EXPECT_EQ(lit(0, 479, 639, 479), 640);
}

TEST_F(Drawing, XorTwiceLeavesTheScreenAsItWasAndCopyFollows) {
  // A line on every third row, its colour changing with y, gives the XOR varied pixels to work on.
  for (int y = 0; y < 480; y += 3) _LINE(0, y, 639, y, y % 16);
  std::vector<int> before;
  for (int y = 40; y < 120; ++y)
    for (int x = 40; x < 120; ++x) before.push_back(pixel(x, y));
  // Reads the block in the order that filled before, so i pairs each pixel with its earlier value.
  auto same = [&] {
    size_t i = 0;
    for (int y = 40; y < 120; ++y)
      for (int x = 40; x < 120; ++x)
        if (pixel(x, y) != before[i++]) return false;
    return true;
  };

  __XRECTANGLE(50, 50, 90, 80, RED);
  EXPECT_FALSE(same());
  EXPECT_EQ(pixel(70, 50), RED) << "row 50 was black";
  // Row 51 holds colour 3 and RED is 4, so the pixel reads 7.
  EXPECT_EQ(pixel(50, 51), (51 % 16) ^ RED) << "row 51 has a line";
  __XRECTANGLE(50, 50, 90, 80, RED);
  EXPECT_TRUE(same());
  __XRECTANGLE(60, 60, 60, 60, RED);  // a point, once
  __XRECTANGLE(60, 60, 60, 60, RED);
  EXPECT_TRUE(same());
  _XLINE(45, 110, 115, 44, LIGHTCYAN);
  _XLINE(45, 110, 115, 44, LIGHTCYAN);
  EXPECT_TRUE(same());

  _XLINE(40, 42, 60, 42, WHITE);
  _LINE(40, 43, 60, 43, WHITE);
  EXPECT_EQ(pixel(50, 43), WHITE) << "the write mode is copy again";
}

// Needs no screen: v_ResetColors only writes the array.
TEST(VideoColours, ResetGivesTheSixRoles) {
  v_ResetColors();
  const WORD want[6] = {LIGHTGRAY, LIGHTBLUE, WHITE, DARKGRAY, LIGHTRED, RED};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DefColors[i], want[i]) << "entry " << i;
}

}  // namespace
