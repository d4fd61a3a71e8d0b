// The line, circle and rectangle tools: a rubber band that follows the mouse until the release,
// composed on the hidden page and shown with one page flip, and the shape rasterisers.
#include "editor/views/shapes.h"

#include <algorithm>
#include <cstdlib>

#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

ShapeDrawer gShapeDrawer;

namespace {

// Where the line, circle or rectangle gesture began (view-box screen pixels); one gesture runs
// at a time.
int16_t AnchorX = 0, AnchorY = 0;
// Where the mouse was at the press, and whether it has moved since: the view manager reports
// the button held once after the press even when the mouse stays, and a click that does not
// move draws no band.
int16_t PressX = 0, PressY = 0;
bool Moved = false;

constexpr int kMaxRadius = 127;  // the sprite's diagonal fits well inside

int Radius(int ax, int ay, int px, int py) {
  return std::max(std::abs(px - ax), std::abs(py - ay));
}

}  // namespace

void ShapeDrawer::CSwap(int16_t& a, int16_t& b) {
  std::swap(a, b);
}

void ShapeDrawer::CClipTo(const ViewBox* view) {
  xmin = view->x0;
  ymin = view->y0;
  xmax = static_cast<int16_t>(view->x1() + view->width);
  ymax = static_cast<int16_t>(view->y1() + view->height);
}

void ShapeDrawer::CPlot8() {
  const int a = x, b = y;
  const int px[8] = {cx + a, cx - a, cx + a, cx - a, cx + b, cx - b, cx + b, cx - b};
  const int py[8] = {cy + b, cy + b, cy - b, cy - b, cy + a, cy + a, cy - a, cy - a};
  for (int i = 0; i < 8; ++i)
    if (xmin <= px[i] && px[i] <= xmax && ymin <= py[i] && py[i] <= ymax)
      grid->CPlotAt(px[i], py[i]);
}

void ShapeDrawer::CCircle(int ccx, int ccy, int r, const ViewBox* view, EditGrid* g) {
  cx = static_cast<int16_t>(ccx);
  cy = static_cast<int16_t>(ccy);
  grid = g;
  x = 0;
  y = static_cast<int16_t>(r);
  CClipTo(view);
  CPlot8();
  d = static_cast<int16_t>(1 - r);
  while (x < y) {
    ++x;
    if (d > 0) {
      --y;
      d = static_cast<int16_t>(d + 2 * (x - y) + 1);
    } else {
      d = static_cast<int16_t>(d + 2 * x + 1);
    }
    CPlot8();
  }
}

// The disc is the midpoint circle's outline with everything between its outermost points on
// each row: what a fill from the centre inside the outline covers, worked out from the outline
// itself, so neither the sprite's own pixels nor the sprite's edge can stop or spread it.
void ShapeDrawer::CDisc(int ccx, int ccy, int r, const ViewBox* view, EditGrid* g) {
  r = std::min(r, kMaxRadius);
  int16_t half[kMaxRadius + 1] = {};  // by row offset: the largest column offset on that row
  cx = static_cast<int16_t>(ccx);
  cy = static_cast<int16_t>(ccy);
  grid = g;
  CClipTo(view);
  int a = 0, b = r, dd = 1 - r;
  auto mark = [&half](int row, int col) {
    half[row] = std::max<int16_t>(half[row], static_cast<int16_t>(col));
  };
  mark(b, a);
  mark(a, b);
  while (a < b) {
    ++a;
    if (dd > 0) {
      --b;
      dd += 2 * (a - b) + 1;
    } else {
      dd += 2 * a + 1;
    }
    mark(b, a);
    mark(a, b);
  }
  for (int dy = -r; dy <= r; ++dy) {
    const int py = cy + dy;
    if (py < ymin || py > ymax) continue;
    const int h = half[std::abs(dy)];
    for (int px = std::max<int>(cx - h, xmin); px <= std::min<int>(cx + h, xmax); ++px)
      grid->CPlotAt(px, py);
  }
}

void ShapeDrawer::CRectangle(int x0, int y0, int x1, int y1, EditGrid* g) {
  grid = g;
  int16_t l = static_cast<int16_t>(x0), t = static_cast<int16_t>(y0);
  int16_t r = static_cast<int16_t>(x1), b = static_cast<int16_t>(y1);
  if (l > r) CSwap(l, r);
  if (t > b) CSwap(t, b);
  for (int px = l; px <= r; ++px) {
    g->CPlotAt(px, t);
    g->CPlotAt(px, b);
  }
  for (int py = t; py <= b; ++py) {
    g->CPlotAt(l, py);
    g->CPlotAt(r, py);
  }
}

