#pragma once
// A stack of object pointers; it owns its nodes, never the objects.
#include "toolkit/object.h"

class ObjStack {
 public:
  ObjStack() = default;
  ObjStack(const ObjStack&) = delete;
  ObjStack& operator=(const ObjStack&) = delete;
  ~ObjStack();

  // Returns the new count; the count stays as it was when no node can be had.
  WORD push(Object* item);
  // The top item, its node freed; null when the stack is empty.
  Object* pop();
  Object* peek() const { return top ? top->item : nullptr; }
  WORD count() const { return count_; }

 private:
  struct Node {
    Object* item;
    Node* next;
  };
  Node* top = nullptr;
  WORD count_ = 0;
};
