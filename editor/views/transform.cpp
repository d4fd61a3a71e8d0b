// What moves a view slot's pixels without changing their colours: the shift from an edge zone,
// composed on the hidden page and captured; the flips and quarter turns on a linear copy.
#include <algorithm>
#include <cstring>

#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

int16_t ShiftSnapTaken = 0;

namespace {

constexpr int kMaxRun = 64;  // a sprite's longest row or column

enum ShiftDirection { kShiftLeft = 1, kShiftRight = 2, kShiftUp = 3, kShiftDown = 4 };

// The pixels a..b of one row (or column) of the visible page into another row (column) of the
// hidden page. The visible page still shows the sprite before the step: the wrapped line comes
// from there.
void COPYROWTOHIDDEN(int a, int b, int from, int to) {
  BYTE run[kMaxRun];
  const int n = std::min(b - a + 1, kMaxRun);
  ActivePage = VgaVisiblePage;
  for (int i = 0; i < n; ++i) run[i] = static_cast<BYTE>(VgaGetPixel(a + i, from, ActivePage));
  ActivePage = VgaHiddenPage;
  for (int i = 0; i < n; ++i) VgaPutPixel(a + i, to, ActivePage, run[i]);
}

void COPYCOLTOHIDDEN(int a, int b, int from, int to) {
  BYTE run[kMaxRun];
  const int n = std::min(b - a + 1, kMaxRun);
  ActivePage = VgaVisiblePage;
  for (int i = 0; i < n; ++i) run[i] = static_cast<BYTE>(VgaGetPixel(from, a + i, ActivePage));
  ActivePage = VgaHiddenPage;
  for (int i = 0; i < n; ++i) VgaPutPixel(to, a + i, ActivePage, run[i]);
}

void REVERSEBYTES(BYTE* p, int n) {
  for (int i = 0; i < n / 2; ++i) std::swap(p[i], p[n - 1 - i]);
}

BYTE* Pixel(BYTE* linear, int x, int y) {
  return linear + 2 + y * linear[0] + x;
}

}  // namespace

void ViewBox::CShift(BYTE button, int direction) {
  if (button == (MB_PRESSED | MB_LEFT)) {
    if (RepeatTimer.peekTime() < 1) return;
    RepeatTimer.start();
  } else if (button != (MB_RELEASED | MB_RIGHT)) {
    // The release of a held press, or the mouse over the box: the next step is a new gesture.
    ShiftSnapTaken = 0;
    return;
  }
  if (buffer[0] == 0) return;
  if (grid && !ShiftSnapTaken) {
    ShiftSnapTaken = 1;
    grid->CTakeUndo();  // the sprite from before the gesture's first step
  }
  const int r = x0 + width - 1, b = y0 + height - 1;
  VgaMouseHide();
  ActivePage = VgaHiddenPage;
  switch (direction) {
    case kShiftLeft:
      VgaPutBitmap(x0 - 1, y0, ActivePage, buffer);
      COPYCOLTOHIDDEN(y0, b, x0, r);
      break;
    case kShiftRight:
      VgaPutBitmap(x0 + 1, y0, ActivePage, buffer);
      COPYCOLTOHIDDEN(y0, b, r, x0);
      break;
    case kShiftUp:
      VgaPutBitmap(x0, y0 - 1, ActivePage, buffer);
      COPYROWTOHIDDEN(x0, r, y0, b);
      break;
    case kShiftDown:
      VgaPutBitmap(x0, y0 + 1, ActivePage, buffer);
      COPYROWTOHIDDEN(x0, r, b, y0);
      break;
    default:
      break;
  }
  ActivePage = VgaHiddenPage;
  CCapture();
  ActivePage = VgaVisiblePage;
  CPutSprite();
  // The grid is redrawn once, when the press ends (the view box's handler sees the release).
}

void ViewBox::CFlipH() {
  if (buffer[0] == 0) return;
  BYTE* lin = WorkBitmap[1];
  VgaPbmToLinear(buffer, lin);
  for (int y = 0; y < lin[1]; ++y) REVERSEBYTES(Pixel(lin, 0, y), lin[0]);
  VgaLinearToPbm(lin, buffer);
  CRefresh();
}

void ViewBox::CFlipV() {
  if (buffer[0] == 0) return;
  BYTE* lin = WorkBitmap[1];
  VgaPbmToLinear(buffer, lin);
  const int w = lin[0], h = lin[1];
  BYTE row[4 * kMaxRun];
  for (int i = 0; i < h / 2; ++i) {
    std::memcpy(row, Pixel(lin, 0, i), w);
    std::memcpy(Pixel(lin, 0, i), Pixel(lin, 0, h - 1 - i), w);
    std::memcpy(Pixel(lin, 0, h - 1 - i), row, w);
  }
  VgaLinearToPbm(lin, buffer);
  CRefresh();
}

// Only the largest square turns; the result starts as a copy of the source, so the pixels of a
// sprite that is not square keep their old values outside the square instead of whatever the
// work bitmap held before.
void ViewBox::CRotateLeft() {
  if (buffer[0] == 0) return;
  BYTE* src = WorkBitmap[1];
  BYTE* dst = WorkBitmap[0];
  VgaPbmToLinear(buffer, src);
  const int w = src[0], n = std::min<int>(w, src[1]);
  std::memcpy(dst, src, 2u + 1u * src[0] * src[1]);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) *Pixel(dst, x, y) = *Pixel(src, w - 1 - y, x);
  VgaLinearToPbm(dst, buffer);
  CRefresh();
}

void ViewBox::CRotateRight() {
  if (buffer[0] == 0) return;
  BYTE* src = WorkBitmap[1];
  BYTE* dst = WorkBitmap[0];
  VgaPbmToLinear(buffer, src);
  const int w = src[0], n = std::min<int>(w, src[1]);
  std::memcpy(dst, src, 2u + 1u * src[0] * src[1]);
  for (int y = 0; y < n; ++y)
    for (int x = w - n; x < w; ++x) *Pixel(dst, x, y) = *Pixel(src, y, w - 1 - x);
  VgaLinearToPbm(dst, buffer);
  CRefresh();
}
