// kelvane's drawing tools end to end: line, rectangle and circle with their rubber band, filled
// and outline, with either button in either grid; fill and colour swap; pixel by pixel in the
// slot's sprite as its view box shows it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

constexpr int kLeftColor = 8;    // DefColors[7]
constexpr int kRightColor = 12;  // chosen in the selector by each case that paints with it

using Points = std::set<std::pair<int, int>>;

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

// Cells are turned into the screen point at their middle, for instance cell (10, 10) of grid 0
// into (44, 116). CellX and CellY count 4 pixels to a cell, so this holds only while the slot's
// sprite is 32 x 32.
std::string DragCells(const char* button, int grid, int c1, int r1, int c2, int r2) {
  return e2e::Script().drag(button, CellX(grid, c1), CellY(r1), CellX(grid, c2), CellY(r2));
}
std::string ClickCell(const char* button, int grid, int col, int row) {
  return Click(button, CellX(grid, col), CellY(row));
}
// F on a grid switches the shapes between outline and filled.
std::string ToggleFill() {
  // The pointer goes over grid 0 first because the key acts on a grid. It is a toggle that later
  // tools in the same run keep, so a script calls this once, however many filled shapes it draws.
  return Move(CellX(0, 16), CellY(16)) + "key F\n";
}

// The pixels of slot `slot`'s 32 x 32 sprite that are not `ground`, each checked to be `colour`.
Points Painted(const e2e::Image& s, int slot, int colour, int ground = 0) {
  // A pixel of a wrong colour is reported here and still goes into the set, so the caller's
  // comparison shows where it lies. The check does not stop the test.
  Points out;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int v = ViewPixel(s, slot, x, y);
      if (v == ground) continue;
      out.insert({x, y});
      EXPECT_EQ(v, colour) << "pixel " << x << ", " << y;
    }
  return out;
}

// The corners must come in order, x1 <= x2 and y1 <= y2, or the set is empty. A case that drags
// backwards still passes them sorted. Box(5, 5, 8, 7, false) gives 10 points: 4 x 3 less the 2
// inside.
Points Box(int x1, int y1, int x2, int y2, bool filled) {
  Points out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (filled || x == x1 || x == x2 || y == y1 || y == y2) out.insert({x, y});
  return out;
}
// The ring of radius 3: the offsets (0,3), (1,3), (2,2) and their mirror images.
Points Ring3(int cx, int cy) {
  Points out;
  for (auto [a, b] : {std::pair{0, 3}, {1, 3}, {2, 2}})
    for (int sa : {-1, 1})
      for (int sb : {-1, 1}) {
        // The second insert swaps the two offsets, which mirrors the point across the diagonal.
        // Points that coincide, such as those of (0, 3) with either sign of 0, merge in the set: 4
        // + 8 + 4 = 16 pixels in the end.
        out.insert({cx + sa * a, cy + sb * b});
        out.insert({cx + sb * b, cy + sa * a});
      }
  return out;
}
// The disc of radius 3: half widths 1, 2, 3, 3, 3, 2, 1 from the top row down.
Points Disc3(int cx, int cy) {
  Points out;
  // Indexed by dy + 3. Each row is 2 * half + 1 pixels wide, so the disc has 3 + 5 + 7 + 7 + 7 + 5
  // + 3 = 37 pixels, and its rim is the outline that Ring3 gives.
  const int half[7] = {1, 2, 3, 3, 3, 2, 1};
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -half[dy + 3]; dx <= half[dy + 3]; ++dx) out.insert({cx + dx, cy + dy});
  return out;
}
// Drops what falls off the sprite, as Painted only looks at columns and rows 0 to 31 and could
// never return the rest. Ring3(1, 30) keeps 7 of its 16 pixels.
Points Inside32(const Points& p) {
  Points out;
  for (auto [x, y] : p)
    if (x >= 0 && y >= 0 && x < 32 && y < 32) out.insert({x, y});
  return out;
}

// One drag and the pixels it must leave. `grid` is also the number of the slot whose sprite the
// grid shows. (c1, r1) is where the button goes down and (c2, r2) where it is let go; for a circle
// the first is the centre. Circle cases other than clicks need a drag that gives radius 3, the
// only one Ring3 and Disc3 know.
struct ShapeCase {
  const char* name;
  Point tool;
  bool filled;
  const char* button;
  int grid;
  int c1, r1, c2, r2;
  Points want;
};