void ShapeDrawer::CLine(int x0, int y0, int x1, int y1, EditGrid* g) {
  grid = g;
  x = static_cast<int16_t>(x0);
  y = static_cast<int16_t>(y0);
  if (x0 == x1 && y0 == y1) {
    g->CPlotAt(x, y);
    return;
  }
  const int ax = 2 * std::abs(x1 - x0), sx = x1 < x0 ? -1 : 1;
  const int ay = 2 * std::abs(y1 - y0), sy = y1 < y0 ? -1 : 1;
  if (ax > ay) {
    d = static_cast<int16_t>(ay - ax / 2);
    do {
      g->CPlotAt(x, y);
      if (d >= 0) {
        y = static_cast<int16_t>(y + sy);
        d = static_cast<int16_t>(d - ax);
      }
      x = static_cast<int16_t>(x + sx);
      d = static_cast<int16_t>(d + ay);
    } while (x != x1);
  } else {
    d = static_cast<int16_t>(ax - ay / 2);
    do {
      g->CPlotAt(x, y);
      if (d >= 0) {
        x = static_cast<int16_t>(x + sx);
        d = static_cast<int16_t>(d - ay);
      }
      y = static_cast<int16_t>(y + sy);
      d = static_cast<int16_t>(d + ax);
    } while (y != y1);
  }
  g->CPlotAt(x, y);
}

int EditGrid::CShapeTool(Message* msg) {
  const BYTE mb = msg->mouButton;
  if (!capturing) {
    // Only a press starts a gesture: a release or an abandoned press without one has nothing
    // to end, and would leave the mouse confined.
    if (!(mb & MB_PRESSED)) return 0;
    if (CPickColor(mb)) {
      capturing = 0;
      return 0;
    }
    CBeginCapture();
    CTrackMouse();
    AnchorX = pixX;
    AnchorY = pixY;
    PressX = objMouseX;
    PressY = objMouseY;
    Moved = false;
    VgaMouseHide();
    view->CCapture();  // the slot agrees with the screen: the band is drawn over this
    CSaveArea(WorkBitmap[0]);
    VgaCopyRect(0, 0, 320, 240, 0, 0, VgaVisiblePage, VgaHiddenPage, 320, 320);
    return 0;
  }
  CTrackMouse();
  if ((mb & MB_PRESSED) && !Moved) Moved = objMouseX != PressX || objMouseY != PressY;
  if ((mb & MB_PRESSED) && Moved) {
    // The other page still holds the picture of two moves ago: the saved sprite and grid area
    // take its band away before the new one is drawn there and shown.
    VgaMouseHide();
    ActivePage = VgaHiddenPage;
    view->CPutSprite();
    CRestoreArea(WorkBitmap[0]);
    switch (CurrentTool) {
      case kRectangleId:
        gShapeDrawer.CRectangle(AnchorX, AnchorY, pixX, pixY, this);
        break;
      case kLineId:
        gShapeDrawer.CLine(AnchorX, AnchorY, pixX, pixY, this);
        break;
      case kCircleId:
        gShapeDrawer.CCircle(AnchorX, AnchorY, Radius(AnchorX, AnchorY, pixX, pixY), view, this);
        break;
      default:
        break;
    }
    CShowPosition();
    VgaPageFlip(0, 0);  // the page just drawn is shown and stays the drawing page
  } else if (mb & MB_RELEASED) {
    VgaMouseHide();
    // A click that did not move leaves an outline shape out, and a filled one is one pixel.
    // The last band is on the visible page: the capture makes it part of the sprite.
    if (!CFinishShape(AnchorX, AnchorY)) CEndCapture();
  }
  return 0;
}

int EditGrid::CFinishShape(int ax, int ay) {
  if (!FillShapes || CurrentTool == kLineId) return 0;
  if (CurrentTool == kRectangleId) {
    view->CPutSprite();  // the band goes from the view box
    VgaFillRect(std::min<int>(pixX, ax), std::min<int>(pixY, ay), std::max<int>(pixX, ax) + 1,
                std::max<int>(pixY, ay) + 1, ActivePage, colour);
  } else if (CurrentTool == kCircleId) {
    view->CPutSprite();
    gShapeDrawer.CDisc(ax, ay, Radius(ax, ay, pixX, pixY), view, this);
  } else {
    return 0;
  }
  CEndCapture();
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);  // the cells are rebuilt from the slot
  return 1;
}
