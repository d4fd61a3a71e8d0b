// The flood fill and the colour swap: both act on the release of a click on the grid.
#include "editor/sprites/recolor.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

namespace {

bool InSprite(const EditGrid& g) {
  const ViewBox& v = *g.view;
  return g.pixX >= v.x0 && g.pixX < v.x0 + v.width && g.pixY >= v.y0 && g.pixY < v.y0 + v.height;
}

}  // namespace

int EditGrid::CFillTool(Message* msg) {
  if (!(msg->mouButton & MB_RELEASED)) return 0;
  if (CPickColor(msg->mouButton)) return 0;
  CBeginCapture();
  CTrackMouse();
  VgaMouseHide();
  if (InSprite(*this)) {
    // A frame in another colour than the clicked pixel's keeps the fill inside the sprite.
    const int clicked = VgaGetPixel(pixX, pixY, ActivePage);
    view->CDrawFrame(clicked ^ 1);
    VgaFloodFill(pixX, pixY, ActivePage, colour);
    view->CDrawFrame(DefColors[kLeftMarkColour]);
  }
  CEndCapture();
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
  return 0;
}

int EditGrid::CSwapColorTool(Message* msg) {
  if (!(msg->mouButton & MB_RELEASED)) return 0;
  if (CPickColor(msg->mouButton)) return 0;
  CBeginCapture();
  CTrackMouse();
  VgaMouseHide();
  if (InSprite(*this) && view->buffer[0] != 0) {
    RECOLORBMP(view->buffer, VgaGetPixel(pixX, pixY, ActivePage), colour);
    view->CPutSprite();
  }
  CEndCapture();
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
  return 0;
}
