// The pencil and the shapes through the view manager: press, moves and release paint the view
// box and the cells and end in the slot's buffer; the locks; what a refused button leaves; no
// shape paints outside the bound sprite.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/views/shapes.h"
#include "editor/views/views_test_support.h"

namespace {

using namespace viewtest;

constexpr uint8_t kLeft = 1, kRight = 2, kMiddle = 4;
constexpr uint8_t kScanH = 0x23, kScanV = 0x2F;

class Pencil : public ViewsTest {
 protected:
  Pencil() {
    Load(0, blank);
    Load(1, blank);
  }
  // Sprite pixels of a view box that are not colour 0.
  std::vector<std::pair<int, int>> Painted(const ViewBox& b) {
    std::vector<std::pair<int, int>> out;
    const Sprite s = Shown(b);
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x)
        if (s.at(x, y) != 0) out.emplace_back(x, y);
    return out;
  }
  void Press(uint8_t b) {
    m.press(b);
    Look(vm);
  }
  void Release(uint8_t b) {
    m.release(b);
    Look(vm);
    Deliver(vm);
  }
  void To(const EditGrid& g, int i, int j) {
    MoveToCell(g, i, j);
    Look(vm);
  }
  using Pixels = std::vector<std::pair<int, int>>;
  Sprite blank{32, 32, std::vector<BYTE>(32 * 32, 0)};
};

TEST_F(Pencil, PressAndMovesPaintTheViewBoxAndCellsAndTheReleaseCaptures) {
  To(grid0, 3, 5);
  Press(kLeft);
  EXPECT_EQ(grid0.capturing, 1);
  EXPECT_EQ(ViewMgr::HoldRepeat, 0) << "held reports only after moves";
  EXPECT_EQ(Pixel(box303.x0 + 3, box303.y0 + 5), kLeftColour);
  EXPECT_EQ(CellColour(grid0, 3, 5), kLeftColour);
  EXPECT_EQ(box303.buffer[0], 8) << "the buffer has not changed yet";
  EXPECT_EQ(FromPbm(box303.buffer).at(3, 5), 0);
  To(grid0, 4, 5);
  To(grid0, 4, 6);
  Release(kLeft);
  EXPECT_EQ(grid0.capturing, 0);
  const Pixels want = {{3, 5}, {4, 5}, {4, 6}};
  EXPECT_EQ(Painted(box303), want);
  for (auto [x, y] : want) {
    EXPECT_EQ(CellColour(grid0, x, y), kLeftColour);
    EXPECT_EQ(FromPbm(box303.buffer).at(x, y), kLeftColour) << "captured into the slot";
  }
  EXPECT_EQ(ViewMgr::HoldRepeat, 1);
  // The mouse is free again.
  m.move(300, 220);
  Look(vm);
  EXPECT_EQ(VgaMouseX, 300);
  // Undo brings back the sprite from before the gesture.
  grid0.CUndo();
  box303.CRefresh();
  Deliver(vm);
  EXPECT_EQ(Painted(box303), Pixels{});
}

TEST_F(Pencil, TheRightButtonPaintsInTheRightColourOnTheRightGrid) {
  To(grid1, 31, 31);
  Press(kRight);
  Release(kRight);
  EXPECT_EQ(Painted(box304), (Pixels{{31, 31}}));
  EXPECT_EQ(FromPbm(box304.buffer).at(31, 31), kRightColour);
  EXPECT_EQ(CellColour(grid1, 31, 31), kRightColour);
  EXPECT_EQ(Painted(box303), Pixels{});
}

TEST_F(Pencil, ASecondButtonNeitherChangesTheColourNorEndsTheGesture) {
  To(grid0, 2, 2);
  Press(kLeft);
  Press(kRight);  // abandons the press, then presses both on the grid
  To(grid0, 3, 2);
  m.release(kRight);
  Look(vm);
  EXPECT_EQ(grid0.capturing, 1);
  To(grid0, 4, 2);
  Release(kLeft);
  EXPECT_EQ(grid0.capturing, 0);
  EXPECT_EQ(Painted(box303), (Pixels{{2, 2}, {3, 2}, {4, 2}}));
  for (int x : {2, 3, 4}) EXPECT_EQ(FromPbm(box303.buffer).at(x, 2), kLeftColour) << x;
}

