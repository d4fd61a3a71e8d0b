// The view manager: delivering the queue, and turning keys and the mouse into messages.
#include "toolkit/viewmgr.h"

#include "platform/pc/dos.h"
#include "toolkit/statics.h"
#include "toolkit/vidinter.h"

// Polls the keyboard and mouse, queues what they mean as messages and calls the handlers of the
// target objects. A pass of ObjHandler that delivers a message does no polling, so input waits
// until the queue is empty. MouseHandler compares ButtonStatus with ButtonDown to tell presses,
// releases and holds apart, while VerifyObject and CheckMouseTrace choose WorkObj, the target.
// This state is static, so nested loops share it and have to hand it over in a fitting condition.
int16_t objMouseX = 0, objMouseY = 0;

BYTE ViewMgr::ButtonStatus = 0;
BYTE ViewMgr::ButtonDown = 0;
BBOOL ViewMgr::objFocus = 0;
BBOOL ViewMgr::HoldRepeat = 1;
BBOOL ViewMgr::TraceMouse = 1;
Object* ViewMgr::WorkObj = nullptr;
Timer ViewMgr::downTimer;
Timer ViewMgr::DCTimer;
WORD ViewMgr::nClickCount = 0;
int16_t ViewMgr::oldMx = 0, ViewMgr::oldMy = 0, ViewMgr::newMx = 0, ViewMgr::newMy = 0;
Object* ViewMgr::sentoff = nullptr;
int16_t ViewMgr::lastHeldX = -1, ViewMgr::lastHeldY = -1;

namespace {

// The click CAddClick last counted.
BYTE ClickButtons = 0;
// Compared by address and not dereferenced, so the object may be gone by then.
const Object* ClickObj = nullptr;

const StaticsReset kReset(StaticsReset::values, [] {
  // Covers the buttons, WorkObj, focus, tracing and mouse position; the lines below add the
  // statics that this call leaves alone.
  ViewMgr::CResetObjectHandler();
  ViewMgr::HoldRepeat = 1;
  ViewMgr::downTimer = Timer();
  ViewMgr::DCTimer = Timer();
  ViewMgr::nClickCount = 0;
  ViewMgr::oldMx = ViewMgr::oldMy = ViewMgr::newMx = ViewMgr::newMy = 0;
  ViewMgr::sentoff = nullptr;
  ViewMgr::lastHeldX = ViewMgr::lastHeldY = -1;
  ClickButtons = 0;
  ClickObj = nullptr;
});

// No button state has this value: the next look sees any held button as new.
constexpr BYTE kNoButtonState = 0xF1;

// Tests against objMouseX and objMouseY, so callers update those first. A null or non-screen
// object counts as not hit.
BOOL MouseInObject(Object* obj) {
  ScrObj* scr = dynamic_cast<ScrObj*>(obj);
  return scr && scr->CMouseInMe();
}

}  // namespace

void ShowBorder(Object* object, BBOOL on) {
  ScrObj* scr = dynamic_cast<ScrObj*>(object);
  if (!scr) return;
  if (on)
    scr->CHighLiteOutLine();
  else
    scr->CRestoreOutLine();
}

ViewMgr::ViewMgr(int x1, int y1, int x2, int y2, ListNode* first, OBJH handler, WORD id,
                 BBOOL isSlave)
    : ScrObj(x1, y1, x2, y2, handler, id), ObjMgr(first), slave(isSlave) {}

ViewMgr& ViewMgr::operator=(const ViewMgr& other) {
  ObjMgr::operator=(other);
  ScrObj::operator=(other);
  return *this;
}

void ViewMgr::CShowAllObject() {
  if (ScrObj* first = AsScrObj(ObjHead)) first->CLinkShowObject();
}

// With a button held, the next look sees a change and takes the press branch. With none held, the
// null WorkObj keeps the change from being reported as a release.
void ViewMgr::CMakeMouseOnNoObject() {
  WorkObj = nullptr;
  ButtonDown = kNoButtonState;
}

void ViewMgr::CResetObjectHandler() {
  ButtonDown = ButtonStatus = 0;
  WorkObj = nullptr;
  objFocus = 0;
  TraceMouse = 1;
  objMouseX = objMouseY = 0;
}

void ViewMgr::CResetKeepingHeldButtons() {
  // The buttons as the loop's last pass read them: a change after it is news for the next one.
  const BYTE held = ButtonStatus;
  CResetObjectHandler();
  // With ButtonDown equal to the held state and WorkObj null, the next look finds neither a press
  // nor a hold, and the later release has no target.
  ButtonDown = held;
}

// Reads the spans that MouseHandler stopped at the release. DCTimer starts when a count begins at
// 1 and is not restarted by further clicks. Otherwise a press shorter than 10 ticks begins a new
// count; a longer one leaves the count as it was.
WORD ViewMgr::CAddClick(const Message* msg) {
  if (msg->mouButton == ClickButtons && msg->ToObj == ClickObj && DCTimer.time() < 10) {
    ++nClickCount;
  } else if (downTimer.time() < 10) {
    ClickButtons = msg->mouButton;
    ClickObj = msg->ToObj;
    nClickCount = 1;
    DCTimer.start();
  }
  return nClickCount;
}

void ViewMgr::ObjHandler() {
  if (vi_PassHook) vi_PassHook();
  // The message is off the queue before its handler runs, so a handler that runs an inner loop
  // does not get it delivered again there.
  if (Message* msg = AdvanceMsg()) {
    if (msg->ToObj && msg->ToObj->sHandler) msg->ToObj->sHandler(msg);
    delete msg;
    return;
  }
  // The one place where the cursor comes back after drawing hid it.
  vi_MouseShow();
  // Keys come before the mouse, so a key goes to the WorkObj of the previous look.
  KeyBoardHandler();
  MouseHandler();
}

