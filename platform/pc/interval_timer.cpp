#include "platform/pc/interval_timer.h"

namespace pc {

namespace {
void iret() {}  // what an unhooked vector does: return at once
}  // namespace

IntervalTimer::IntervalTimer() {
  vectors_.fill(&iret);
}

isr_t IntervalTimer::unhooked() {
  return &iret;
}

void IntervalTimer::port_write(uint16_t port, uint8_t value) {
  if (port == 0x20) {
    // OCW2 with the EOI bit (non-specific 20h or specific 6xh); OCW3 and ICW1 are not EOIs.
    // Counted, not kept: a record of one a tick would grow for as long as the program runs.
    if ((value & 0x20) && (value & 0x18) == 0) ++eoi_count_;
    return;
  }
  if (port < 0x40 || port > 0x43) return;
  port_writes_.push_back({port, value});
  if (port == 0x43) {
    if ((value >> 6) == 0) {  // channel 0; a latch command (access 0) changes no mode
      if ((value & 0x30) != 0) control_ = value;
      byte_phase_ = 0;
    }
    return;
  }
  if (port != 0x40) return;  // channels 1 and 2 drive nothing here
  const int access = (control_ >> 4) & 3;
  bool complete = true;
  if (access == 1) {
    latch_ = value;
  } else if (access == 2) {
    latch_ = static_cast<uint16_t>(value << 8);
  } else {
    if (byte_phase_ == 0) {
      latch_ = (latch_ & 0xFF00) | value;
      complete = false;
    } else {
      latch_ = static_cast<uint16_t>((latch_ & 0x00FF) | (value << 8));
    }
    byte_phase_ ^= 1;
  }
  if (complete) divisor_ = latch_ == 0 ? 65536 : latch_;
}

uint64_t IntervalTimer::period_us() const {
  return (uint64_t{divisor_} * 1000000 + input_hz / 2) / input_hz;
}

void IntervalTimer::set_next(uint64_t scaled) {
  next_tick_scaled_ = scaled;
  next_tick_us_ = (scaled + input_hz - 1) / input_hz;  // never early
}

uint64_t IntervalTimer::tick_time_us(unsigned k) const {
  return (next_tick_scaled_ + uint64_t{k} * divisor_ * 1000000 + input_hz - 1) / input_hz;
}

void IntervalTimer::tick_done() {
  set_next(next_tick_scaled_ + uint64_t{divisor_} * 1000000);
}

void IntervalTimer::restart(uint64_t now_us) {
  set_next(now_us * input_hz + uint64_t{divisor_} * 1000000);
}

}  // namespace pc
