#pragma once
// Object lists, per-loop callbacks and the manager loop.
//
// An ObjList links ListNodes through their own `next` (so a node is in one list at a time) and
// never creates or deletes them; callback lists are the exception and own their InterCs nodes.
// ObjMgr::CMgrLoop runs, pass after pass, the global callbacks, the manager's own ones and then
// its ObjHandler; loops nest (a dialog runs one inside a handler) and CurrentMgr names the
// innermost.
#include "toolkit/classes.h"
#include "toolkit/object.h"

class ObjList {
 public:
  WORD TotalObj = 0;
  ListNode* ObjHead = nullptr;
  ListNode* ObjTail = nullptr;
  ListNode* Current = nullptr;  // singled out by the list's user; cleared when it is removed

  // The node's own `next` is not touched.
  constexpr explicit ObjList(ListNode* first = nullptr)
      : TotalObj(first ? 1 : 0), ObjHead(first), ObjTail(first), Current(first) {}
  ObjList(const ObjList&) = default;

  // 0 when the node is null or already in the list.
  virtual BBOOL CRegObject(ListNode* node);
  virtual BBOOL CUnRegObjByPtr(ListNode* node);
  // Leaves the nodes alone.
  virtual ~ObjList() = default;

  BBOOL UnRegObj(ListNode* node);
  BBOOL CUnRegObjByID(WORD id);
  // The first Object from the head with that identifier, or null.
  Object* CGetObject(WORD id) const;
  // Both lists then refer to the same chain.
  ObjList& operator=(const ObjList& other) = default;
};

class MgrObjList : public ObjList {
 public:
  using ObjList::ObjList;
};

class InterCs final : public ListNode {
 public:
  INTC InterC;
  Object* ObjIntCPtr;
  InterCs(INTC callback, Object* argument) : InterC(callback), ObjIntCPtr(argument) {}
};

class InterCsList : public ObjList {
 public:
  constexpr InterCsList() = default;
  // Each registration is a node of its own, also for a function already registered.
  BBOOL CAddInt(INTC callback, Object* argument);
  // Removes and frees the first node with that function.
  BBOOL CRemoveInt(INTC callback);
};

class ObjMgr : public MgrObjList {
 public:
  BBOOL stop = 0;
  InterCsList PrivateInterCList;

  // Callbacks that run in every manager's loop.
  static InterCsList InterCList;

  explicit ObjMgr(ListNode* first = nullptr) : MgrObjList(first) {}
  ObjMgr(const ObjMgr&) = delete;
  // Frees the private callback nodes; the objects of the list are not touched.
  ~ObjMgr() override;

  virtual void ObjHandler() {}
  virtual int CMgrLoop();
  virtual BBOOL CGiveUpControl() { return 1; }
  virtual void CStopLoop() { stop = 1; }

  BBOOL CRegInt(INTC callback, Object* argument, BBOOL privately);
  BBOOL CUnRegInt(INTC callback, BBOOL privately);
  // One pass over the list: 1 normally, 0 when a callback answered -100.
  BBOOL CallIntCs(InterCsList* list);
  // Copies `stop` and the list, not the private callbacks.
  ObjMgr& operator=(const ObjMgr& other);
};

// The manager whose loop runs innermost, or null outside every loop.
extern ObjMgr* CurrentMgr;

// The INTC results.
enum : int16_t { INTC_STAY = 0, INTC_REMOVE = -1, INTC_REMOVE_STOP = -2, INTC_STOP = -100 };
