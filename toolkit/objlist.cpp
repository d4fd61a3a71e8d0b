// The toolkit's one list: registration, removal and lookup by identifier.
#include "toolkit/manager.h"

BBOOL ObjList::CRegObject(ListNode* node) {
  if (!node) return 0;
  for (ListNode* at = ObjHead; at; at = at->next)
    if (at == node) return 0;
  node->next = nullptr;
  if (ObjTail)
    ObjTail->next = node;
  else
    ObjHead = node;
  ObjTail = node;
  ++TotalObj;
  return 1;
}

BBOOL ObjList::CUnRegObjByPtr(ListNode* node) {
  return UnRegObj(node);
}

BBOOL ObjList::UnRegObj(ListNode* node) {
  if (!node) return 0;
  if (Current == node) Current = nullptr;
  ListNode* before = nullptr;
  for (ListNode* at = ObjHead; at; before = at, at = at->next) {
    if (at != node) continue;
    if (before)
      before->next = node->next;
    else
      ObjHead = node->next;
    if (ObjTail == node) ObjTail = before;
    --TotalObj;
    // The removed node keeps its own `next`: a caller walking the list can still step on.
    return 1;
  }
  return 0;
}

BBOOL ObjList::CUnRegObjByID(WORD id) {
  Object* found = CGetObject(id);
  return found ? UnRegObj(found) : 0;
}

Object* ObjList::CGetObject(WORD id) const {
  for (ListNode* at = ObjHead; at; at = at->next) {
    auto* obj = dynamic_cast<Object*>(at);
    if (obj && obj->ObjID == id) return obj;
  }
  return nullptr;
}
