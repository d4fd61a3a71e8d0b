// The work area, a view manager of its own inside the main screen: a press on it runs its loop,
// in which the drawing area takes free-hand strokes and the tall button clears it, until a
// press lands outside it.
#include <cstdio>

#include "demos/mgrdemo/mgrdemo.h"
#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/panning/vidpan.h"
#include "platform/modex/modex.h"

using namespace mgrdemo;

bool Drawing = false;

namespace {

struct Point {
  int16_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The stroke under way: the last two positions the view manager reported.
struct Stroke {
  Point current, previous;
  bool started = false;
  bool drawn = false;  // a line was drawn since the press: the release sets no pixel
};
Stroke stroke;

// A stroke that ends without its release over the area: nothing of it is pending any more.
void EndStroke() {
  stroke.started = false;
  stroke.drawn = false;
  Drawing = false;
  ViewMgr::TraceMouse = 1;
}

}  // namespace

int16_t WorkAreaHandler(Message* msg) {
  if (msg->actId != ACT_MOUSE || !(msg->mouButton & MB_PRESSED)) return 0;
  if (!CurrentMgr || !CurrentMgr->CGiveUpControl()) return 0;
  auto* area = dynamic_cast<ViewMgr*>(msg->ToObj);
  if (!area) return 0;
  std::snprintf(Text, sizeof Text, "My ID: %d", area->ObjID);
  ShowText(kWorkIdX, kWorkIdY, Text);
  ViewMgr::CMakeMouseOnNoObject();
  area->CRestoreOutLine();
  area->CDrawOutLine(DefColors[4]);
  area->CMgrLoop();
  v_HideCursor();
  area->CDrawOutLine(DefColors[5]);
  __PRINTMSGMA(kWorkIdX, kWorkIdY, 0, 0, kWorkIdClearWidth, "");
  return 1;
}

int16_t DrawingHandler(Message* msg) {
  auto* area = static_cast<ScrObj*>(msg->ToObj);
  if (msg->actId == kActClear) {
    stroke.started = false;
    v_HideCursor();
    area->CClrContext(0);
    area->CDrawOutLine(kDrawingOutline);
    return 0;
  }
  if (msg->actId == ACT_ABANDON) {
    EndStroke();
    return 0;
  }
  if (msg->actId != ACT_MOUSE) return 0;
  const BYTE buttons = msg->mouButton;
  int ink;
  switch (buttons & MB_BUTTONS) {
    case MB_LEFT:
      ink = kLeftInk;
      break;
    case MB_RIGHT:
      ink = kRightInk;
      break;
    default:
      stroke.started = false;
      return 0;
  }
  ViewMgr::TraceMouse = 0;  // no enter and leave tracking while drawing
  Drawing = true;
  const Point at{objMouseX, objMouseY};
  if (!stroke.started) {
    stroke.current = at;
    stroke.started = true;
  }
  stroke.previous = stroke.current;
  stroke.current = at;
  if (!(stroke.previous == stroke.current) && (buttons & MB_PRESSED)) {
    v_HideCursor();
    VgaLine(stroke.previous.x, stroke.previous.y, stroke.current.x, stroke.current.y, ink,
            ActivePage);
    stroke.drawn = true;
  } else if (buttons & MB_RELEASED) {
    const bool click = !stroke.drawn;
    EndStroke();
    if (click) {
      v_HideCursor();
      VgaPutPixel(stroke.current.x, stroke.current.y, ActivePage, ink);
    }
  }
  return 0;
}