TEST_F(Pencil, DuringAGestureTheMouseStaysOnTheCells) {
  To(grid0, 30, 30);
  Press(kLeft);
  m.move(250, 230);
  Look(vm);
  EXPECT_EQ(VgaMouseX, grid0.x2() - 1);
  EXPECT_EQ(VgaMouseY, grid0.y2() - 2);
  Release(kLeft);
  EXPECT_EQ(Painted(box303), (Pixels{{30, 30}, {31, 31}}));
}

TEST_F(Pencil, TheMiddleButtonDrawsNothingAndFreesTheMouse) {
  To(grid0, 3, 5);
  Press(kMiddle);
  EXPECT_EQ(grid0.capturing, 0);
  m.move(300, 220);
  Look(vm);
  EXPECT_EQ(VgaMouseX, 300) << "not confined";
  To(grid0, 6, 6);
  Release(kMiddle);
  EXPECT_EQ(Painted(box303), Pixels{});
  EXPECT_EQ(CellColour(grid0, 3, 5), 0);
}

TEST_F(Pencil, LocksKeepTheRowOrTheColumn) {
  struct Case {
    const char* name;
    std::vector<uint8_t> keys;  // pressed after the first position
    Pixels want;
  } cases[] = {
      {"H keeps the row", {kScanH}, {{3, 5}, {6, 5}, {7, 5}}},
      {"V keeps the column", {kScanV}, {{3, 5}, {3, 8}, {3, 9}}},
      {"V after H turns the row lock off", {kScanH, kScanV}, {{3, 5}, {3, 8}, {3, 9}}},
      {"H twice unlocks", {kScanH, kScanH}, {{3, 5}, {6, 8}, {7, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid0.lockX = grid0.lockY = 0;
    Load(0, blank);
    To(grid0, 3, 5);
    Press(kLeft);
    for (uint8_t k : c.keys) {
      m.key(k, k == kScanH ? 'h' : 'v');
      Look(vm);
    }
    To(grid0, 6, 8);
    To(grid0, 7, 9);
    Release(kLeft);
    Pixels got = Painted(box303);
    Pixels want = c.want;
    std::sort(got.begin(), got.end(), [](auto a, auto b) {
      return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
    std::sort(want.begin(), want.end(), [](auto a, auto b) {
      return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
    EXPECT_EQ(got, want);
    for (auto [x, y] : want) EXPECT_EQ(CellColour(grid0, x, y), kLeftColour) << x << "," << y;
  }
}

TEST_F(Pencil, AGestureThatStartsLockedTakesItsLineFromItsFirstPosition) {
  // Given a gesture with the row lock on that ended on the right grid's bottom row,
  To(grid1, 30, 31);
  Press(kLeft);
  m.key(kScanH, 'h');
  Look(vm);
  Release(kLeft);
  ASSERT_EQ(grid1.lockY, 1);
  // when the left grid, locked too, starts a gesture on row 2 of a 16 x 4 sprite,
  Load(0, Sprite{16, 4, std::vector<BYTE>(64, 0)});
  grid0.lockY = 1;
  grid0.pixY = grid1.pixY;  // what an earlier gesture elsewhere left behind
  grid0.cellY = grid1.cellY;
  To(grid0, 1, 2);
  Press(kLeft);
  To(grid0, 5, 3);
  Release(kLeft);
  // then it paints row 2 of its own sprite and nothing outside it.
  EXPECT_EQ(Painted(box303), (Pixels{{1, 2}, {5, 2}}));
  EXPECT_EQ(CellColour(grid0, 5, 2), kLeftColour);
  EXPECT_EQ(Pixel(box303.x0 + 1, box303.y0 + 31), 0);
}

TEST_F(Pencil, PlottingOutsideTheSpritePaintsNothing) {
  Load(0, Sprite{16, 4, std::vector<BYTE>(64, 0)});
  grid0.colour = kLeftColour;
  const std::vector<int> grid_before = Area(grid0.x1() - 1, grid0.y1() - 1, 140, 210);
  const std::vector<int> box_before = Area(0, 0, 65, 65);
  for (auto [x, y] : Pixels{{-1, 0}, {16, 0}, {0, 4}, {0, -1}, {40, 40}})
    grid0.CPlotAt(box303.x0 + x, box303.y0 + y);
  EXPECT_EQ(Area(grid0.x1() - 1, grid0.y1() - 1, 140, 210), grid_before);
  EXPECT_EQ(Area(0, 0, 65, 65), box_before);
  grid0.CPlotAt(box303.x0 + 15, box303.y0 + 3);
  EXPECT_EQ(CellColour(grid0, 15, 3), kLeftColour);
}

TEST_F(Pencil, ALineBegunLockedStartsWhereItWasPressedInItsOwnSprite) {
  // Given the row lock on and a row left behind by a gesture on another, taller sprite,
  Load(0, Sprite{16, 4, std::vector<BYTE>(64, 0)});
  grid0.lockY = 1;
  grid0.pixY = static_cast<int16_t>(box303.y0 + 31);
  grid0.cellY = static_cast<int16_t>(grid0.gy + 31 * grid0.cell);
  CurrentTool = kLineId;
  // when a line is dragged from (1, 2) towards (6, 3),
  To(grid0, 1, 2);
  Press(kLeft);
  To(grid0, 4, 3);
  To(grid0, 6, 3);
  Release(kLeft);
  // then it runs along row 2 of this sprite, and nothing lies outside it.
  Pixels row2;
  for (int x = 1; x <= 6; ++x) row2.push_back({x, 2});
  EXPECT_EQ(Painted(box303), row2);
  EXPECT_EQ(Pixel(box303.x0 + 1, box303.y0 + 31), 0);
  EXPECT_EQ(grid0.capturing, 0);
}

TEST_F(Pencil, ShapesReachingPastTheSpritePaintOnlyInsideIt) {
  Load(0, Sprite{16, 4, std::vector<BYTE>(64, 0)});
  grid0.colour = kLeftColour;
  const int x0 = box303.x0, y0 = box303.y0;
  gShapeDrawer.CRectangle(x0 - 3, y0 - 2, x0 + 20, y0 + 6, &grid0);
  gShapeDrawer.CLine(x0 - 5, y0 + 1, x0 + 30, y0 + 1, &grid0);
  gShapeDrawer.CCircle(x0 + 15, y0 + 3, 6, &box303, &grid0);
  gShapeDrawer.CDisc(x0, y0, 40, &box303, &grid0);
  Deliver(vm);
  EXPECT_EQ(Painted(box303).size(), 64u) << "the disc covers the whole sprite";
  for (int x = 17; x < 40; ++x) EXPECT_EQ(Pixel(x0 + x, y0 + 1), 0) << "right of it, " << x;
  for (int y = 5; y < 12; ++y) EXPECT_EQ(Pixel(x0 + 3, y0 + y), 0) << "under it, " << y;
  EXPECT_EQ(Pixel(x0 + 16, y0 + 1), kFrame) << "the frame stays";
  EXPECT_EQ(Pixel(x0 - 1, y0 + 1), kFrame) << "the frame's left side stays";
  EXPECT_EQ(CellColour(grid0, 15, 3), kLeftColour);
}

TEST_F(Pencil, AnIdThatIsNoToolPaintsNothing) {
  CurrentTool = kUndoId;
  To(grid0, 3, 5);
  Press(kLeft);
  Release(kLeft);
  EXPECT_EQ(grid0.capturing, 0);
  EXPECT_EQ(Painted(box303), Pixels{});
}

}  // namespace
