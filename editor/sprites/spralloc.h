#pragma once
// Where the sprite library gets its memory: its nodes and its sprite copies, null when none is
// left. Tests make allocations fail here to see that a failure changes and leaks nothing.
#include <cstddef>

#include "platform/pc/types.h"

class SprNode;

namespace spralloc {

BYTE* Bytes(size_t n);  // freed with delete[]
char* Chars(size_t n);  // freed with delete[]
SprNode* Node();        // an empty node, freed with delete

// The next `n` allocations succeed and every one after them fails; -1 lets all succeed again.
void FailAfter(int n);

}  // namespace spralloc
