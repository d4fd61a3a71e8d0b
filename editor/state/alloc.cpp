#include "editor/state/alloc.h"

namespace editoralloc {
namespace {

int allowed = -1;  // allocations left before they fail; -1 for no limit

}  // namespace

bool MayAllocate() {
  if (allowed < 0) return true;
  if (allowed == 0) return false;
  --allowed;
  return true;
}

void FailAfter(int n) {
  allowed = n;
}

}  // namespace editoralloc
