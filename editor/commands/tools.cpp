#include "editor/commands/tools.h"

#include <cstdio>

#include "editor/commands/colours.h"
#include "editor/commands/painticon.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "toolkit/dialog.h"
#include "toolkit/manager.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

namespace {

// The pick: on from a click on its button to the next completed click anywhere.
BBOOL PickMode = 0;
int16_t PickedColour = 0;

}  // namespace

int16_t TOOLSELECT(Message* msg) {
  if (BUTTONFEEDBACK(msg, kAnyButton) != kClickDone) return 0;
  if (SIDEOFCLICK(msg) >= 0) CurrentTool = msg->ToObj->ObjID;
  return 0;
}

int16_t PIXELCOLOR(Message* msg) {
  const BYTE r = BUTTONFEEDBACK(msg, kAnyButton);
  const bool clicked = r == kClickDone;
  if (clicked) {
    PickMode = !PickMode;
    if (PickMode) SETCURSORSHAPE(HelpCursor);
    // While picking, every move and click anywhere comes here, and a held button is reported
    // only when the mouse moves.
    ViewMgr::CSetHoldRepeat(!PickMode);
    ViewMgr::CSetObjectFocus(PickMode);
  }
  if (!clicked && !PickMode) return 0;
  VgaMouseHide();
  PickedColour = static_cast<int16_t>(VgaGetPixel(VgaMouseX, VgaMouseY, ActivePage));
  char text[24];
  std::snprintf(text, sizeof text, "Pixel Color: %3d", PickedColour);
  if (clicked && !PickMode) {
    const bool left = msg->mouButton == (MB_RELEASED | MB_LEFT);
    (left ? LeftColorPending : RightColorPending) = PickedColour;
    SETCURSORSHAPE(ArrowCursor);
    ViewMgr::CSendMsg(ColorListener, ACT_COLOR_COMMIT, nullptr, 0, 0);
    ViewMgr::CSendMsg(ColorListener, ACT_DRAWN, nullptr, 0, 0);
    ViewMgr::CSendMsg(SelectorObj, left ? ACT_MARK_LEFT : ACT_MARK_RIGHT, nullptr, 0, 0);
    text[0] = '\0';
  }
  __PRINTMSG(kStatusX, kStatusY, DefColors[kTextColour], DefColors[kBackgroundColour], kStatusWidth,
             text);
  return 0;
}

int16_t QUITEDITOR(Message* msg) {
  // The answer comes to the main screen's loop, after the question's own loop has ended.
  if (msg->actId == ACT_YES) {
    if (CurrentMgr) CurrentMgr->CStopLoop();
    return 0;
  }
  if (BUTTONFEEDBACK(msg, kLeftButtonOnly) == kClickDone) YESNO("Are you sure?", msg->ToObj);
  return 0;
}
