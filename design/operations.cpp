// The canvas's own loop of the test mode, and the handlers that give the normal mode back.
#include "design/operations.h"

#include "design/canvas.h"
#include "design/mainscreen.h"
#include "design/mouse/mousefun.h"
#include "design/state.h"
#include "design/video/vidbgi.h"

int16_t ACTIVATEEDITVIEWMGR(Message* msg) {
  if (msg->actId == ACT_OVER) {
    UPDATEMSG(nullptr);
    return 0;
  }
  if (msg->actId != ACT_MOUSE || !(msg->mouButton & MB_PRESSED)) return 0;
  if (!CurrentMgr || !CurrentMgr->CGiveUpControl()) return 0;
  // The canvas's loop takes the held button for a new press on the object under the mouse.
  ViewMgr::CMakeMouseOnNoObject();
  editMgr.CRestoreOutLine();
  editMgr.CDrawOutLine(DefColors[kHighlightColour]);
  editMgr.CMgrLoop();
  mouse_hide();
  editMgr.CDrawOutLine(DefColors[kOutlineColour]);
  return 1;
}

void RestoreObjs() {
  Operating = 0;
  for (ObjInfo& slot : ObjSlots) {
    if (!slot.ObjPtr) continue;
    // Check boxes and text boxes reinstall their own handlers; the others have none.
    if (!slot.ObjPtr->CSetDefaultHand()) slot.ObjPtr->CSetHandler(NEWOBJECTHANDLER);
  }
  editMgr.CSetHandler(EDITOR);
  editMgr.CStopLoop();
}

int16_t SELECTOBJECTOPERATION(Message* msg) {
  CompletedClick(msg);
  return 0;
}

int16_t OBJECTOPERATION(Message* msg) {
  CompletedClick(msg);
  return 0;
}
