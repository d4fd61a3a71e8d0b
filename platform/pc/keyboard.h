#pragma once
// The BIOS keyboard buffer of (scan code, character) pairs, as INT 16h and the console calls
// read it. Extended keys carry character 0.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class Keyboard {
 public:
  static constexpr size_t capacity = 15;  // the BIOS buffer's; further keys are lost
  struct Key {
    uint8_t scan;
    uint8_t ch;
  };
  bool push(Key k);  // false when the buffer is full
  bool waiting() const { return !buffer_.empty(); }
  bool full() const { return buffer_.size() >= capacity; }
  size_t size() const { return buffer_.size(); }
  // Both give {0, 0} when nothing is waiting.
  Key peek() const { return buffer_.empty() ? Key{0, 0} : buffer_.front(); }
  Key pop();

 private:
  std::deque<Key> buffer_;
};

}  // namespace pc
