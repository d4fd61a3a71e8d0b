#pragma once
// Where the editor's sprite library and dialogs get their memory: null when none is left, as
// the DOS heap answered. Tests make allocations fail here to see that a failure changes and
// leaks nothing and that no dialog stays half built.
#include <new>
#include <utility>

namespace editoralloc {

// Whether the next allocation may be made (counts it when a limit is set).
bool MayAllocate();
// The next `n` allocations succeed and every one after them fails; -1 lets all succeed again.
void FailAfter(int n);

template <class T, class... Args>
T* New(Args&&... args) {
  return MayAllocate() ? new (std::nothrow) T(std::forward<Args>(args)...) : nullptr;
}

}  // namespace editoralloc
