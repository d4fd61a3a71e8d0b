// kelvane's drawing colours end to end: the colour selector with its mark, the palette button
// with its numbers and swatches, the pixel pick and the F2 text colours.
#include <gtest/gtest.h>

#include <string>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

constexpr int kLeftColor = 8;  // DefColors[7]: the first left colour and the dark cells' frame

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

// Whether colour n's cell is framed: its border in `frame`, its middle in its own colour.
bool Framed(const e2e::Image& s, int n, int frame) {
  const Point c = SelectorCell(n);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) {
      const bool border = x != 1 || y == 0 || y == 3;
      if (s.at(c.x + x, c.y + y) != (border ? frame : n)) return false;
    }
  return true;
}
// While the pointer is on the cell the cursor covers its middle and bottom right: the mark's
// frame shows in its top row and left column.
bool TopFramed(const e2e::Image& s, int n, int frame) {
  const Point c = SelectorCell(n);
  for (int i = 0; i < 3; ++i)
    if (s.at(c.x + i, c.y) != frame || s.at(c.x, c.y + i + 1) != frame) return false;
  return true;
}
// Whether the cell shows only its own colour.
bool Plain(const e2e::Image& s, int n) {
  return CountColor(
             s,
             {SelectorCell(n).x, SelectorCell(n).y, SelectorCell(n).x + 2, SelectorCell(n).y + 3},
             n) == 12;
}
// The test palette's entry n is (n % 64, 3n % 64, 7n % 64): a cell with a component of 55 or
// more is framed in colour 0, a darker one in the left mark colour.
int FrameOf(int n) {
  const int m = std::max({n % 64, (3 * n) % 64, (7 * n) % 64});
  return m < 55 ? kLeftColor : 0;
}
bool Swatch(const e2e::Image& s, const Rect& r, int colour) {
  return CountColor(s, r, colour) == (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}
int PencilPixel(const e2e::Image& s, int col) {
  return ViewPixel(s, 0, col, 0);
}
std::string Pencil(const char* button, int col) {
  return Click(button, CellX(0, col), CellY(0));
}

TEST(KelvaneColours, AClickOnACellMakesItTheLeftColourWithItsMarkNumberSwatchAndPencil) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(p, "shot start.png\n" + Click("left", InSelectorCell(37)) + Park() +
                                     "shot chosen.png\n" + Pencil("left", 0) + Pencil("right", 1) +
                                     Park() + "shot painted.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto start = Shot(run, "start.png"), chosen = Shot(run, "chosen.png"),
             painted = Shot(run, "painted.png");

  EXPECT_TRUE(Framed(start, kLeftColor, FrameOf(kLeftColor))) << "the start's left colour";
  EXPECT_TRUE(Swatch(start, kLeftSwatch, kLeftColor));
  EXPECT_TRUE(Swatch(start, kRightSwatch, 0));
  EXPECT_GT(CountColor(start, kLeftNumber, kText), 4) << "its number";
  for (int n : {0, 15, 100, 255}) EXPECT_TRUE(Plain(start, n)) << "cell " << n;

  EXPECT_TRUE(Framed(chosen, 37, FrameOf(37)));
  EXPECT_TRUE(Plain(chosen, kLeftColor)) << "the old mark is erased";
  EXPECT_TRUE(Swatch(chosen, kLeftSwatch, 37));
  EXPECT_TRUE(Swatch(chosen, kRightSwatch, 0)) << "the right colour stays";
  EXPECT_FALSE(SameRegion(start, chosen, kLeftNumber)) << "the number changed";
  EXPECT_TRUE(SameRegion(start, chosen, kRightNumber));

  EXPECT_EQ(PencilPixel(painted, 0), 37);
  EXPECT_EQ(PencilPixel(painted, 1), 0) << "the right button still paints 0";
}

TEST(KelvaneColours, ARightDragChangesOnlyTheRightColourAndTheMouseStaysInTheSelector) {
  const ProgramDir p = Standard();
  // Pressed on cell 37, dragged over cells 38..40 and on out of the selector to the right: the
  // mouse stops on the last column, and the release there takes colour 47.
  const Point from = InSelectorCell(37);
  const auto run =
      RunKelvane(p, Move(from) + "down right\n" + Move(InSelectorCell(40)) + "shot during.png\n" +
                        Move(from.x + 80, from.y) + "shot outside.png\nup right\n" + Park() +
                        "shot done.png\n" + Pencil("right", 0) + Pencil("left", 1) + Park() +
                        "shot painted.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto during = Shot(run, "during.png"), outside = Shot(run, "outside.png"),
             done = Shot(run, "done.png"), painted = Shot(run, "painted.png");

  EXPECT_TRUE(TopFramed(during, 40, FrameOf(40))) << "the mark follows the pointer";
  EXPECT_TRUE(Plain(during, 37)) << "and leaves the cells it passed";
  EXPECT_TRUE(Swatch(during, kRightSwatch, 40)) << "the pending colour shows at once";
  EXPECT_TRUE(Swatch(during, kLeftSwatch, kLeftColor));
  EXPECT_TRUE(TopFramed(outside, 47, FrameOf(47))) << "the pointer stopped on the last column";

  EXPECT_TRUE(Swatch(done, kRightSwatch, 47));
  EXPECT_TRUE(Swatch(done, kLeftSwatch, kLeftColor)) << "the left colour stays";
  EXPECT_TRUE(Framed(done, 47, FrameOf(47))) << "the mark frames the right colour";
  EXPECT_EQ(PencilPixel(painted, 0), 47);
  EXPECT_EQ(PencilPixel(painted, 1), kLeftColor);
}

TEST(KelvaneColours, TheMarkedCellAndThePaletteButtonSwap) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(
      p, Click("right", InSelectorCell(200)) + Click("left", InSelectorCell(kLeftColor)) + Park() +
             "shot same.png\n" + Click("left", kPaletteMiddle) + Park() + "shot swapped.png\n" +
             Click("right", kPaletteMiddle) + Park() + "shot right.png\n" + Click("left", kPalOk) +
             Pencil("left", 0) + Pencil("right", 1) + Park() + "shot painted.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto same = Shot(run, "same.png"), swapped = Shot(run, "swapped.png"),
             right = Shot(run, "right.png"), painted = Shot(run, "painted.png");
  // The right click moved the mark to 200; the left click on the start colour's cell, not
  // marked then, took it again.
  EXPECT_TRUE(Swatch(same, kLeftSwatch, kLeftColor));
  EXPECT_TRUE(Swatch(same, kRightSwatch, 200));

  EXPECT_TRUE(Swatch(swapped, kLeftSwatch, 200));
  EXPECT_TRUE(Swatch(swapped, kRightSwatch, kLeftColor));
  EXPECT_TRUE(SameRegion(swapped, right, kPaletteButton))
      << "another button does not swap (it opens the palette editor)";
  EXPECT_EQ(PencilPixel(painted, 0), 200);
  EXPECT_EQ(PencilPixel(painted, 1), kLeftColor);
}

TEST(KelvaneColours, APressOnTheOutlineTakesTheNearestCellNeverTheOutline) {
  const ProgramDir p = Standard();
  // The selector's right outline at x 318 and its bottom one at y 159: row 1, column 15 is
  // colour 31; the bottom right corner is colour 255.
  const auto run = RunKelvane(p, "shot start.png\n" + Click("left", 318, 100) + Park() +
                                     "shot right.png\n" + Click("right", 318, 159) + Park() +
                                     "shot corner.png\n" + Pencil("left", 0) + Pencil("right", 1) +
                                     Park() + "shot painted.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto start = Shot(run, "start.png"), right = Shot(run, "right.png"),
             corner = Shot(run, "corner.png"), painted = Shot(run, "painted.png");
  EXPECT_TRUE(Framed(right, 31, FrameOf(31)));
  EXPECT_TRUE(Swatch(right, kLeftSwatch, 31));
  EXPECT_TRUE(Framed(corner, 255, FrameOf(255)));
  EXPECT_TRUE(Swatch(corner, kRightSwatch, 255));
  EXPECT_TRUE(SameRegion(start, corner, {319, 90, 319, 165})) << "nothing framed past it";
  EXPECT_TRUE(SameRegion(start, corner, {265, 160, 319, 161}));
  EXPECT_EQ(PencilPixel(painted, 0), 31);
  EXPECT_EQ(PencilPixel(painted, 1), 255);
}

TEST(KelvaneColours, AnAbandonedChoiceKeepsTheColoursFreesTheMouseAndEveryCellStaysPickable) {
  const ProgramDir p = Standard();
  // A left choice from 37 to 52, abandoned by pressing the right button as well; the mouse,
  // free again, leaves the selector before the buttons come up on no object.
  const auto run = RunKelvane(
      p, Move(InSelectorCell(37)) + "down left\n" + Move(InSelectorCell(52)) + "down right\n" +
             Park() + "up right\nup left\nshot abandoned.png\n" + Pencil("left", 0) +
             Click("left", InSelectorCell(52)) + Park() + "shot again.png\n" + Pencil("left", 1) +
             Park() + "shot painted.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto abandoned = Shot(run, "abandoned.png"), again = Shot(run, "again.png"),
             painted = Shot(run, "painted.png");
  EXPECT_TRUE(Swatch(abandoned, kLeftSwatch, kLeftColor)) << "the old colours stay";
  EXPECT_TRUE(Swatch(abandoned, kRightSwatch, 0));
  EXPECT_TRUE(Framed(abandoned, kLeftColor, FrameOf(kLeftColor)))
      << "the mark is back on the left colour";
  EXPECT_TRUE(Plain(abandoned, 52));
  EXPECT_TRUE(Swatch(again, kLeftSwatch, 52)) << "the cell the choice left is taken";
  EXPECT_EQ(PencilPixel(painted, 0), kLeftColor) << "the mouse was free to paint";
  EXPECT_EQ(PencilPixel(painted, 1), 52);
}

TEST(KelvaneColours, AnIniLeftColourBeyond255IsItsLowByteOnTheSelectorAndTheButton) {
  // 265 and 9 give the same screen: colour 9, a light one, framed in colour 0.
  auto start = [](int colour) {
    const ProgramDir p = Standard();
    std::string ini = IniText("]TEST.PAL");
    const std::string line = "~draw colour        8\n";
    ini.replace(ini.find(line), line.size(),
                "~draw colour        " + std::to_string(colour) + "\n");
    WriteFile(p.dir + "kelvane.ini", {ini.begin(), ini.end()});
    const auto run = RunKelvane(p, "shot s.png\nkey F12\n");
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    return Shot(run, "s.png");
  };
  const auto high = start(265), low = start(9);
  EXPECT_TRUE(Framed(high, 9, 0));
  EXPECT_TRUE(Swatch(high, kLeftSwatch, 9));
  EXPECT_TRUE(SameRegion(high, low, {0, 0, 319, 239}));
}

// ---- the pick ---------------------------------------------------------------------------------

bool StatusEmpty(const e2e::Image& s) {
  return CountColor(s, kStatusLine, kBackground) ==
         (kStatusLine.x2 - kStatusLine.x1 + 1) * (kStatusLine.y2 - kStatusLine.y1 + 1);
}

TEST(KelvanePick, MovesShowTheColourUnderThePointerAndTheEndingClickTakesIt) {
  const ProgramDir p = Standard();
  // Slot 0 gets colour 8 at its pixel (0, 0); the pick then reads the selector's cells and the
  // view box, anywhere on the screen.
  const Point at8 = {kViews[0].x1 + 1, kViews[0].y1 + 1};
  const auto run = RunKelvane(
      p, Pencil("left", 0) + Click("left", kPick) + Move(InSelectorCell(99)) + "shot a.png\n" +
             Move(InSelectorCell(99).x + 1, InSelectorCell(99).y) + "shot b.png\n" +
             Move(InSelectorCell(100)) + "shot c.png\n" + Click("left", InSelectorCell(99)) +
             Park() + "shot left.png\n" + Click("right", kPick) + Click("right", at8) + Park() +
             "shot right.png\n" + Click("left", kPick) + Click("middle", InSelectorCell(77)) +
             Park() + "shot middle.png\n" + Pencil("left", 1) + Pencil("right", 2) + Park() +
             "shot painted.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto a = Shot(run, "a.png"), b = Shot(run, "b.png"), c = Shot(run, "c.png");
  EXPECT_GT(CountColor(a, kStatusLine, kText), 10) << "\"Pixel Color:  99\"";
  EXPECT_TRUE(SameRegion(a, b, kStatusLine)) << "the same colour, the same text";
  EXPECT_FALSE(SameRegion(a, c, kStatusLine)) << "another colour";

  const auto left = Shot(run, "left.png"), right = Shot(run, "right.png"),
             middle = Shot(run, "middle.png");
  EXPECT_TRUE(StatusEmpty(left)) << "the ending click clears the status line";
  EXPECT_TRUE(Swatch(left, kLeftSwatch, 99));
  EXPECT_TRUE(Framed(left, 99, FrameOf(99))) << "the selector's mark moves there";
  EXPECT_TRUE(Swatch(right, kRightSwatch, kLeftColor)) << "a right click takes the right colour";
  EXPECT_TRUE(Swatch(right, kLeftSwatch, 99));
  EXPECT_TRUE(Framed(right, kLeftColor, FrameOf(kLeftColor)));
  EXPECT_TRUE(Swatch(middle, kRightSwatch, 77)) << "so does a middle click";
  const auto painted = Shot(run, "painted.png");
  EXPECT_EQ(PencilPixel(painted, 1), 99);
  EXPECT_EQ(PencilPixel(painted, 2), 77);
}

TEST(KelvanePick, TwoClicksOnThePickButtonTakeThePixelUnderThePointerThere) {
  const ProgramDir p = Standard();
  // The pointer's tip on the pick button's icon: the pick reads the screen under the cursor.
  const auto run =
      RunKelvane(p, Click("left", kPick) + Click("left", kPick) + Park() + "shot s.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto s = Shot(run, "s.png");
  const int face = s.at(kPick.x, kPick.y);
  EXPECT_TRUE(Swatch(s, kLeftSwatch, face)) << "the button's own pixel, " << face;
}

// ---- F2 ---------------------------------------------------------------------------------------

TEST(KelvaneTextColours, F2TurnsTheTextBlueOnGreyAndTheNextF2BringsThemBack) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(p, "shot a.png\nkey F2\nshot b.png\nkey F2\nshot c.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto a = Shot(run, "a.png"), b = Shot(run, "b.png"), c = Shot(run, "c.png");
  auto rgb = [](const e2e::Image& s, int i) {
    return std::array<int, 3>{s.rgb[3 * i], s.rgb[3 * i + 1], s.rgb[3 * i + 2]};
  };
  EXPECT_EQ(rgb(b, kText), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(rgb(b, kBackground), (std::array<int, 3>{130, 130, 130}));
  EXPECT_EQ(rgb(c, kText), rgb(a, kText));
  EXPECT_EQ(rgb(c, kBackground), rgb(a, kBackground));
  EXPECT_EQ(rgb(b, kDark), rgb(a, kDark)) << "only those two registers";
  EXPECT_EQ(a.index, b.index) << "the pixels stay";
}

}  // namespace
}  // namespace kelvane_test
