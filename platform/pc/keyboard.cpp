/*
 * Hands keys out in arrival order; a full buffer keeps the older ones.
 */
#include "platform/pc/keyboard.h"

namespace pc {

bool Keyboard::push(Key k) {
  if (buffer_.size() >= capacity) return false;
  buffer_.push_back(k);
  return true;
}

Keyboard::Key Keyboard::pop() {
  // front() and pop_front() are undefined on an empty deque.
  if (buffer_.empty()) return {0, 0};
  const Key k = buffer_.front();
  buffer_.pop_front();
  return k;
}

}  // namespace pc
