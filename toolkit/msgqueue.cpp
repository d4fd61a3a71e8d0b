// The one global message queue, first in, first out across all managers.
#include "platform/pc/dos.h"
#include "toolkit/statics.h"
#include "toolkit/viewmgr.h"

Message* ViewMgr::otoSender = nullptr;
Message* ViewMgr::otoTail = nullptr;
static const StaticsReset kResetQueue(StaticsReset::release, [] {
  while (Message* m = ViewMgr::AdvanceMsg()) delete m;
});

void ViewMgr::CSendMsg(Object* to, int act, Object* caller, BYTE buttons, int key) {
  if (!to) return;
  auto* msg = new Message(to, act, caller, buttons, key);
  if (!msg) {
    // Out of memory: the event is lost; the user hears it.
    dos::sound(500);
    dos::delay(100);
    dos::nosound();
    return;
  }
  if (otoTail)
    otoTail->next = msg;
  else
    otoSender = msg;
  otoTail = msg;
}

void ViewMgr::CLinkSendMsg(Object* to, int act, Object* caller, BYTE buttons, int key) {
  for (ListNode* node = to; node; node = node->next)
    if (auto* obj = dynamic_cast<Object*>(node)) CSendMsg(obj, act, caller, buttons, key);
}

Message* ViewMgr::AdvanceMsg() {
  Message* head = otoSender;
  if (!head) return nullptr;
  otoSender = head->next;
  if (!otoSender) otoTail = nullptr;
  return head;
}

void ViewMgr::CPurgeMsgsTo(const Object* obj) {
  Message* before = nullptr;
  Message* at = otoSender;
  while (at) {
    Message* following = at->next;
    if (at->ToObj == obj) {
      if (before)
        before->next = following;
      else
        otoSender = following;
      if (otoTail == at) otoTail = before;
      delete at;
    } else {
      before = at;
    }
    at = following;
  }
  // The mouse state must not name a dead object either.
  if (WorkObj == obj) WorkObj = nullptr;
  if (sentoff == obj) sentoff = nullptr;
}
