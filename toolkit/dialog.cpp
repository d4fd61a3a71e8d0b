// The modal dialog: its nested loop, its saved background and its answers to the requester.
#include "toolkit/dialog.h"

#include <new>

#include "toolkit/beep.h"
#include "toolkit/vidinter.h"

Dialog::Dialog(int x1, int y1, int x2, int y2, ListNode* first, WORD id)
    : ViewMgr(x1, y1, x2, y2, first, DIALOGHANDLER, id, 1) {}

Dialog::~Dialog() {
  // F12 ends the loop without closing the dialog, and its requester deletes it on 101: the
  // dialog's picture must not stay on the screen, where the screen underneath would take it
  // for its own (a view box captures what it shows).
  if (!EndDialog) CRestoreScrn();
  delete[] SaveScreen;
}

int16_t DIALOGHANDLER(Message* msg) {
  auto* dlg = dynamic_cast<Dialog*>(msg->ToObj);
  if (!dlg) return 0;
  switch (msg->actId) {
    case ACT_OPEN:
      dlg->requester = nullptr;
      dlg->CInstallDialog(msg);  // returns when the dialog's loop has ended
      ViewMgr::CSendMsg(dlg->requester, ACT_CLOSED, dlg, 0, 0);
      break;
    case ACT_OK:
    case ACT_CANCEL:
      dlg->CRemoveDialog();
      ViewMgr::CSendMsg(dlg->requester, msg->actId, dlg, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

void Dialog::CInstallDialog(const Message* msg) {
  if (!msg->Caller) return;
  requester = msg->Caller;
  EndDialog = 0;
  CResetObjectHandler();
  CSendMsg(requester, ACT_OPEN, nullptr, 0, 0);
  CMgrLoop();
  // The screen underneath starts with a clean mouse state.
  CResetKeepingHeldButtons();
}

void Dialog::CRemoveDialog() {
  if (EndDialog) return;
  if (ScrObj* current = AsScrObj(Current)) current->CRestoreOutLine();
  EndDialog = 1;
  stop = 1;
  CRestoreScrn();
}

void Dialog::CStopLoop() {
  // A stop request is a cancel, handled on a later pass of the dialog's loop.
  CSendMsg(this, ACT_CANCEL, nullptr, 0, 0);
}

BBOOL Dialog::CGiveUpControl() {
  if (EndDialog) return 1;
  RefusalBeep();
  return 0;
}

void Dialog::CShowObject() {
  vi_MouseHide();
  CSaveScrn();
  vi_Fill(x1(), y1(), x2() - 1, y2() - 1, DefColors[0]);
  // A raised frame: light ring, then the dark one a pixel down and right.
  vi_Frame(x1(), y1(), x2() - 1, y2() - 1, DefColors[2]);
  vi_Frame(x1() + 1, y1() + 1, x2(), y2(), DefColors[3]);
  if (ScrObj* first = AsScrObj(ObjHead)) first->CLinkShowObject();
}

void Dialog::CSaveScrn() {
  delete[] SaveScreen;
  SaveScreen = nullptr;
  const long w = x2() - x1() + 1, h = y2() - y1() + 1;
  if (w < 1 || h < 1) return;
  // The block's size is a 16-bit figure: a larger area is refused like a failed allocation
  // rather than saved into a buffer too small for it.
  const long size = ((w + 3) / 4) * 4 * h + 2;
  if (size <= 0xFFFF) SaveScreen = new (std::nothrow) BYTE[static_cast<WORD>(V_BMPSIZE(w, h))];
  if (!SaveScreen) {
    static const char kFailed[] = "Dialog::CSaveScrn=> new failed.";
    __PRINTMSGMA(0, 0, DefColors[1], DefColors[0], V_STRPIXELLEN(kFailed), kFailed);
    return;
  }
  vi_GetBlock(x1(), y1(), x2(), y2(), SaveScreen);
}

void Dialog::CRestoreScrn() {
  if (!SaveScreen) return;
  vi_MouseHide();
  vi_PutBlock(x1(), y1(), SaveScreen);
  delete[] SaveScreen;
  SaveScreen = nullptr;
}
