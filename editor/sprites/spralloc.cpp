#include "editor/sprites/spralloc.h"

#include <new>

#include "editor/sprites/sprlist.h"

namespace spralloc {
namespace {

int allowed = -1;  // allocations left before they fail; -1 for no limit

bool may_allocate() {
  if (allowed < 0) return true;
  if (allowed == 0) return false;
  --allowed;
  return true;
}

}  // namespace

BYTE* Bytes(size_t n) {
  return may_allocate() ? new (std::nothrow) BYTE[n] : nullptr;
}

char* Chars(size_t n) {
  return may_allocate() ? new (std::nothrow) char[n] : nullptr;
}

SprNode* Node() {
  return may_allocate() ? new (std::nothrow) SprNode : nullptr;
}

void FailAfter(int n) {
  allowed = n;
}

}  // namespace spralloc
