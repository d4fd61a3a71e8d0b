#pragma once
// The view manager: a screen rectangle that is also a manager. It turns the keyboard and the
// mouse into messages for the objects of its list and delivers the one global message queue.
//
// Each pass of its loop ends in ObjHandler: one queued message is delivered, or, with the
// queue empty, the cursor is shown, at most one key is read and the mouse is looked at once.
// The mouse and keyboard state, the object under the mouse and the queue are static: only the
// innermost loop runs at any time.
#include "toolkit/manager.h"
#include "toolkit/object.h"
#include "toolkit/timer.h"

class ViewMgr : public ScrObj, public ObjMgr {
 public:
  BBOOL slave = 0;  // a press outside the rectangle asks CGiveUpControl whether the loop ends

  ViewMgr() = default;
  ViewMgr(int x1, int y1, int x2, int y2, ListNode* first = nullptr, OBJH handler = nullptr,
          WORD id = 0, BBOOL isSlave = 0);
  ~ViewMgr() override = default;

  int identify() const override { return ID_VIEWMGR; }
  void CShowObject() override {}
  void ObjHandler() override;
  virtual void KeyBoardHandler();
  virtual void MouseHandler();
  virtual void CheckMouseTrace();
  int CMgrLoop() override;
  BBOOL CGiveUpControl() override { return 1; }

  void CShowAllObject();
  void CReset() { Current = nullptr; }
  BBOOL VerifyObject();
  // Assigns the manager and the screen parts; `slave` stays.
  ViewMgr& operator=(const ViewMgr& other);

  // ---- the message queue, shared by all managers ----
  static Message* otoSender;  // oldest, delivered next
  static Message* otoTail;    // newest
  static void CSendMsg(Object* to, int act, Object* caller, BYTE buttons, int key);
  static void CLinkSendMsg(Object* to, int act, Object* caller, BYTE buttons, int key);
  // Takes the oldest message off without freeing it; for a program's own ObjHandler.
  static Message* AdvanceMsg();
  // Takes every queued message to `obj` off and frees it; objects call it as they die.
  static void CPurgeMsgsTo(const Object* obj);

  // ---- mouse and keyboard state ----
  static BYTE ButtonStatus;  // buttons read in this pass
  static BYTE ButtonDown;    // buttons as of the previous pass
  static BBOOL objFocus;     // mouse and keys stay with WorkObj wherever the mouse is
  static BBOOL HoldRepeat;   // a held press is reported on every idle pass, else after moves
  static BBOOL TraceMouse;
  static Object* WorkObj;  // where mouse and key messages go
  static Timer downTimer, DCTimer;
  static WORD nClickCount;
  // The mouse trace and the held report.
  static int16_t oldMx, oldMy, newMx, newMy;
  static Object* sentoff;  // the object that last received action 3
  static int16_t lastHeldX, lastHeldY;

  // Waits for a key and reads it as keyDown carries it: the character code, or 255 plus the
  // scan code of an extended key (which the console gives as 0, then the scan code).
  static int ReadKey();

  static void CSetObjectFocus(BBOOL on) { objFocus = on; }
  static void CToggleObjectFocus() { objFocus = !objFocus; }
  static void CSetHoldRepeat(BBOOL on) { HoldRepeat = on; }
  // The next pass takes a held button as a fresh press on whatever is under the mouse.
  static void CMakeMouseOnNoObject();
  static void CResetObjectHandler();
  // As CResetObjectHandler when a modal loop (a dialog, a panel) has ended and gives the screen
  // underneath back: a button still held (a key ended the loop) stays down for no object, so
  // it is no fresh press on what lies under the pointer and its release reaches nobody.
  static void CResetKeepingHeldButtons();
  // The count of clicks of the same button on the same object, 10 ticks apart at most.
  static WORD CAddClick(const Message* msg);
};

// The mouse position as the view manager last took it over; CMouseInMe tests against it.
extern int16_t objMouseX, objMouseY;

// Highlights (on = 1) or restores the outline of a screen object.
void ShowBorder(Object* object, BBOOL on);
