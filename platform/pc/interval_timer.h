#pragma once
// The programmable interval timer's channel 0, the interrupt controller's end-of-interrupt port
// and the interrupt vector table. Channel 0 counts 1193182 Hz down from its divisor (65536 by
// default, about 18.2 ticks a second); each tick raises INT 08h. The BIOS's own INT 08h handler
// counts the tick at 0040:006C and acknowledges it.
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

using isr_t = void (*)();

class IntervalTimer {
 public:
  static constexpr uint32_t input_hz = 1193182;
  IntervalTimer();

  // Vector table: at least 08h (timer), 1Bh and 23h (Ctrl-Break). Every vector starts at a
  // handler that returns at once (unhooked()), except 08h, which the machine points at the BIOS.
  static isr_t unhooked();
  isr_t vector(int n) const { return vectors_[n & 0xFF]; }
  void set_vector(int n, isr_t isr) { vectors_[n & 0xFF] = isr; }

  // Ports 40h (channel 0 data), 43h (control word), 20h (end of interrupt). Every write to
  // 40h-43h is recorded for tests, the ends of interrupt are counted. A new divisor paces the
  // ticks after the next one.
  struct PortWrite {
    uint16_t port;
    uint8_t value;
  };
  void port_write(uint16_t port, uint8_t value);
  const std::vector<PortWrite>& port_writes() const { return port_writes_; }
  void clear_port_writes() { port_writes_.clear(); }

  uint32_t divisor() const { return divisor_; }  // 1..65536
  uint64_t period_us() const;
  uint64_t next_tick_us() const { return next_tick_us_; }
  // When the tick `k` after the next one falls due at the current divisor (0: the next).
  uint64_t tick_time_us(unsigned k) const;
  // Moves to the following tick; the machine calls the INT 08h vector for each. Tick times
  // are kept in exact counts of the input clock so that 18.2 Hz does not drift.
  void tick_done();
  void restart(uint64_t now_us);
  uint32_t eoi_count() const { return eoi_count_; }
  uint32_t bios_ticks = 0;  // 0040:006C

 private:
  std::array<isr_t, 256> vectors_{};
  std::vector<PortWrite> port_writes_;
  uint32_t divisor_ = 65536;
  uint8_t control_ = 0x36;
  int byte_phase_ = 0;
  uint16_t latch_ = 0;
  uint64_t next_tick_us_ = 0;
  uint64_t next_tick_scaled_ = 0;  // microseconds x input_hz
  uint32_t eoi_count_ = 0;
  void set_next(uint64_t scaled);
};

}  // namespace pc
