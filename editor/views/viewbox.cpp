#include "editor/views/viewbox.h"

#include <cstring>

#include "editor/sprites/sprbuf.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

int16_t EdgeDir = 0;
int16_t EdgeRecheck = 0;

namespace {

// Arrows pointing out of the box, by edge zone 1..4 (left, right, top, bottom).
constexpr BYTE kEdgeCursors[4][14] = {
    {0x00, 0x00, 0x00, 0x08, 0x0C, 0x3E, 0x3F, 0x3E, 0x0C, 0x08, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x04, 0x0C, 0x1F, 0x3F, 0x1F, 0x0C, 0x04, 0x00, 0x00, 0x00, 0x00},
    {0x18, 0x3C, 0x7E, 0xFF, 0x18, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x18, 0x18, 0xFF, 0x7E, 0x3C, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
};

}  // namespace

const BYTE* EdgeCursorShape(int zone) {
  return zone >= 1 && zone <= 4 ? kEdgeCursors[zone - 1] : ArrowCursor;
}

ViewBox::ViewBox(int x1, int y1, int x2, int y2, OBJH handler, WORD id)
    : ScrObj(x1, y1, x2, y2, handler, id),
      x0(static_cast<int16_t>(x1 + 1)),
      y0(static_cast<int16_t>(y1 + 1)) {}

void ViewBox::CDraw() {
  VgaMouseHide();
  CClrContext(0);
  CPutSprite();
  CDrawFrame(DefColors[kLeftMarkColour]);
}

void ViewBox::CPutSprite() {
  if (buffer[0] != 0) VgaPutBitmap(x0, y0, ActivePage, buffer);
}

void ViewBox::CDrawFrame(int colour) {
  __RECTANGLE(x1(), y1(), x0 + width, y0 + height, colour, ActivePage);
}

void ViewBox::CCapture() {
  VgaGetBitmap(x0, y0, V_ROUNDUP4(width) / 4, height & 0xFF, ActivePage, buffer);
}

void ViewBox::CResize(int w, int h) {
  // The old sprite is put on the hidden page and captured at the new size there, so the new
  // area comes out as colour 0 and nothing flickers.
  VgaMouseHide();
  ActivePage = VgaHiddenPage;
  CClrContext(0);
  CPutSprite();
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
  CCapture();
  ActivePage = VgaVisiblePage;
  CDrawOutLine(DefColors[kOutlineColour]);  // covers the frame of a larger old sprite
  CClrContext(0);
  CPutSprite();
  if (grid) {
    grid->CFitCells();
    ViewMgr::CSendMsg(grid, ACT_DRAWN, nullptr, 0, 0);
  }
  CDrawFrame(DefColors[kLeftMarkColour]);
}

void ViewBox::CLoad(const BYTE* source) {
  if (source) {
    // The loaders refuse sprites beyond 64 x 64; one that slipped through would overrun the
    // buffer and paint outside the box, so it is left out here too.
    if (source[0] > kMaxSpriteSide / 4 || source[1] > kMaxSpriteSide) return;
    std::memmove(buffer, source, 2u + 4u * source[0] * source[1]);
  }
  CResize(4 * buffer[0], buffer[1]);
}

void ViewBox::CRefresh() {
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
  ViewMgr::CSendMsg(grid, ACT_DRAWN, nullptr, 0, 0);
}

void ViewBox::CSelect(BYTE button) {
  EditGrid* g;
  if (button == (MB_RELEASED | MB_LEFT)) {
    if (slot == RightSlot) return;  // a slot is never left and right at once
    LeftStripID = strip ? strip->CGetID() : 0;
    ViewSlot[LeftSlot]->grid = nullptr;
    LeftSlot = slot;
    g = GridSlot[0];
  } else if (button == (MB_RELEASED | MB_RIGHT)) {
    if (slot == LeftSlot) return;
    RightStripID = strip ? strip->CGetID() : 0;
    ViewSlot[RightSlot]->grid = nullptr;
    RightSlot = slot;
    g = GridSlot[1];
  } else {
    return;
  }
  CBindGrid(g);
  g->CFitCells();
  ViewMgr::CSendMsg(g, ACT_DRAWN, nullptr, 0, 0);
  for (int i = 0; i < SlotCount; ++i)
    if (ViewSlot[i]) ViewMgr::CSendMsg(ViewSlot[i]->strip, ACT_DRAWN, nullptr, 0, 0);
}

void ViewBox::CBindGrid(EditGrid* g) {
  grid = g;
  g->view = this;
  g->cell = cell;
  g->half = static_cast<int16_t>(cell / 2);
  g->CTakeUndo();  // undo never reaches back into another slot
}

int ViewBox::CEdgeZone() {
  const int mx = VgaMouseX, my = VgaMouseY;
  const int l = x1(), t = y1(), r = x2(), b = y2();
  auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
  int zone = 0;
  if (in(mx, l, l + 4) && in(my, t + 4, b - 4))
    zone = 1;
  else if (in(mx, r - 4, r) && in(my, t + 4, b - 4))
    zone = 2;
  else if (in(mx, l + 4, r - 4) && in(my, t, t + 4))
    zone = 3;
  else if (in(mx, l + 4, r - 4) && in(my, b - 4, b))
    zone = 4;
  SETCURSORSHAPE(EdgeCursorShape(zone));
  return zone;
}

int16_t VIEWBOXHANDLER(Message* msg) {
  auto* box = static_cast<ViewBox*>(msg->ToObj);
  switch (msg->actId) {
    case ACT_DRAWN:
      box->CDraw();
      break;
    case ACT_OVER:
      EdgeRecheck = 1;
      [[fallthrough]];
    case ACT_MOUSE:
      if (EdgeRecheck) {
        EdgeDir = static_cast<int16_t>(box->CEdgeZone());
        EdgeRecheck = 0;
      }
      if (EdgeDir != 0) {
        box->CShift(msg->mouButton, EdgeDir);
        if (msg->mouButton & MB_RELEASED) ViewMgr::CSendMsg(box->grid, ACT_DRAWN, nullptr, 0, 0);
      } else {
        box->CSelect(msg->mouButton);
      }
      break;
    case ACT_ABANDON:
    case ACT_LEFT:
      if (EdgeDir != 0) {
        SETCURSORSHAPE(ArrowCursor);
        EdgeRecheck = 1;
        EdgeDir = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}