// googletest finds this through the argument's namespace and prints the case's name in place of
// the struct's raw bytes, so it has to stay in the same namespace as ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class KelvaneShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(KelvaneShapes, PaintsExactlyItsPixelsInTheSlotAndTheGrid) {
  const ShapeCase& c = GetParam();
  const ProgramDir p = Standard();
  const bool right = std::string(c.button) == "right";
  const int colour = right ? kRightColor : kLeftColor;
  // The right colour is 0 at start, the same as the empty sprite, so a right-button shape could
  // not be told from the ground without this choice. The left colour is already 8.
  const std::string choose = right ? Click("right", InSelectorCell(kRightColor)) : "";
  const auto run = RunKelvane(p, choose + Click("left", c.tool) + (c.filled ? ToggleFill() : "") +
                                     DragCells(c.button, c.grid, c.c1, c.r1, c.c2, c.r2) + Park() +
                                     "shot s.png\n" + ClickCell("middle", c.grid, 20, 20) + Park() +
                                     "shot m.png\nkey F12\n");
  // Exit code 0 means that the F12 at the script's end closed the editor. A script that runs out
  // before the editor quits gives 3.
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto s = Shot(run, "s.png");
  // Comparing whole sets catches missing pixels as well as extra ones, and Painted checks the
  // colour on the way.
  EXPECT_EQ(Painted(s, c.grid, colour), c.want);
  for (auto [x, y] : c.want) EXPECT_EQ(CellColor(s, c.grid, x, y), colour) << x << ", " << y;
  // One cell stands for the rest, so a new case must not paint (31, 31). Cell (20, 20), where the
  // middle button clicks, should stay free as well, or a stray dot there could go unseen.
  EXPECT_EQ(CellColor(s, c.grid, 31, 31), 0) << "the rest of the grid is clean";
  EXPECT_EQ(Painted(s, 1 - c.grid, colour), Points{}) << "the other slot is untouched";
  EXPECT_TRUE(SameRegion(s, Shot(run, "m.png"), kViews[c.grid]))
      << "a middle-button click paints nothing";
}

// Two columns to each row. The same set serves the drag from (15, 12) back to (10, 10), so a line
// must not depend on the end it is started from.
const Points kLine6 = {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}};

