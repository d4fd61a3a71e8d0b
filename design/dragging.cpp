// The move and resize drags with their XOR rectangle.
#include "design/dragging.h"

#include <cstdio>
#include <cstdlib>

#include "design/mainscreen.h"
#include "design/mouse/mousefun.h"
#include "design/operations.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "toolkit/statics.h"

namespace {

// The object being moved or resized, its rectangle as the drag has it, and the last two
// mouse points (a move) or lower-right corners (a resize), snapped.
struct Drag {
  ScrObj* obj = nullptr;
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t x = 0, y = 0, oldX = 0, oldY = 0;
};
Drag drag;
const StaticsReset kReset(StaticsReset::values, [] { drag = Drag{}; });

void XorRect(int x1, int y1, int x2, int y2) {
  mouse_hide();
  __XRECTANGLE(x1, y1, x2, y2, DefColors[kOutlineColour]);
}

void SnappedMouse(int16_t& x, int16_t& y) {
  x = objMouseX;
  y = objMouseY;
  Gridize(&x, kGridStep);
  Gridize(&y, kGridStep);
}

// The canvas's own loop ends; the main loop takes the held button for a new press on the
// canvas, which now has the drag's handler.
void Start(Message* msg, OBJH handler) {
  auto* obj = dynamic_cast<ScrObj*>(msg->ToObj);
  if (!obj) return;
  drag = Drag{obj, static_cast<int16_t>(obj->x1()), static_cast<int16_t>(obj->y1()),
              static_cast<int16_t>(obj->x2()), static_cast<int16_t>(obj->y2())};
  editMgr.CStopLoop();
  ViewMgr::CMakeMouseOnNoObject();
  editMgr.CSetHandler(handler);
}

void Apply() {
  if (drag.obj) {
    drag.obj->CSetUpper(drag.x1, drag.y1);
    drag.obj->CSetLower(drag.x2, drag.y2);
  }
  RedrawCanvas();
  RestoreObjs();
}

}  // namespace

void DropDrag() {
  drag = Drag{};
}

int16_t MOVEOBJ(Message* msg) {
  if (msg->actId == ACT_START) {
    Start(msg, MOVEOBJ);
    SnappedMouse(drag.x, drag.y);
    return 0;
  }
  // Any other message (the button released away from the canvas) leaves the move pending.
  if (msg->actId != ACT_MOUSE || !drag.obj) return 0;
  drag.oldX = drag.x;
  drag.oldY = drag.y;
  SnappedMouse(drag.x, drag.y);
  const bool moved = drag.x != drag.oldX || drag.y != drag.oldY;
  if (moved && (msg->mouButton & MB_PRESSED)) {
    // The first step draws at the object's own place as well, since the start drew nothing.
    XorRect(drag.x1, drag.y1, drag.x2, drag.y2);
    const auto dx = static_cast<int16_t>(drag.x - drag.oldX);
    const auto dy = static_cast<int16_t>(drag.y - drag.oldY);
    drag.x1 = static_cast<int16_t>(drag.x1 + dx);
    drag.x2 = static_cast<int16_t>(drag.x2 + dx);
    drag.y1 = static_cast<int16_t>(drag.y1 + dy);
    drag.y2 = static_cast<int16_t>(drag.y2 + dy);
    XorRect(drag.x1, drag.y1, drag.x2, drag.y2);
  } else if (msg->mouButton & MB_RELEASED) {
    Apply();
  }
  return 0;
}

int16_t RESIZEOBJ(Message* msg) {
  if (msg->actId == ACT_START) {
    Start(msg, RESIZEOBJ);
    if (drag.obj) XorRect(drag.x1, drag.y1, drag.x2, drag.y2);
    return 0;
  }
  if (msg->actId != ACT_MOUSE || !drag.obj) return 0;
  drag.oldX = drag.x2;
  drag.oldY = drag.y2;
  SnappedMouse(drag.x2, drag.y2);
  const bool moved = drag.x2 != drag.oldX || drag.y2 != drag.oldY;
  if (moved && (msg->mouButton & MB_PRESSED)) {
    std::snprintf(buffer, sizeof buffer, "x1=%d y1=%d x2=%d y2=%d  [%d by %d]", drag.x1, drag.y1,
                  drag.x2, drag.y2, std::abs(drag.x2 - drag.x1), std::abs(drag.y2 - drag.y1));
    __PRINTMSG(0, kRectRow, DefColors[kTextColour], DefColors[kBackgroundColour], kRectWidth,
               buffer);
    XorRect(drag.x1, drag.y1, drag.oldX, drag.oldY);
    XorRect(drag.x1, drag.y1, drag.x2, drag.y2);
  } else if (msg->mouButton & MB_RELEASED) {
    if (drag.x1 > drag.x2) swap(&drag.x1, &drag.x2);
    if (drag.y1 > drag.y2) swap(&drag.y1, &drag.y2);
    Apply();
  }
  return 0;
}
