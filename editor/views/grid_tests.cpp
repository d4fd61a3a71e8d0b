// Editing grids: the cell size, the layout after a redraw, how cells show a pixel, the position
// on the status line and the tool cursor.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/views/views_test_support.h"
#include "platform/modex/modex.h"

namespace {

using namespace viewtest;

// Checks the magnified grid against the sprite held by its view box, reading both the layout
// numbers and the pixels actually drawn. The longer side of the sprite sets the cell size within a
// 128-pixel square, and the cell size in turn sets the grid's outline. Tests that change the view
// box directly call Deliver before they read the screen. The status line and cursor tests place
// the mouse first and then call Look, so that the views react to the new position.
class Grids : public ViewsTest {};

TEST_F(Grids, FitCellsGivesTheLargestWholeFactor) {
  struct Case {
    // The cell is 128 divided by the longer side, rounded down: 20 x 10 gives 128 / 20 = 6, and 10
    // x 20 gives the same.
    int w, h, cell;
  } cases[] = {{64, 64, 2}, {32, 32, 4}, {32, 20, 4}, {20, 10, 6}, {10, 20, 6},
               {1, 1, 128}, {16, 8, 8},  {0, 5, 25},  {0, 0, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    grid0.cell = 25;  // a 0 x 0 sprite keeps the cell size it had
    box303.width = static_cast<int16_t>(c.w), box303.height = static_cast<int16_t>(c.h);
    // Cleared for each case so that the 1 expected below can only come from this call.
    grid0.relayout = 0;
    grid0.CFitCells();
    EXPECT_EQ(grid0.cell, c.cell);
    EXPECT_EQ(box303.cell, c.cell);
    EXPECT_EQ(grid0.half, c.cell / 2);
    EXPECT_EQ(grid0.relayout, 1);
  }
}

TEST_F(Grids, RedrawFitsTheRectangleToTheSprite) {
  struct Case {
    int w, h;
    // The far edges are the near edge plus the cells plus 1: for 20 x 10 the cell is 6, so x2 = 1
    // + 120 + 1 = 122 and y2 = 73 + 60 + 1 = 134.
    int x2, y2;
  } cases[] = {{32, 32, 130, 202}, {64, 64, 130, 202}, {16, 8, 130, 138}, {20, 10, 122, 134}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Load(0, Pattern(c.w, c.h));
    EXPECT_EQ(grid0.x1(), 1);
    EXPECT_EQ(grid0.y1(), 73);
    EXPECT_EQ(grid0.x2(), c.x2);
    EXPECT_EQ(grid0.y2(), c.y2);
    EXPECT_EQ(grid0.gx, 2);
    EXPECT_EQ(grid0.gy, 74);
    // The raised outline on the new rectangle; outside it only the background.
    EXPECT_EQ(Pixel(60, grid0.y2()), tktest::Dark());
    EXPECT_EQ(Pixel(60, grid0.y2() + 1), tktest::Dark());
    EXPECT_EQ(Pixel(60, 73), tktest::Light());
    // A grid of full height ends at 202; only a shorter one leaves part of the square below it
    // that must be cleared.
    if (c.y2 < 202) {
      EXPECT_EQ(Pixel(60, grid0.y2() + 3), tktest::Background());
    }
    if (c.x2 < 130) {
      EXPECT_EQ(Pixel(grid0.x2() + 3, 100), tktest::Background());
    }
    // Every cell shows its pixel.
    const Sprite s = Pattern(c.w, c.h);
    // Every third column and row is sampled.
    for (int j = 0; j < c.h; j += 3)
      for (int i = 0; i < c.w; i += 3)
        ASSERT_EQ(CellColour(grid0, i, j), s.at(i, j)) << i << "," << j;
  }
}

TEST_F(Grids, ColourZeroShowsAsTheBackgroundPattern) {
  // 4-pixel cells: a 3 x 3 interior of colour 0 with a background dot at its centre, the cell's
  // top and left lines dark. 2-pixel cells: three pixels of colour 0, the bottom-right dark.
  for (int side : {32, 64}) {
    SCOPED_TRACE(side);
    Sprite s = Pattern(side, side);
    // Linear pixels run row by row, so with side 32 this is index 5 * 32 + 3 = 163.
    s.px[5 * side + 3] = 0;  // pixel (3, 5)
    Load(0, s);
    const int cx = CellX(grid0, 3), cy = CellY(grid0, 5);
    if (side == 32) {
      ASSERT_EQ(grid0.cell, 4);
      const std::vector<int> want = {tktest::Dark(),
                                     tktest::Dark(),
                                     tktest::Dark(),
                                     tktest::Dark(),
                                     tktest::Dark(),
                                     0,
                                     0,
                                     0,
                                     tktest::Dark(),
                                     0,
                                     tktest::Background(),
                                     0,
                                     tktest::Dark(),
                                     0,
                                     0,
                                     0};
      EXPECT_EQ(Area(cx, cy, cx + 3, cy + 3), want);
    } else {
      ASSERT_EQ(grid0.cell, 2);
      EXPECT_EQ(Area(cx, cy, cx + 1, cy + 1), (std::vector<int>{0, 0, 0, tktest::Dark()}));
    }
    // A painted neighbour fills its cell's interior.
    EXPECT_EQ(Pixel(cx + grid0.cell + 1, cy + 1), s.at(4, 5));
  }
}

TEST_F(Grids, AnEmptySlotShowsOnlyBackgroundAndLines) {
  Load(0, Pattern(32, 32));
  // A zero first byte marks the slot as empty; the shifts, flips and turns of the view box return
  // early on it too.
  box303.buffer[0] = 0;
  box303.CRefresh();
  Deliver(vm);
  const int cx = CellX(grid0, 10), cy = CellY(grid0, 10);
  EXPECT_EQ(Pixel(cx, cy + 1), tktest::Dark());
  EXPECT_EQ(Pixel(cx + 1, cy + 1), 0);
  EXPECT_EQ(Pixel(cx + 2, cy + 2), tktest::Background());
  EXPECT_EQ(Pixel(box303.x0 + 3, box303.y0 + 3), 0);
}

TEST_F(Grids, ASpriteNoMultipleOfFourWideStaysInsideItsCells) {
  // Such a sprite keeps padding columns in its PBM (13 x 10 holds 16, 1 x 1 holds 4); only its
  // own columns are magnified, so the picture ends at the grid's outline.
  struct Case {
    int w, h, cell;
  } cases[] = {{13, 10, 9}, {1, 1, 128}, {6, 3, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Sprite s = Pattern(16, 10);
    Load(0, s);
    // The 16-pixel-wide sprite has cells of 8, so the old outline is at 1 + 128 + 1 = 130.
    const int old_x2 = grid0.x2();
    const std::vector<int> beyond_before = Area(old_x2 + 2, 73, old_x2 + 2, 202);
    box303.CResize(c.w, c.h);
    Deliver(vm);
    ASSERT_EQ(grid0.cell, c.cell);
    // 13 columns of 9 end at 119. Magnifying the three padding columns as well would run 27 pixels
    // past that.
    ASSERT_EQ(grid0.x2(), 1 + c.cell * c.w + 1);
    EXPECT_EQ(CellColour(grid0, c.w - 1, c.h - 1), s.at(c.w - 1, c.h - 1));
    for (int y = grid0.y1() + 1; y < grid0.y2(); y += 7) {
      EXPECT_EQ(Pixel(grid0.x2(), y), tktest::Dark()) << y;
      EXPECT_EQ(Pixel(grid0.x2() + 1, y), tktest::Dark()) << y;
      // A narrower grid uncovers part of the old one: at 13 x 10, column 121 was inside the
      // previous picture and must now be background.
      if (grid0.x2() < old_x2) {
        EXPECT_EQ(Pixel(grid0.x2() + 2, y), tktest::Background()) << y;
      }
    }
    // Holds only for 1 x 1, whose single 128-pixel cell ends at 130 again; the column beyond must
    // be untouched.
    if (grid0.x2() == old_x2) {
      EXPECT_EQ(Area(old_x2 + 2, 73, old_x2 + 2, 202), beyond_before)
          << "nothing right of the grid";
    }
  }
}

TEST_F(Grids, SaveAndRestoreAreaCoverTheWhole128x128Area) {
  Load(0, Pattern(32, 32));
  const std::vector<int> before = Area(grid0.gx, grid0.gy, grid0.gx + 127, grid0.gy + 127);
  grid0.CSaveArea(WorkBitmap[0]);
  // The fill excludes its right and bottom edges while Area includes them, hence 128 here and 127
  // there. It overwrites the whole square, so the restore has to bring back every pixel.
  VgaFillRect(grid0.gx, grid0.gy, grid0.gx + 128, grid0.gy + 128, ActivePage, 9);
  grid0.CRestoreArea(WorkBitmap[0]);
  EXPECT_EQ(Area(grid0.gx, grid0.gy, grid0.gx + 127, grid0.gy + 127), before);
}

TEST_F(Grids, StatusLineShowsTheCellUnderTheMouse) {
  Load(0, Pattern(32, 32));
  auto status = [&] { return Area(0, 225, 219, 225 + VgaFontHeight - 1); };
  auto printed = [&](const char* text) {
    STATUSLINE(text);
    return status();
  };
  // The expected picture is made by printing the text itself. Positions are shown counting from 1,
  // so cell (0, 9) reads as 1 and 10.
  const std::vector<int> want = printed("x:   1  y:  10");
  // Printed last on purpose: the line now holds a different text, and the final comparison passes
  // only if Look rewrites it.
  const std::vector<int> other = printed("x:   1  y:   9");
  ASSERT_NE(want, other);
  MoveToCell(grid0, 0, 9);
  tktest::Received().clear();
  Look(vm);
  EXPECT_EQ(status(), want);
}

TEST_F(Grids, ThePencilCursorShowsOverAGridAndTheArrowAfterLeaving) {
  // Packs eight screen pixels into a byte, the leftmost in bit 0, to compare with a row of the
  // cursor shape. The cursor is shown just for the reading.
  auto row = [&](int x, int y, int r) {
    VgaMouseShow();
    int bits = 0;
    for (int b = 0; b < 8; ++b) bits |= (VgaGetPixel(x + b, y + r, VgaVisiblePage) == kCursor) << b;
    VgaMouseHide();
    return bits;
  };
  const BYTE* pencil = ToolCursorShape(kPencilId, 0);
  ASSERT_NE(pencil, nullptr);
  MoveToCell(grid0, 5, 5);
  Look(vm);
  EXPECT_EQ(ToolCursorShown, 1);
  const int x = VgaMouseX, y = VgaMouseY;
  for (int r : {3, 5, 10}) EXPECT_EQ(row(x, y, r), pencil[r]) << r;
  m.move(300, 230);
  Look(vm);
  EXPECT_EQ(ToolCursorShown, 0);
  // The mask keeps the eight columns that row reads.
  for (int r : {3, 5, 10}) EXPECT_EQ(row(300, 230, r), ArrowCursor[r] & 0xFF) << r;
  // F toggles filled shapes; the circle's cursor follows at once.
  CurrentTool = 319;
  MoveToCell(grid0, 5, 5);
  Look(vm);
  // The mouse stays where it is, so the new shape must come from the key alone.
  m.key(0x21, 'f');
  Look(vm);
  EXPECT_EQ(FillShapes, 1);
  EXPECT_EQ(row(VgaMouseX, VgaMouseY, 5), ToolCursorShape(319, 1)[5]);
}

}  // namespace
