#pragma once
// Machine time in microseconds since the machine started. In a window it is the real steady
// clock; in the headless host it is virtual and moves only when the program waits (delay,
// retrace) or the script says so, which makes a headless run repeatable.
#include <cstdint>

namespace pc {

class Clock {
 public:
  explicit Clock(bool virtual_time = true);
  bool is_virtual() const { return virtual_; }
  uint64_t now_us() const;
  // Lets time pass until `t`: a virtual clock jumps there, a real one sleeps.
  void wait_until(uint64_t t_us);
  // A real clock sleeps until `t` or until the descriptor has something to read, and says
  // which (true: readable); a virtual one only jumps to `t`.
  bool wait_until(uint64_t t_us, int readable_fd);
  // Virtual clocks only: time moves forward to `t` (never back).
  void advance_to(uint64_t t_us);
  // Time moves forward to `t` at once, as if it had been waited for: a real clock reads that
  // much later from then on (never back).
  void skip_to(uint64_t t_us);

 private:
  bool virtual_;
  uint64_t virtual_now_ = 0;
  int64_t real_origin_ns_ = 0;
};

}  // namespace pc
