#pragma once
// The BIOS keyboard buffer of (scan code, character) pairs, as INT 16h and the console calls
// read it. Extended keys carry character 0.
#include <cstdint>
#include <deque>

namespace pc {

class Keyboard {
 public:
  static constexpr size_t capacity = 15;  // the BIOS buffer's; further keys are lost
  struct Key { uint8_t scan; uint8_t ch; };
  bool push(Key k);
  bool waiting() const { return !buffer_.empty(); }
  Key peek() const { return buffer_.front(); }
  Key pop();

 private:
  std::deque<Key> buffer_;
};

}  // namespace pc
