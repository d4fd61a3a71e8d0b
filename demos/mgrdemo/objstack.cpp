/*
 * A linked list with the newest node at its head, so push and pop never walk it.
 */
#include "demos/mgrdemo/objstack.h"

#include <new>

ObjStack::~ObjStack() {
  while (top) pop();
}

WORD ObjStack::push(Object* item) {
  Node* node = new (std::nothrow) Node{item, top};
  if (!node) return count_;
  top = node;
  return ++count_;
}

Object* ObjStack::pop() {
  if (!top) return nullptr;
  Node* node = top;
  top = node->next;
  --count_;
  // Read before the node is freed.
  Object* item = node->item;
  delete node;
  return item;
}