// A click without movement leaves nothing in outline mode and one pixel for a filled rectangle or
// circle. Filled mode makes no difference to a line. The lambda makes each name part of the test's
// name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, KelvaneShapes,
    testing::Values(
        ShapeCase{"LineLeft", kLine, false, "left", 0, 10, 10, 15, 12, kLine6},
        ShapeCase{"LineBackRightGrid1", kLine, false, "right", 1, 15, 12, 10, 10, kLine6},
        ShapeCase{"LineDiagonal",
                  kLine,
                  false,
                  "left",
                  0,
                  10,
                  10,
                  13,
                  13,
                  {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
        ShapeCase{"LineFilledModeIsALine", kLine, true, "left", 1, 10, 10, 15, 12, kLine6},
        ShapeCase{"LinePoint", kLine, false, "left", 0, 7, 7, 7, 7, {}},
        ShapeCase{"Rectangle", kRectangle, false, "left", 0, 5, 5, 8, 7, Box(5, 5, 8, 7, false)},
        ShapeCase{"RectangleOtherCorner", kRectangle, false, "right", 1, 8, 7, 5, 5,
                  Box(5, 5, 8, 7, false)},
        ShapeCase{"RectangleFilled", kRectangle, true, "right", 0, 8, 5, 5, 7,
                  Box(5, 5, 8, 7, true)},
        ShapeCase{"RectangleFilledClick", kRectangle, true, "left", 1, 4, 4, 4, 4, {{4, 4}}},
        ShapeCase{"RectangleClick", kRectangle, false, "left", 0, 4, 4, 4, 4, {}},
        ShapeCase{"Circle", kCircle, false, "left", 0, 10, 10, 13, 11, Ring3(10, 10)},
        ShapeCase{"CircleRightGrid1", kCircle, false, "right", 1, 10, 10, 8, 7, Ring3(10, 10)},
        ShapeCase{"CircleCutAtTheEdge", kCircle, false, "left", 0, 1, 30, 1, 27,
                  Inside32(Ring3(1, 30))},
        ShapeCase{"CircleFilled", kCircle, true, "right", 0, 10, 10, 13, 10, Disc3(10, 10)},
        ShapeCase{"CircleFilledCutAtTheEdge", kCircle, true, "left", 1, 30, 1, 27, 2,
                  Inside32(Disc3(30, 1))},
        ShapeCase{"CircleFilledClick", kCircle, true, "left", 0, 6, 6, 6, 6, {{6, 6}}},
        ShapeCase{"CircleClick", kCircle, false, "left", 0, 6, 6, 6, 6, {}}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

TEST(KelvaneShapeBand, TheRubberBandFollowsTheMouseAndOnlyTheLastOneStays) {
  const ProgramDir p = Standard();
  // The button is pressed and released by separate commands because the shots are taken while it
  // is held. The band first reaches to (20, 4) and ends at (12, 4), so anything left of the first
  // one would show at columns 13 to 20.
  const auto run =
      RunKelvane(p, Click("left", kLine) + Move(CellX(0, 4), CellY(4)) + "down left\n" +
                        Move(CellX(0, 20), CellY(4)) + Move(CellX(0, 4), CellY(20)) +
                        "shot band.png\n" + Move(CellX(0, 12), CellY(4)) +
                        "shot band2.png\nup left\n" + Park() + "shot done.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  Points vertical, horizontal;
  for (int i = 4; i <= 20; ++i) vertical.insert({4, i});
  for (int i = 4; i <= 12; ++i) horizontal.insert({i, 4});
  EXPECT_EQ(Painted(Shot(run, "band.png"), 0, kLeftColor), vertical) << "the band shows at once";
  EXPECT_EQ(Painted(Shot(run, "band2.png"), 0, kLeftColor), horizontal) << "the old one goes";
  const auto done = Shot(run, "done.png");
  EXPECT_EQ(Painted(done, 0, kLeftColor), horizontal);
  // (4, 12) lies only on the vertical band and (12, 4) only on the final line.
  EXPECT_EQ(CellColor(done, 0, 4, 12), 0) << "the grid lost the old band too";
  EXPECT_EQ(CellColor(done, 0, 12, 4), kLeftColor);
}

TEST(KelvaneFilledCircle, InColour0ItLeavesATransparentDiscAndIn255ItLeaksNothing) {
  // Filled mode is switched on once and still holds for the second circle. The pixels in 253 and
  // 254 are at distance 4 from the centre, just outside the radius of 3.
  const ProgramDir p = Standard();
  // Slot 0 filled with colour 8, then a filled disc in the right colour 0; slot 1 holds colours
  // 253 and 254 (the temporary colours of a fill in 255) around the disc's place.
  const auto run =
      RunKelvane(p, Click("left", kFill) + ClickCell("left", 0, 0, 0) + Click("left", kCircle) +
                        ToggleFill() + DragCells("right", 0, 10, 10, 13, 10) + Park() +
                        "shot zero.png\n" + Click("left", InSelectorCell(253)) +
                        Click("left", kPencil) + ClickCell("left", 1, 14, 10) +
                        Click("left", InSelectorCell(254)) + ClickCell("left", 1, 10, 14) +
                        Click("left", InSelectorCell(255)) + Click("left", kCircle) +
                        DragCells("left", 1, 10, 10, 13, 10) + Park() + "shot top.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto zero = Shot(run, "zero.png");
  Points rest;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (!Disc3(10, 10).count({x, y})) rest.insert({x, y});
  // The disc counts as ground here, so the set must be the other 1024 - 37 = 987 pixels.
  EXPECT_EQ(Painted(zero, 0, kLeftColor), rest) << "a disc of colour 0 in the colour-8 sprite";
  const auto top = Shot(run, "top.png");
  Points disc = Disc3(10, 10);
  EXPECT_EQ(ViewPixel(top, 1, 14, 10), 253) << "the sprite's own pixels stay";
  EXPECT_EQ(ViewPixel(top, 1, 10, 14), 254);
  int n255 = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) n255 += ViewPixel(top, 1, x, y) == 255;
  // The count covers the whole sprite. Together with the loop below, which finds 255 on each pixel
  // of the disc, it shows that there is none outside it.
  EXPECT_EQ(n255, static_cast<int>(disc.size()));
  for (auto [x, y] : disc) EXPECT_EQ(ViewPixel(top, 1, x, y), 255);
}

TEST(KelvaneFill, FillsOneFourConnectedAreaAndLeavesAnotherOfTheSameColour) {
  // No tool is chosen before the first drag, so the column comes from the one active at start. It
  // has to span all 32 rows, as a gap would let the fill through to the other side.
  const ProgramDir p = Standard();
  // A column of colour 8 at x 10 splits the empty sprite into two areas of colour 0, both
  // touching the sprite's edge.
  const auto run = RunKelvane(
      p, DragCells("left", 0, 10, 0, 10, 31) + Click("right", InSelectorCell(kRightColor)) +
             Click("left", kFill) + ClickCell("right", 0, 3, 3) + Park() + "shot left.png\n" +
             ClickCell("left", 0, 3, 3) + ClickCell("right", 0, 3, 3) + Park() +
             "shot again.png\n" + ClickCell("middle", 0, 20, 3) + Park() + "shot m.png\n" +
             Click("left", kUndo) + Park() + "shot undo.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto left = Shot(run, "left.png");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int want = x < 10 ? kRightColor : x == 10 ? kLeftColor : 0;
      ASSERT_EQ(ViewPixel(left, 0, x, y), want) << x << ", " << y;
    }
  EXPECT_EQ(CellColor(left, 0, 3, 3), kRightColor);
  EXPECT_EQ(CellColor(left, 0, 20, 3), 0);
  // The sprite begins one pixel inside the view box, so its 32 columns are 1 to 32 and the frame's
  // right side is at 33.
  EXPECT_EQ(left.at(kViews[0].x1 + 33, 10), kLeftColor) << "the frame is back";
  // The left fill in 8 joins the column; the right fill in 12 then takes both.
  const auto again = Shot(run, "again.png");
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(ViewPixel(again, 0, x, 5), kRightColor) << x;
  EXPECT_EQ(ViewPixel(again, 0, 11, 5), 0);
  EXPECT_TRUE(SameRegion(again, Shot(run, "m.png"), kViews[0])) << "the middle button: nothing";
  // The middle click came after the last fill, yet undo goes back past that fill to the state
  // where the left area and the column were both 8.
  const auto undo = Shot(run, "undo.png");
  EXPECT_EQ(ViewPixel(undo, 0, 3, 3), kLeftColor) << "undo takes the last fill back";
  EXPECT_EQ(ViewPixel(undo, 0, 10, 3), kLeftColor);
}

TEST(KelvaneColourSwap, ReplacesTheClickedColourEverywhereAndWithItselfChangesNothing) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(
      p, ClickCell("left", 0, 1, 1) + ClickCell("left", 0, 30, 30) +
             DragCells("left", 0, 5, 20, 9, 20) + Click("right", InSelectorCell(kRightColor)) +
             ClickCell("right", 0, 2, 2) + Click("left", kSwapColors) +
             ClickCell("right", 0, 30, 30) + Park() + "shot swapped.png\n" +
             ClickCell("right", 0, 1, 1) + Park() + "shot same.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto swapped = Shot(run, "swapped.png");
  // (2, 2) was painted in 12 before the swap and must simply stay. The other seven were 8, in
  // three separate places, and only (30, 30) was clicked.
  Points want = {{1, 1}, {30, 30}, {5, 20}, {6, 20}, {7, 20}, {8, 20}, {9, 20}, {2, 2}};
  EXPECT_EQ(Painted(swapped, 0, kRightColor), want) << "every 8, connected or not, is 12";
  EXPECT_EQ(CellColor(swapped, 0, 1, 1), kRightColor);
  // By now (1, 1) is 12 and so is the right colour, which makes this second click a swap of 12 for
  // 12.
  EXPECT_TRUE(SameRegion(swapped, Shot(run, "same.png"), kViews[0]));
}

}  // namespace
}  // namespace kelvane_test
