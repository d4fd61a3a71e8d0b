// The in-memory sprite library: nodes, the cursor (cur, index and prev move together) and the
// look-ups by index and name.
#include "editor/sprites/sprlist.h"

#include <cstring>

#include "editor/sprites/spralloc.h"
#include "editor/sprites/sprbuf.h"

// Keeps a singly linked list of sprites with a cursor. The links run forward only, so inserting
// before the cursor node or unlinking it needs prev, and code that moves cur must keep index and
// prev in step. The look-ups try the cursor node first, then walk from the head, and move the
// cursor only when asked to and when the node is found. The list owns its nodes and its path, and
// each node owns its bitmap.
SprList PanelLib;

SprNode::~SprNode() {
  delete[] data;
}

SprList::SprList() {
  SetDisplay(9, 3, 323);
}

// The program's lists live until it ends; releasing the nodes here keeps shorter-lived ones,
// and the checkers, from seeing leaks.
SprList::~SprList() {
  DeleteAll();
  delete[] fileName;
}

// Frees nothing, and leaves count at 0 even for a given node: the inserting caller raises it
// afterwards.
void SprList::Reset(SprNode* node) {
  count = 0;
  index = 0;
  prev = nullptr;
  head = tail = cur = node;
}

SprNode* SprList::InsertBefore() {
  if (count != 0 && cur == nullptr) return nullptr;
  SprNode* node = spralloc::Node();
  if (node == nullptr) return nullptr;
  if (count == 0) {
    Reset(node);
  } else if (cur == head) {
    index = 0;
    node->next = head;
    head = node;
  } else if (prev != nullptr) {
    // The new node takes over the cursor's place, so index and prev stay right as they are.
    prev->next = node;
    node->next = cur;
  } else {
    delete node;
    return nullptr;
  }
  ++count;
  cur = node;
  return node;
}

SprNode* SprList::InsertAfter() {
  if (count != 0 && cur == nullptr) return nullptr;
  SprNode* node = spralloc::Node();
  if (node == nullptr) return nullptr;
  if (count == 0) {
    Reset(node);
  } else {
    // The cursor stays where it is; only a first node, through Reset, becomes the cursor.
    node->next = cur->next;
    cur->next = node;
    if (cur == tail) tail = node;
  }
  ++count;
  return node;
}

SprNode* SprList::Append() {
  SprNode* node = spralloc::Node();
  if (node == nullptr) return nullptr;
  if (count == 0) {
    Reset(node);
  } else {
    tail->next = node;
    tail = node;
  }
  ++count;
  return node;
}

int SprList::DeleteCurrent() {
  if (count == 0 || cur == nullptr) return 0;
  --count;
  SprNode* gone = cur;
  if (count == 0) {
    Reset(nullptr);
  } else if (gone == head) {
    // index is already 0 and prev null here, and both hold for the new head too.
    head = gone->next;
    cur = head;
  } else if (gone == tail) {
    prev->next = nullptr;
    tail = prev;
    // gone is unlinked but still cur with the old index, so Seek misses its shortcut and walks.
    // Deleting node 2 of 0 to 2 puts the cursor on 1, with prev on 0.
    Seek(static_cast<int16_t>(index - 1), 1);
  } else {
    prev->next = gone->next;
    // The successor moves up into the freed index: deleting node 1 of 0 to 2 leaves the cursor at
    // 1, on the former node 2.
    IndexOf(gone->next, 1);
  }
  // The animation must not step onto a node that is gone.
  if (playPos == gone) playPos = nullptr;
  delete gone;
  return 1;
}

void SprList::DeleteAll() {
  for (SprNode* node = head; node != nullptr;) {
    SprNode* next = node->next;
    delete node;
    node = next;
  }
  // The path and display parameters survive, so ReadLib can empty the list and fill it again.
  Reset(nullptr);
  playPos = nullptr;
}

int16_t SprList::StoreSprite(const BYTE* data, const char* name) {
  // The copy first: when there is no memory for it, or for the first node, nothing changes.
  const unsigned size = PbmSize(data);
  BYTE* copy = spralloc::Bytes(size);
  if (copy == nullptr) return -1;
  std::memcpy(copy, data, size);
  if (count == 0 && InsertBefore() == nullptr) {
    delete[] copy;
    return -1;
  }
  if (cur == nullptr) {
    index = 0;
    prev = nullptr;
    cur = head;
  }
  // Freed only after the copy is made, so data may be the cursor's own bitmap.
  delete[] cur->data;
  cur->data = copy;
  SprCopyName(cur->name, name);
  return index;
}

SprNode* SprList::Seek(int16_t i, BBOOL setCursor) {
  if (cur != nullptr && index == i) return cur;
  SprNode* before = nullptr;
  SprNode* node = head;
  for (int16_t n = 0; node != nullptr && n != i; ++n) {
    before = node;
    node = node->next;
  }
  // An index past the end or a negative one ends here, with the cursor unmoved.
  if (node == nullptr) return nullptr;
  if (setCursor) {
    index = i;
    prev = before;
    cur = node;
  }
  return node;
}

SprNode* SprList::SeekName(const char* name, BBOOL setCursor) {
  // Among duplicate names the cursor's node wins, even over an earlier one; otherwise the first in
  // the list does.
  if (cur != nullptr && SprNameMatches(cur->name, name)) return cur;
  SprNode* before = nullptr;
  int16_t n = 0;
  for (SprNode* node = head; node != nullptr; before = node, node = node->next, ++n) {
    if (!SprNameMatches(node->name, name)) continue;
    if (setCursor) {
      index = n;
      prev = before;
      cur = node;
    }
    return node;
  }
  return nullptr;
}

int16_t SprList::IndexOf(SprNode* node, BBOOL setCursor) {
  // Testing cur for null keeps a null node from matching an unset cursor; it gets -1 instead.
  if (cur != nullptr && cur == node) return index;
  SprNode* before = nullptr;
  int16_t n = 0;
  for (SprNode* walk = head; walk != nullptr; before = walk, walk = walk->next, ++n) {
    if (walk != node) continue;
    if (setCursor) {
      index = n;
      prev = before;
      cur = walk;
    }
    return n;
  }
  return -1;
}

BYTE* SprList::DataAt(int16_t i) {
  SprNode* node = Seek(i, 0);
  return node ? node->data : nullptr;
}

BYTE* SprList::DataByName(const char* name) {
  SprNode* node = SeekName(name, 0);
  return node ? node->data : nullptr;
}

BYTE* SprList::CurrentData() const {
  return cur ? cur->data : nullptr;
}

void SprList::SetFileName(const char* path) {
  if (path == nullptr) return;
  // Copied before the old one is freed: the path may be the list's own.
  const size_t length = std::strlen(path);
  char* copy = spralloc::Chars(length + 1);
  if (copy != nullptr) std::memcpy(copy, path, length + 1);
  // Without memory for the copy the path becomes null, and ReadLib and WriteLib then return 0.
  delete[] fileName;
  fileName = copy;
}

const BYTE* SlotSprite(const SprNode* node) {
  if (node == nullptr || node->data == nullptr) return nullptr;
  // The length given is the bitmap's own size, so only its columns and rows decide.
  return PbmIsSlotSprite(node->data, PbmSize(node->data)) ? node->data : nullptr;
}

void SprList::SetDisplay(int16_t count_, int16_t step, int16_t firstId) {
  thumbCount = count_;
  thumbStep = step;
  firstThumbId = firstId;
}
