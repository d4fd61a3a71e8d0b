// XOR lines and rectangles: the pixels changed, the end points left out, and a second drawing
// that undoes the first.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "demos/panning/panning_test_support.h"

namespace {

using pantest::PanningTest;
using Points = std::set<std::pair<int, int>>;

class XorDraw : public PanningTest {
 protected:
  XorDraw() {
    Start();
    FillPattern(0, 0, 40, 30);
  }
  // The pixels of the area that no longer hold the pattern, each checked to be XOR colour.
  static Points Changed(int colour) {
    Points out;
    for (int y = 0; y <= 30; ++y)
      for (int x = 0; x <= 40; ++x)
        if (Pixel(x, y) != Pattern(x, y)) {
          EXPECT_EQ(Pixel(x, y), Pattern(x, y) ^ colour) << x << "," << y;
          out.insert({x, y});
        }
    return out;
  }
  static Points Row(int y, int x1, int x2) {
    Points p;
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
    return p;
  }
  static Points Column(int x, int y1, int y2) {
    Points p;
    for (int y = y1; y <= y2; ++y) p.insert({x, y});
    return p;
  }
};

TEST_F(XorDraw, LinesLeaveOutTheirLargerEnd) {
  struct Case {
    int x1, y1, x2, y2;
    Points want;
  };
  const Case cases[] = {
      {10, 5, 20, 9, Row(5, 10, 19)},  // horizontal at y1; y2 is not used
      {20, 5, 10, 5, Row(5, 10, 19)},  // from the smaller x
      {3, 8, 3, 2, Column(3, 2, 7)},   // vertical, from the smaller y
      {10, 5, 10, 5, {}},              // one point draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    _XLINE(c.x1, c.y1, c.x2, c.y2, 0x3F);
    EXPECT_EQ(Changed(0x3F), c.want);
    _XLINE(c.x1, c.y1, c.x2, c.y2, 0x3F);
    EXPECT_EQ(Changed(0x3F), Points{});
  }
}

TEST_F(XorDraw, RectangleKeepsItsFirstCornerAndUndoesItself) {
  __XRECTANGLE(5, 5, 15, 12, 0x55);
  Points want;
  for (const Points& side : {Column(5, 6, 11), Row(5, 6, 14), Row(12, 5, 14), Column(15, 5, 11)})
    want.insert(side.begin(), side.end());
  EXPECT_EQ(Changed(0x55), want) << "(5,5) changed twice, (15,12) never";
  __XRECTANGLE(5, 5, 15, 12, 0x55);
  EXPECT_EQ(Changed(0x55), Points{});
}

}  // namespace
