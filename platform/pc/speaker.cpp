#include "platform/pc/speaker.h"

namespace pc {

void Speaker::sound(unsigned freq_hz, uint64_t now_us) {
  // The run-time library divides by the frequency; 0 would fault there, so it means silence.
  if (freq_hz == 0) {
    nosound(now_us);
    return;
  }
  if (freq_hz == freq_hz_) return;  // the same square wave goes on
  end_tone(now_us);
  freq_hz_ = freq_hz;
  since_us_ = now_us;
  if (on_change) on_change(freq_hz_);
}

void Speaker::nosound(uint64_t now_us) {
  if (freq_hz_ == 0) return;
  end_tone(now_us);
  freq_hz_ = 0;
  if (on_change) on_change(0);
}

void Speaker::end_tone(uint64_t now_us) {
  if (freq_hz_ == 0 || !on_tone_end) return;
  const uint64_t us = now_us > since_us_ ? now_us - since_us_ : 0;
  on_tone_end(freq_hz_, static_cast<unsigned>((us + 500) / 1000));
}

}  // namespace pc
