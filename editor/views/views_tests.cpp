// View boxes: drawing, resizing and loading, selecting a slot, the edge zones and undo.
#include <gtest/gtest.h>

#include "editor/views/views_test_support.h"

namespace {

using namespace viewtest;
using tktest::Got;
using tktest::Received;

constexpr uint8_t kLeft = 1, kRight = 2;

class ViewBoxes : public ViewsTest {
 protected:
  // A completed click at (x, y), delivered with everything it queued.
  void Click(uint8_t button, int x, int y) {
    m.move(x, y);
    Look(vm);
    m.press(button);
    Look(vm);
    m.release(button);
    Look(vm);
    Deliver(vm);
  }
  // The strips that were told to redraw, in order.
  std::vector<WORD> StripsRedrawn() {
    std::vector<WORD> ids;
    for (const Got& g : Received())
      if (g.act == ACT_DRAWN && g.id >= 308 && g.id <= 311) ids.push_back(g.id);
    return ids;
  }
};

TEST_F(ViewBoxes, StartWithSlotZeroLeftAndOneRightBothEmpty) {
  EXPECT_EQ(LeftSlot, 0);
  EXPECT_EQ(RightSlot, 1);
  EXPECT_EQ(box303.grid, &grid0);
  EXPECT_EQ(box304.grid, &grid1);
  EXPECT_EQ(box307.grid, nullptr);
  for (ViewBox* b : ViewSlot) {
    EXPECT_EQ(b->buffer[0], 0);
    EXPECT_EQ(b->width, 32);
    // An empty box: colour 0 inside a 32 x 32 frame.
    EXPECT_EQ(Pixel(b->x0, b->y0), 0);
    EXPECT_EQ(Pixel(b->x0 + 32, b->y0 + 32), kFrame);
    EXPECT_EQ(Pixel(b->x0 + 31, b->y0 + 31), 0);
  }
}

TEST_F(ViewBoxes, LoadShowsTheSpriteAndA64x64FrameLiesOnTheOutline) {
  const Sprite s = Pattern(64, 64);
  Load(2, s);
  const Sprite shown = Shown(box307);
  EXPECT_EQ(shown.px, s.px);
  for (int i = 0; i <= 65; i += 13) {
    EXPECT_EQ(Pixel(box307.x1() + i, box307.y1()), kFrame) << i;
    EXPECT_EQ(Pixel(box307.x2(), box307.y1() + i), kFrame) << i;
  }
}

TEST_F(ViewBoxes, ResizeKeepsTheTopLeftAndAddsColourZero) {
  // Given a 32 x 32 sprite in the left slot, when it becomes 40 x 20:
  const Sprite s = Pattern(32, 32);
  Load(0, s);
  box303.CResize(40, 20);
  Deliver(vm);
  // the buffer holds its top-left 32 x 20 pixels and 8 columns of colour 0 on the right,
  const Sprite got = FromPbm(box303.buffer);
  ASSERT_EQ(got.w, 40);
  ASSERT_EQ(got.h, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(got.at(x, y), x < 32 ? s.at(x, y) : 0) << x << "," << y;
  // the old frame is gone, the new one is drawn,
  EXPECT_EQ(Pixel(box303.x0 + 32, box303.y0 + 32), 0);
  EXPECT_EQ(Pixel(box303.x0 + 40, box303.y0 + 20), kFrame);
  EXPECT_EQ(Pixel(box303.x0 + 10, box303.y0 + 20), kFrame);
  EXPECT_EQ(Shown(box303).px, got.px);
  // and the grid has refitted: 128 / 40 = 3-pixel cells.
  EXPECT_EQ(grid0.cell, 3);
  EXPECT_EQ(box303.cell, 3);
  EXPECT_EQ(grid0.x2(), 1 + 3 * 40 + 1);
  EXPECT_EQ(grid0.y2(), 73 + 3 * 20 + 1);
  // The new columns show the background: colour 0 around a centre dot.
  EXPECT_EQ(Pixel(CellX(grid0, 33) + 2, CellY(grid0, 5) + 2), 0);
  EXPECT_EQ(Pixel(CellX(grid0, 33) + 1, CellY(grid0, 5) + 1), tktest::Background());
  EXPECT_EQ(CellColour(grid0, 3, 5), s.at(3, 5));
}

TEST_F(ViewBoxes, SelectFollowsTheSlotRules) {
  struct Case {
    const char* name;
    int slot;
    uint8_t button;
    int left, right;
    WORD left_strip, right_strip;
    bool done;  // the grid was bound and everything redrawn
  } cases[] = {
      {"left click on the right slot", 1, kLeft, 0, 1, 308, 309, false},
      {"right click on the left slot", 0, kRight, 0, 1, 308, 309, false},
      {"left click on slot 2", 2, kLeft, 2, 1, 310, 309, true},
      {"right click on slot 3", 3, kRight, 0, 3, 308, 311, true},
      {"left click on the left slot binds it again", 0, kLeft, 0, 1, 308, 309, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LeftSlot = 0, RightSlot = 1, LeftStripID = 308, RightStripID = 309;
    for (ViewBox* b : ViewSlot) b->grid = nullptr;
    box303.CBindGrid(&grid0);
    box304.CBindGrid(&grid1);
    const ViewBox& b = *ViewSlot[c.slot];
    grid0.undo[0] = grid1.undo[0] = 0x7F;
    Received().clear();
    Click(c.button, (b.x1() + b.x2()) / 2, 33);
    EXPECT_EQ(LeftSlot, c.left);
    EXPECT_EQ(RightSlot, c.right);
    EXPECT_EQ(LeftStripID, c.left_strip);
    EXPECT_EQ(RightStripID, c.right_strip);
    EXPECT_EQ(grid0.view, ViewSlot[c.left]);
    EXPECT_EQ(grid1.view, ViewSlot[c.right]);
    EXPECT_EQ(ViewSlot[c.left]->grid, &grid0);
    EXPECT_EQ(ViewSlot[c.right]->grid, &grid1);
    int bound = 0;
    for (ViewBox* v : ViewSlot) bound += v->grid != nullptr;
    EXPECT_EQ(bound, 2) << "only the two current slots have grids";
    const std::vector<WORD> all = {308, 309, 310, 311};
    EXPECT_EQ(StripsRedrawn(), c.done ? all : std::vector<WORD>());
    // Binding takes a new snapshot (of an empty slot here) in place of the marker.
    EXPECT_EQ((c.button == kLeft ? grid0 : grid1).undo[0], c.done ? 0 : 0x7F);
  }
}

TEST_F(ViewBoxes, SelectingSlotTwoShowsItsSpriteWithItsCellSize) {
  Load(2, Pattern(16, 8));
  Load(0, Pattern(64, 64));
  ASSERT_EQ(grid0.cell, 2);
  Click(kLeft, 167, 33);
  EXPECT_EQ(grid0.view, &box307);
  EXPECT_EQ(grid0.cell, 8);
  EXPECT_EQ(grid0.y2(), 73 + 8 * 8 + 1);
  EXPECT_EQ(CellColour(grid0, 15, 7), Pattern(16, 8).at(15, 7));
  EXPECT_EQ(box303.grid, nullptr);
}

TEST_F(ViewBoxes, EdgeZonesAndTheirCursors) {
  // Box 303 is (0,0)-(65,65): zones reach 4 pixels in, corners of 4 pixels belong to none.
  struct Case {
    int x, y, zone;
  } cases[] = {
      {2, 33, 1}, {0, 4, 1},   {4, 61, 1},  {63, 33, 2}, {61, 33, 2},
      {33, 2, 3}, {5, 3, 3},   {33, 63, 4}, {61, 65, 4}, {2, 2, 0},
      {3, 3, 0},  {63, 63, 0}, {33, 33, 0}, {5, 33, 0},  {62, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    VgaMouseSetPos(c.x, c.y);
    EXPECT_EQ(box303.CEdgeZone(), c.zone);
    // The cursor is the zone's shape in the cursor colour: compare one row with its bits.
    VgaMouseShow();
    const BYTE* shape = EdgeCursorShape(c.zone);
    for (int row : {0, 3, 5})
      for (int bit = 0; bit < 8; ++bit)
        if (shape[row] >> bit & 1) {
          EXPECT_EQ(VgaGetPixel(c.x + bit, c.y + row, VgaVisiblePage), kCursor) << row;
        }
    VgaMouseHide();
  }
  EXPECT_EQ(EdgeCursorShape(0), ArrowCursor);
}

TEST_F(ViewBoxes, AnEdgePressShiftsInsteadOfSelectingAndACornerSelects) {
  // The left edge zone of slot 2 ((135,0)-(200,65)): no selection, the arrow shows.
  Click(kLeft, 137, 33);
  EXPECT_EQ(LeftSlot, 0);
  EXPECT_EQ(EdgeDir, 1);
  // Leaving the box puts the arrow back and rechecks at the next message.
  m.move(300, 230);
  Look(vm);
  EXPECT_EQ(EdgeDir, 0);
  EXPECT_EQ(EdgeRecheck, 1);
  // A corner is no zone: the click selects.
  Click(kLeft, 137, 2);
  EXPECT_EQ(EdgeDir, 0);
  EXPECT_EQ(LeftSlot, 2);
}

TEST_F(ViewBoxes, UndoAfterSelectRestoresTheSlotAsSelected) {
  // Given slot 2 selected as left with a sprite, then drawn over on the screen and captured:
  const Sprite s = Pattern(8, 8);
  Load(2, s);
  Click(kLeft, 167, 33);
  VgaFillRect(box307.x0, box307.y0, box307.x0 + 4, box307.y0 + 4, ActivePage, 9);
  box307.CCapture();
  ASSERT_NE(FromPbm(box307.buffer).px, s.px);
  // undo brings the sprite back as it was when selected, and a second undo gives the same.
  for (int i = 0; i < 2; ++i) {
    grid0.CUndo();
    box307.CRefresh();
    Deliver(vm);
    EXPECT_EQ(FromPbm(box307.buffer).px, s.px) << i;
    EXPECT_EQ(Shown(box307).px, s.px) << i;
  }
}

TEST_F(ViewBoxes, UndoOfAnEmptySnapshotEmptiesTheSlot) {
  // Slot 2 is empty when selected; a sprite drawn into it afterwards is undone to nothing.
  Click(kLeft, 167, 33);
  ASSERT_EQ(grid0.undo[0], 0);
  VgaFillRect(box307.x0, box307.y0, box307.x0 + 4, box307.y0 + 4, ActivePage, 9);
  box307.CCapture();
  ASSERT_NE(box307.buffer[0], 0);
  grid0.CUndo();
  box307.CRefresh();
  Deliver(vm);
  EXPECT_EQ(box307.buffer[0], 0);
  EXPECT_EQ(Pixel(box307.x0, box307.y0), 0) << "the box shows no sprite";
}

TEST_F(ViewBoxes, LoadRefusesASpriteLargerThan64x64) {
  Load(0, Pattern(8, 8));
  for (auto [columns, rows] : {std::pair{20, 64}, std::pair{17, 10}, std::pair{4, 65}}) {
    SCOPED_TRACE(testing::Message() << columns << " columns, " << rows << " rows");
    std::vector<BYTE> big(2 + 4 * columns * rows, 5);
    big[0] = static_cast<BYTE>(columns), big[1] = static_cast<BYTE>(rows);
    box303.CLoad(big.data());
    Deliver(vm);
    EXPECT_EQ(box303.buffer[0], 2);
    EXPECT_EQ(box303.width, 8);
    EXPECT_EQ(Shown(box303).px, Pattern(8, 8).px);
  }
}

}  // namespace
