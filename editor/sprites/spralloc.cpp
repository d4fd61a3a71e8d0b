/*
 * Asks MayAllocate before each byte or character allocation; the nothrow form makes exhausted
 * memory a null result instead of an exception.
 */
#include "editor/sprites/spralloc.h"

#include <new>

#include "editor/sprites/sprlist.h"
#include "editor/state/alloc.h"

namespace spralloc {

BYTE* Bytes(size_t n) {
  return editoralloc::MayAllocate() ? new (std::nothrow) BYTE[n] : nullptr;
}

char* Chars(size_t n) {
  return editoralloc::MayAllocate() ? new (std::nothrow) char[n] : nullptr;
}

SprNode* Node() {
  return editoralloc::New<SprNode>();
}

void FailAfter(int n) {
  editoralloc::FailAfter(n);
}

}  // namespace spralloc
