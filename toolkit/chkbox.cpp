// The check box and its own handler.
#include "toolkit/chkbox.h"

#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

// Draws a check box and flips its state on a completed left click. The handler and CUpdate both
// change the state first and then redraw through CShowObject, which also queues the drawn notice.
CheckBox::CheckBox(int x1, int y1, int x2, int y2, WORD id)
    : ScrObj(x1, y1, x2, y2, CChkBoxHand, id) {}

BOOL CheckBox::CSetDefaultHand() {
  sHandler = CChkBoxHand;
  return 1;
}

void CheckBox::CUpdate(BYTE state) {
  on = state;
  CShowObject();
}

void CheckBox::CDrawChk(int colour) {
  if (!on) return;
  vi_Line(x1(), y1(), x2(), y2(), colour);
  vi_Line(x1(), y2(), x2(), y1(), colour);
}

void CheckBox::CShowObject() {
  vi_MouseHide();
  CRestoreOutLine();
  CClrContext(DefColors[0]);
  // The cross runs through the corners; the outline goes over it.
  CDrawChk(DefColors[4]);
  CDrawOutLine(DefColors[5]);
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
}

int16_t CheckBox::CChkBoxHand(Message* msg) {
  // An exact match, not a bit test: releasing left together with right gives 0x83 and is ignored.
  if (msg->actId != ACT_MOUSE || msg->mouButton != (MB_RELEASED | MB_LEFT)) return 0;
  auto* box = dynamic_cast<CheckBox*>(msg->ToObj);
  if (!box) return 0;
  box->on = box->on ? 0 : 1;
  box->CShowObject();
  return 0;
}
