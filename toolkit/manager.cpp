// Callback lists and the manager loop.
#include "toolkit/manager.h"

#include <new>

#include "toolkit/statics.h"

InterCsList ObjMgr::InterCList;
ObjMgr* CurrentMgr = nullptr;
// The head's own function is looked up, so the node found first is the head itself and the list
// shrinks by one with each call until it is empty.
static const StaticsReset kResetCallbacks(StaticsReset::release, [] {
  while (ObjMgr::InterCList.ObjHead)
    ObjMgr::InterCList.CRemoveInt(static_cast<InterCs*>(ObjMgr::InterCList.ObjHead)->InterC);
});
static const StaticsReset kResetManager(StaticsReset::values, [] { CurrentMgr = nullptr; });

BBOOL InterCsList::CAddInt(INTC callback, Object* argument) {
  auto* node = new (std::nothrow) InterCs(callback, argument);
  if (!node) return 0;
  const BBOOL added = CRegObject(node);
  if (!added) delete node;
  return added;
}

BBOOL InterCsList::CRemoveInt(INTC callback) {
  for (ListNode* at = ObjHead; at; at = at->next) {
    auto* node = static_cast<InterCs*>(at);
    if (node->InterC != callback) continue;
    UnRegObj(node);
    delete node;
    return 1;
  }
  return 0;
}

ObjMgr::~ObjMgr() {
  while (PrivateInterCList.ObjHead) {
    auto* node = static_cast<InterCs*>(PrivateInterCList.ObjHead);
    PrivateInterCList.UnRegObj(node);
    delete node;
  }
}

ObjMgr& ObjMgr::operator=(const ObjMgr& other) {
  if (this == &other) return *this;
  stop = other.stop;
  ObjList::operator=(other);
  return *this;
}

BBOOL ObjMgr::CRegInt(INTC callback, Object* argument, BBOOL privately) {
  return (privately ? PrivateInterCList : InterCList).CAddInt(callback, argument);
}

BBOOL ObjMgr::CUnRegInt(INTC callback, BBOOL privately) {
  return (privately ? PrivateInterCList : InterCList).CRemoveInt(callback);
}

static void StopRunningLoop() {
  // Through the running manager's own operation: a dialog turns it into a cancel.
  if (CurrentMgr) CurrentMgr->CStopLoop();
}

BBOOL ObjMgr::CallIntCs(InterCsList* list) {
  ListNode* at = list->ObjHead;
  while (at) {
    // Read before the call, because an answer of -1 or -2 may free this node. It follows that a
    // node appended by the last callback in the list waits for the next pass.
    ListNode* following = at->next;
    auto* node = static_cast<InterCs*>(at);
    const INTC callback = node->InterC;
    const int16_t result = callback(node->ObjIntCPtr);
    if (result == INTC_REMOVE) {
      // The lookup is by function, so with a repeated registration the first node goes, which may
      // not be the one that answered.
      list->CRemoveInt(callback);
    } else if (result == INTC_REMOVE_STOP) {
      list->CRemoveInt(callback);
      StopRunningLoop();
    } else if (result == INTC_STOP) {
      StopRunningLoop();
      return 0;
    }
    at = following;
  }
  return 1;
}

int ObjMgr::CMgrLoop() {
  stop = 0;
  ObjMgr* outer = CurrentMgr;
  CurrentMgr = this;
  // The flag is tested at the top alone, so ObjHandler still runs in the pass in which a callback
  // stops the loop. After -100 from a global callback the private ones are skipped for that pass.
  while (!stop) {
    if (CallIntCs(&InterCList)) CallIntCs(&PrivateInterCList);
    ObjHandler();
  }
  CurrentMgr = outer;
  return 0;
}
