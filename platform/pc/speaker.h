#pragma once
// The PC speaker driven by channel 2 of the interval timer: a square wave of one frequency, or
// silence. Each tone is traced as "tone HZ MS" when it ends, with how long it sounded in machine
// milliseconds.
#include <cstdint>
#include <functional>

namespace pc {

class Speaker {
 public:
  // A new frequency ends the tone before it; the same one keeps it going; 0 is nosound.
  void sound(unsigned freq_hz, uint64_t now_us);
  void nosound(uint64_t now_us);
  unsigned freq_hz() const { return freq_hz_; }
  std::function<void(unsigned freq_hz, unsigned ms)> on_tone_end;  // trace
  std::function<void(unsigned freq_hz)> on_change;                 // host audio

 private:
  void end_tone(uint64_t now_us);
  unsigned freq_hz_ = 0;
  uint64_t since_us_ = 0;
};

}  // namespace pc
