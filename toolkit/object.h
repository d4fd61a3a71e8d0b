#pragma once
// The roots of the class tree and the message record.
//
// Everything a toolkit list holds is a ListNode; everything that receives messages is an Object
// with an identifier and a handler; everything with a place on the screen is a ScrObj with an
// inclusive rectangle. A Message carries one event to the handler of one object; messages come
// from a pool of 100 records and from the heap only while all 100 are in use.
//
// Ownership: the program owns its objects, lists only link them through `next`. Destroying an
// object takes the messages still queued to it off the queue, so that none reaches freed memory.
#include <cstddef>
#include <cstdint>

#include "toolkit/classes.h"
#include "toolkit/macros.h"

class ListNode {
 public:
  ListNode* next = nullptr;

  ListNode() = default;
  virtual int identify() const { return ID_LISTNODE; }

 protected:
  // Lists never delete through a ListNode: each class frees its own nodes.
  ~ListNode() = default;
  ListNode(const ListNode&) = default;
  ListNode& operator=(const ListNode&) = default;
};

class Object : public ListNode {
 public:
  WORD ObjID = 0;
  OBJH sHandler = nullptr;

  explicit Object(OBJH handler = nullptr, WORD id = 0) : ObjID(id), sHandler(handler) {}
  // A copy is not linked anywhere.
  Object(const Object& other) : ListNode(), ObjID(other.ObjID), sHandler(other.sHandler) {}

  int identify() const override { return ID_OBJECT; }
  virtual ~Object();
  virtual BOOL CSetDefaultHand() { return 0; }
  virtual void CCallHandler(Message* msg);

  WORD CGetID() const { return ObjID; }
  void CSetID(WORD id) { ObjID = id; }
  void CSetHandler(OBJH handler) { sHandler = handler; }
  // Copies the identifier and the handler, never the link.
  Object& operator=(const Object& other);
};

class ScrObj : public Object {
 public:
  int16_t sX1 = 0, sY1 = 0, sX2 = 0, sY2 = 0;

  // The one object whose outline is drawn highlighted, or null.
  static ScrObj* HighLite;

  ScrObj() = default;
  ScrObj(int x1, int y1, int x2, int y2, OBJH handler = nullptr, WORD id = 0);
  ScrObj(const ScrObj& other) = default;

  int identify() const override { return ID_SCROBJ; }
  ~ScrObj() override;
  virtual int x1() const { return sX1; }
  virtual int y1() const { return sY1; }
  virtual int x2() const { return sX2; }
  virtual int y2() const { return sY2; }
  virtual void CShowObject();
  virtual int CRestoreOutLine();
  virtual int CHighLiteOutLine();
  virtual void CClrContext(int colour);
  virtual void CDrawOutLine(int colour);
  virtual void CSetUpper(int x, int y);
  virtual void CSetLower(int x, int y);
  virtual BOOL CMouseOnMe();
  virtual BOOL CMouseInMe();

  // CShowObject on this object and on every one after it along `next`.
  void CLinkShowObject();
  // Copies the corners, then the Object part.
  ScrObj& operator=(const ScrObj& other);
};

// The screen object behind a list node, or null when the node is none.
inline ScrObj* AsScrObj(ListNode* node) {
  return dynamic_cast<ScrObj*>(node);
}

class Message {
 public:
  BYTE mouButton = 0;
  Object* Caller = nullptr;
  Object* ToObj = nullptr;
  int16_t actId = 0;
  int16_t keyDown = 0;
  Message* next = nullptr;
  BBOOL isCacheItem = 0;

  static constexpr int kPoolSize = 100;
  static Message* CachePool;         // the pool block, allocated before main, never freed
  static WORD Index;                 // pool records handed out so far; never goes down
  static Message* Cache[kPoolSize];  // freed pool records, the latest on top
  static WORD nCache;
  static BBOOL cacheOn;  // where the latest allocation came from: 1 pool, 0 heap

  Message(Object* to, int act, Object* caller, BYTE buttons, int key);

  // Null when neither the pool nor the heap has a record left.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p) noexcept;
};