int ViewMgr::ReadKey() {
  const int key = dos::getch();
  // An extended key needs both reads at once, or its scan code would pass for a character. F1,
  // scan code 0x3B, gives 255 + 59 = 314.
  return key == 0 ? KEY_EXTENDED + dos::getch() : key;
}

void ViewMgr::KeyBoardHandler() {
  if (!dos::kbhit()) return;
  const int key = ReadKey();
  if (vi_KeyHook) vi_KeyHook(key);
  if (key == KEY_F12) {
    stop = 1;
    return;
  }
  CSendMsg(WorkObj, ACT_KEY, nullptr, 0, key);
}

void ViewMgr::MouseHandler() {
  vi_MouseRead();
  ButtonStatus = static_cast<BYTE>(vi_MouseButtons());
  if (ButtonStatus != ButtonDown) {
    objMouseX = static_cast<int16_t>(vi_MouseX());
    objMouseY = static_cast<int16_t>(vi_MouseY());
    if (ButtonStatus == 0 && ButtonDown != 0 && WorkObj) {
      // Both timers stop before the message is queued, so its handler finds finished spans in
      // CAddClick.
      DCTimer.stop();
      downTimer.stop();
      if (MouseInObject(WorkObj) || objFocus)
        CSendMsg(WorkObj, ACT_MOUSE, nullptr, ButtonDown | MB_RELEASED, 0);
      else
        CSendMsg(WorkObj, ACT_ABANDON, nullptr, 0, 0);
    } else if (ButtonStatus != 0) {
      // Going from one held state to another ends the old press first: from 1 to 3 the object gets
      // ACT_ABANDON, then a press with 0x13.
      if (ButtonDown != 0 && Current) CSendMsg(WorkObj, ACT_ABANDON, nullptr, 0, 0);
      if (slave && !CMouseInMe() && CGiveUpControl()) {
        // The outer loop finds the held button new and takes it as a fresh press.
        stop = 1;
        // The early return leaves ButtonDown unchanged, which is what makes the button look new to
        // the outer loop. Clearing WorkObj keeps that loop from addressing an object of this one.
        WorkObj = nullptr;
        return;
      }
      if (VerifyObject()) CSendMsg(WorkObj, ACT_MOUSE, nullptr, ButtonStatus | MB_PRESSED, 0);
      downTimer.start();
    }
    ButtonDown = ButtonStatus;
    return;
  }
  if (ButtonDown != 0 && WorkObj) {
    objMouseX = static_cast<int16_t>(vi_MouseX());
    objMouseY = static_cast<int16_t>(vi_MouseY());
    if (!HoldRepeat && objMouseX == lastHeldX && objMouseY == lastHeldY) return;
    if (MouseInObject(WorkObj) || objFocus)
      CSendMsg(WorkObj, ACT_MOUSE, nullptr, ButtonDown | MB_PRESSED, 0);
    else
      CSendMsg(WorkObj, ACT_LEFT, nullptr, 0, 0);
    lastHeldX = objMouseX;
    lastHeldY = objMouseY;
  } else if (TraceMouse) {
    CheckMouseTrace();
  }
}

// Current is tried before the list, so where objects overlap the current one wins, then the first
// in the list. A miss clears WorkObj but keeps Current.
BBOOL ViewMgr::VerifyObject() {
  if (objFocus) return WorkObj != nullptr;
  WorkObj = dynamic_cast<Object*>(Current);
  if (MouseInObject(WorkObj)) return 1;
  for (ListNode* node = ObjHead; node; node = node->next) {
    auto* obj = dynamic_cast<Object*>(node);
    if (MouseInObject(obj)) {
      WorkObj = obj;
      Current = obj;
      return 1;
    }
  }
  WorkObj = nullptr;
  return 0;
}

void ViewMgr::CheckMouseTrace() {
  oldMx = newMx;
  oldMy = newMy;
  const auto x = static_cast<int16_t>(vi_MouseX());
  const auto y = static_cast<int16_t>(vi_MouseY());
  if (x == newMx && y == newMy) return;
  newMx = objMouseX = x;
  newMy = objMouseY = y;
  // The position is recorded even while a button is held, so after the release nothing is entered
  // or left until the mouse moves again.
  if (ButtonStatus != 0) return;
  if (!objFocus) {
    WorkObj = dynamic_cast<Object*>(Current);
    if (!MouseInObject(WorkObj)) {
      // Current still names the object that was left, so sentoff is what limits ACT_LEFT to one
      // per leaving.
      if (WorkObj && WorkObj != sentoff) {
        CSendMsg(WorkObj, ACT_LEFT, nullptr, 0, 0);
        ShowBorder(WorkObj, 0);
        sentoff = WorkObj;
      }
      WorkObj = nullptr;
      for (ListNode* node = ObjHead; node && !WorkObj; node = node->next) {
        auto* obj = dynamic_cast<Object*>(node);
        if (MouseInObject(obj)) WorkObj = obj;
      }
    }
  }
  if (WorkObj) {
    CSendMsg(WorkObj, ACT_OVER, nullptr, 0, 0);
    ShowBorder(WorkObj, 1);
    Current = WorkObj;
    sentoff = nullptr;
  }
}

int ViewMgr::CMgrLoop() {
  // CurrentMgr is still the outer manager here, or null for the outermost loop, so its highlight
  // has to be taken back before ObjMgr::CMgrLoop runs.
  if (CurrentMgr)
    if (ScrObj* current = AsScrObj(CurrentMgr->Current)) current->CRestoreOutLine();
  CShowObject();
  return ObjMgr::CMgrLoop();
}
