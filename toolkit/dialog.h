#pragma once
// Modal dialogs and the yes/no question.
//
// A program opens a dialog by creating it, registering its widgets and queuing action 100 to
// it with the requester as caller: CSendMsg (dialog, 100, requester, 0, 0). The dialog runs
// its own loop nested in that handler; widgets end it by queuing 102 (OK) or 103 (cancel) to
// it. The requester receives 100 when it opens, then 102 or 103, then 101 when its loop has
// ended; the program deletes the dialog after that, usually on 101. While it is open, presses
// outside it are refused with a beep, and a callback's stop request becomes a cancel. F12 ends
// its loop at once: the requester receives only 101, and the dialog, still shown, puts the
// screen back when it is deleted.
//
// YESNO (question, requester) asks in a small centred dialog and answers the requester with
// 121 (yes) or 122 (no); one question at a time.
#include "toolkit/button.h"
#include "toolkit/viewmgr.h"

class Dialog : public ViewMgr {
 public:
  BBOOL EndDialog = 1;         // 1 while not open or closing
  BYTE* SaveScreen = nullptr;  // the screen under the dialog while it is shown
  Object* requester = nullptr;

  Dialog(int x1, int y1, int x2, int y2, ListNode* first = nullptr, WORD id = 0);
  ~Dialog() override;

  int identify() const override { return ID_DIALOG; }
  void CShowObject() override;
  BBOOL CGiveUpControl() override;
  virtual void CSaveScrn();
  virtual void CRestoreScrn();
  virtual void CInstallDialog(const Message* msg);
  virtual void CRemoveDialog();
  void CStopLoop() override;
};

// The handler of every dialog.
int16_t DIALOGHANDLER(Message* msg);

class YN_Dlg : public Dialog {
 public:
  static YN_Dlg* AskDlg;     // the question in existence
  static Button* Confirm;    // "Yes", identifier 1; the dialog's own requester
  static Button* Cancel;     // "No", identifier 0
  static Object* requester;  // who asked
  static const char* questionStr;
  static int16_t confirm_id;  // 121 or 122

  YN_Dlg(const char* question, Object* asker, ListNode* first = nullptr, WORD id = 0);
  // Enter, Y, y answer yes; N, n no; every other key, F12 included, is ignored.
  void KeyBoardHandler() override;
};

// The handler of both buttons of the question.
int16_t YesNoHandler(Message* msg);
// 0 when a question is already pending; else queues the question and returns 1.
BBOOL YESNO(const char* question, Object* asker);
