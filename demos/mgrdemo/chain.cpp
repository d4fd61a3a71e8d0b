// The chain of dialogs behind grid button 1: each " Next " opens one more dialog, 5 pixels
// down and right of the last, up to three; " Next " in the third closes it with OK, and the OK
// goes back down the chain until every dialog is closed. Each step shows the free memory.
//
// The chain keeps its dialogs on a stack of its own beside their buttons: the newest open one
// is always the top, so an OK is only ever sent to a dialog that still exists.
#include <new>

#include "demos/mgrdemo/mgrdemo.h"
#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/mgrdemo/objstack.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"

using namespace mgrdemo;

namespace {

constexpr BYTE kCompletedClick = MB_RELEASED;
constexpr BYTE kLeftOnly = MB_LEFT;

struct Chain {
  ObjStack buttons;              // the " Next " button of each open dialog, the newest on top
  ObjStack dialogs;              // the open dialogs, the newest on top
  int x = kChainX, y = kChainY;  // where the next dialog goes
  bool armed = true;             // a click may open (or close) the next dialog
  bool confirmed = false;        // the dialog that closed last was closed with OK
};

Chain& TheChain() {
  static Chain chain;
  return chain;
}

void OpenNext(Chain& c, Object* requester) {
  auto* dialog =
      new (std::nothrow) DemoDialog(c.x, c.y, c.x + kChainSize, c.y + kChainSize, nullptr, 0);
  auto* next = new (std::nothrow) Button(c.x + 1, c.y + 1, c.x + kChainSize - 1,
                                         c.y + kChainSize - 1, NextHandler, 0, kNextCaption);
  if (!dialog || !next) {
    delete dialog;
    delete next;
    c.armed = true;
    return;
  }
  dialog->CRegObject(next);
  c.buttons.push(next);
  c.dialogs.push(dialog);
  ViewMgr::CSendMsg(dialog, ACT_OPEN, requester, 0, 0);
  SimulateMemoryClick(requester);
  c.x += kChainStep;
  c.y += kChainStep;
}

// A dialog of the chain has closed: it and its button go, and the OK goes on to the one under
// it; once the first has closed the chain starts afresh.
void Closed(Chain& c, Message* msg) {
  if (msg->Caller == nullptr || msg->Caller != c.dialogs.peek()) return;
  delete c.buttons.pop();
  delete c.dialogs.pop();
  c.x -= kChainStep;
  c.y -= kChainStep;
  ViewMgr::TraceMouse = 0;
  if (Object* newest = c.dialogs.peek()) {
    if (c.confirmed) ViewMgr::CSendMsg(newest, ACT_OK, nullptr, 0, 0);
    return;
  }
  c.armed = true;
  ViewMgr::TraceMouse = 1;
  SimulateMemoryClick(msg->ToObj);
}

}  // namespace

int16_t NextHandler(Message* msg) {
  Chain& c = TheChain();
  switch (msg->actId) {
    case ACT_OPEN:
      c.armed = true;
      return 0;
    case ACT_OK:
      c.confirmed = true;
      return 0;
    case ACT_CANCEL:
      c.confirmed = false;
      return 0;
    case ACT_CLOSED:
      Closed(c, msg);
      return 0;
    default:
      break;
  }
  if (!c.armed || Button::CAction(msg, kLeftOnly) != kCompletedClick) return 0;
  c.armed = false;
  if (c.buttons.count() == kChainDepth) {
    ViewMgr::CSendMsg(c.dialogs.peek(), ACT_OK, nullptr, 0, 0);
    ViewMgr::TraceMouse = 0;
  } else {
    OpenNext(c, msg->ToObj);
  }
  return 0;
}
