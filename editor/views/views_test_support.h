#pragma once
// For the view and grid tests: the main screen's four view boxes, their strips and the two
// grids, bound as the editor binds them, on the 320x240 screen with two pages.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "toolkit/toolkit_test_support.h"

namespace viewtest {

// Drawing colours, the frame colour (DefColors[7]) and the cursor colour (DefColors[8]).
constexpr int kLeftColour = 40, kRightColour = 41, kFrame = 107, kCursor = 60;

// A linear sprite: width, height, then pixels row by row.
struct Sprite {
  int w, h;
  std::vector<BYTE> px;
  int at(int x, int y) const { return px[y * w + x]; }
};

// Pixel (x, y) of a sprite is 1 + (x + 3y) mod 200: no two neighbours alike, never 0.
inline Sprite Pattern(int w, int h) {
  Sprite s{w, h, std::vector<BYTE>(w * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.px[y * w + x] = static_cast<BYTE>(1 + (x + 3 * y) % 200);
  return s;
}

// The PBM of a sprite whose width is a multiple of 4.
inline std::vector<BYTE> ToPbm(const Sprite& s) {
  std::vector<BYTE> lin(2 + s.px.size());
  lin[0] = static_cast<BYTE>(s.w), lin[1] = static_cast<BYTE>(s.h);
  std::copy(s.px.begin(), s.px.end(), lin.begin() + 2);
  std::vector<BYTE> pbm(lin.size());
  VgaLinearToPbm(lin.data(), pbm.data());
  return pbm;
}

inline Sprite FromPbm(const BYTE* pbm) {
  std::vector<BYTE> lin(2 + 4 * pbm[0] * pbm[1]);
  VgaPbmToLinear(pbm, lin.data());
  return {lin[0], lin[1], std::vector<BYTE>(lin.begin() + 2, lin.end())};
}

class ViewsTest : public tktest::ToolkitTest {
 protected:
  ViewsTest() : sprites(kSpriteBlockSize), work(kWorkBlockSize) {
    VgaSetDoubleBuffer(256);
    ActivePage = VgaVisiblePage;
    for (int i = 6; i < 12; ++i) DefColors[i] = static_cast<WORD>(100 + i);
    DefColors[kCursorColour] = kCursor;
    SpriteBlock = sprites.data();
    for (int i = 0; i < 3; ++i) WorkBitmap[i] = work.data() + i * kWorkBitmapSize;
    LeftSlot = 0, RightSlot = 1, LeftStripID = 308, RightStripID = 309;
    LeftColor = kLeftColour, RightColor = kRightColour;
    CurrentTool = kPencilId;
    FillShapes = 0, ToolCursorShown = 0, MouseSlow = 0, EdgeDir = 0, EdgeRecheck = 0;

    ViewBox* byslot[4] = {&box303, &box304, &box307, &box306};
    for (int i = 0; i < 4; ++i) {
      ViewSlot[i] = byslot[i];
      byslot[i]->slot = static_cast<int16_t>(i);
      byslot[i]->strip = &strips[i];
      byslot[i]->buffer = SpriteBlock + i * kSpriteBufferSize;
      byslot[i]->buffer[0] = 0;
    }
    GridSlot[0] = &grid0, GridSlot[1] = &grid1;
    grid0.undo = SpriteBlock + 4 * kSpriteBufferSize;
    grid1.undo = SpriteBlock + 5 * kSpriteBufferSize;
    box303.CBindGrid(&grid0);
    box304.CBindGrid(&grid1);
    grid0.CFitCells();
    grid1.CFitCells();
    for (ScrObj* o :
         std::initializer_list<ScrObj*>{&grid0, &grid1, &box303, &box304, &box306, &box307,
                                        &strips[0], &strips[1], &strips[2], &strips[3]})
      vm.CRegObject(o);
    vm.CShowAllObject();
    Deliver(vm);
    m.move(300, 230);  // start on empty space
    Look(vm);
  }
  ~ViewsTest() override {
    for (auto& s : ViewSlot) s = nullptr;
    GridSlot[0] = GridSlot[1] = nullptr;
    SpriteBlock = nullptr;
    for (auto& w : WorkBitmap) w = nullptr;
  }

  // Puts a sprite into a slot as a loader does, and lets the screen redraw.
  void Load(int slot, const Sprite& s) {
    const std::vector<BYTE> pbm = ToPbm(s);
    ViewSlot[slot]->CLoad(pbm.data());
    Deliver(vm);
  }
  // What a view box shows at actual size.
  Sprite Shown(const ViewBox& b) {
    Sprite s{b.width, b.height, {}};
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        s.px.push_back(static_cast<BYTE>(Pixel(b.x0 + x, b.y0 + y)));
    return s;
  }
  // The top-left pixel of the cell of sprite pixel (i, j).
  int CellX(const EditGrid& g, int i) { return g.gx + i * g.cell; }
  int CellY(const EditGrid& g, int j) { return g.gy + j * g.cell; }
  // The colour a cell shows in its interior (one pixel right and below its corner).
  int CellColour(const EditGrid& g, int i, int j) {
    return Pixel(CellX(g, i) + 1, CellY(g, j) + 1);
  }
  // The mouse over the middle of a sprite pixel's cell.
  void MoveToCell(const EditGrid& g, int i, int j) {
    m.move(CellX(g, i) + g.cell / 2, CellY(g, j) + g.cell / 2);
  }
  void Key(uint8_t scan, char ch) { m.key(scan, static_cast<uint8_t>(ch)); }

  ViewMgr vm{0, 0, 319, 239};
  std::vector<BYTE> sprites, work;
  EditGrid grid0{1, 73, 130, 202, GRIDHANDLER, 300};
  EditGrid grid1{136, 73, 265, 202, GRIDHANDLER, 302};
  ViewBox box303{0, 0, 65, 65, VIEWBOXHANDLER, 303};
  ViewBox box304{66, 0, 131, 65, VIEWBOXHANDLER, 304};
  ViewBox box306{201, 0, 266, 65, VIEWBOXHANDLER, 306};
  ViewBox box307{135, 0, 200, 65, VIEWBOXHANDLER, 307};
  std::array<ScrObj, 4> strips{
      ScrObj{0, 66, 65, 71, tktest::Record, 308}, ScrObj{66, 66, 131, 71, tktest::Record, 309},
      ScrObj{135, 66, 200, 71, tktest::Record, 310}, ScrObj{201, 66, 266, 71, tktest::Record, 311}};
};

}  // namespace viewtest
