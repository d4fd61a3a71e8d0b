// The grid's layout, its magnified picture and its undo snapshot.
#include "editor/views/editgrid.h"

#include <cstring>

#include "editor/state/state.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "platform/modex/scale.h"
#include "toolkit/modex/vidmodex.h"

namespace {

// The magnified area's side: a sprite fills as much of it as a whole factor allows.
constexpr int kGridSide = 128;

}  // namespace

EditGrid::EditGrid(int x1, int y1, int x2, int y2, OBJH handler, WORD id, const char* caption)
    : Button(x1, y1, x2, y2, handler, id, caption),
      gx(static_cast<int16_t>(x1 + 1)),
      gy(static_cast<int16_t>(y1 + 1)) {}

void EditGrid::CFitCells() {
  const int m = view->width > view->height ? view->width : view->height;
  // A 0 x 0 sprite (or a header beyond the 128-pixel area) has no cell size of its own: the
  // old one stays, so nothing divides by zero.
  if (m > 0 && m <= kGridSide) cell = static_cast<int16_t>(kGridSide / m);
  view->cell = cell;
  half = static_cast<int16_t>(cell / 2);
  relayout = 1;
}

// The slot's sprite magnified into WorkBitmap[1] as a PBM; false when there is nothing to show.
// Only the sprite's own width is magnified: a sprite that is no multiple of 4 wide keeps padding
// columns in its PBM, which would reach past the cells and past the work bitmap. The padding of
// the magnified rows is colour 0, transparent where the picture is put.
bool EditGrid::CMagnify() {
  const BYTE* pbm = view->buffer;
  if (pbm[0] == 0) return false;
  BYTE* lin = WorkBitmap[1];
  BYTE* big = WorkBitmap[0];
  if (VgaPbmToLinear(pbm, lin) != 0) return false;
  const int stride = lin[0], h = lin[1];
  const int w = view->width < stride ? view->width : stride;
  const int dw = w * cell, dh = h * cell;
  const int pitch = V_ROUNDUP4(dw);
  if (w < 1 || h < 1 || pitch > kGridSide || dh > kGridSide) return false;
  if (w != stride)
    for (int y = 1; y < h; ++y) std::memmove(lin + 2 + y * w, lin + 2 + y * stride, w);
  std::memset(big + 2, 0, static_cast<size_t>(pitch) * dh);
  VgaScaleDest = big + 2;
  VgaScalePitch = pitch;
  VgaScaleBitmap(0, 0, dw, dh, w, h, lin + 2);
  big[0] = static_cast<BYTE>(pitch);
  big[1] = static_cast<BYTE>(dh);
  VgaLinearToPbm(big, lin);
  return true;
}

void EditGrid::CDrawMagnified() {
  const bool shown = CMagnify();
  // Composed on the hidden page from a copy of the visible one, shown with one flip.
  VgaMouseHide();
  VgaCopyRect(0, 0, 320, 240, 0, 0, VgaVisiblePage, VgaHiddenPage, 320, 320);
  ActivePage = VgaHiddenPage;
  if (relayout) {
    relayout = 0;
    VgaFillRect(x1() - 1, y1() - 1, x2() + 2, y2() + 2, ActivePage, DefColors[kBackgroundColour]);
    sX2 = static_cast<int16_t>(x1() + cell * view->width + 1);
    sY2 = static_cast<int16_t>(y1() + cell * view->height + 1);
    CHighLiteOutLine();
    CRestoreOutLine();
    CDraw3DOutLine(0, 0);
  }
  CDrawCells(cell >= 3 ? 1 : 0);
  if (shown) VgaPutBitmapMasked(gx, gy, ActivePage, WorkBitmap[1]);
  if (cell > 2) CDrawCells(0);
  VgaPageFlip(0, 0);
  ActivePage = VgaVisiblePage;
}

void EditGrid::CDrawCells(int background) {
  const int r = x2() - 1, b = y2() - 1;
  const int dark = DefColors[kDarkEdgeColour];
  if (cell < 3) {
    // Every 2 x 2 cell: three pixels of colour 0 and the bottom-right one dark.
    for (int x = gx; x < r; x += 2) {
      VgaLine(x, gy, x, b, 0, ActivePage);
      VgaLine(x + 1, gy, x + 1, b, dark, ActivePage);
    }
    for (int y = gy; y < b; y += 2) VgaLine(gx, y, r, y, 0, ActivePage);
    return;
  }
  if (background) {
    // One row of cells, colour 0 with a dot in each centre, copied down the grid.
    VgaFillRect(gx, gy, x2(), gy + cell, ActivePage, 0);
    for (int x = gx + half; x < r; x += cell)
      VgaPutPixel(x, gy + half, ActivePage, DefColors[kBackgroundColour]);
    VgaGetBitmap(gx, gy, V_ROUNDUP4(x2() - x1() - 1) / 4, cell, ActivePage, WorkBitmap[0]);
    for (int y = gy + cell; y < b; y += cell) VgaPutBitmap(gx, y, ActivePage, WorkBitmap[0]);
    return;
  }
  for (int x = gx; x < r; x += cell) VgaLine(x, gy, x, b, dark, ActivePage);
  for (int y = gy; y < b; y += cell) VgaLine(gx, y, r, y, dark, ActivePage);
}

void EditGrid::CSaveArea(BYTE* bitmap) {
  VgaGetBitmap(gx, gy, kGridSide / 4, kGridSide, ActivePage, bitmap);
}

void EditGrid::CRestoreArea(BYTE* bitmap) {
  VgaPutBitmap(gx, gy, ActivePage, bitmap);
}

void EditGrid::CTakeUndo() {
  // Taken from the screen, as the view box shows the sprite.
  if (view->buffer[0] != 0) {
    VgaMouseHide();
    VgaGetBitmap(view->x0, view->y0, V_ROUNDUP4(view->width) / 4, view->height & 0xFF, ActivePage,
                 undo);
  } else {
    undo[0] = 0;
  }
}

void EditGrid::CUndo() {
  // The snapshot stays, so a second undo gives the same sprite.
  if (undo[0] != 0)
    view->CLoad(undo);
  else
    view->buffer[0] = 0;
}
