// The tick counter on INT 08h and the Timer spans read from it.
#include "toolkit/timer.h"

#include <cstdlib>

#include "platform/pc/dos.h"
#include "toolkit/statics.h"

WORD Timer::ticks = 1;
WORD Timer::newDivisor = 1;

namespace {

constexpr int kTimerVector = 0x08;
constexpr uint16_t kPitControl = 0x43, kPitChannel0 = 0x40, kPicCommand = 0x20;
constexpr uint8_t kChannel0SquareWave = 0x36, kEndOfInterrupt = 0x20;

WORD Counter = 0;
int16_t IsrInstalled = 0;
dos::isr_t oldTimerIsr = nullptr;
WORD endTime = 0;

// The vector belongs to the machine, which goes with its program: only the state here is reset.
const StaticsReset kReset(StaticsReset::values, [] {
  Timer::ticks = 1;
  Timer::newDivisor = 1;
  Counter = 0;
  IsrInstalled = 0;
  oldTimerIsr = nullptr;
  endTime = 0;
});

WORD Span(WORD start, WORD now) {
  // Across the wrap the BIOS-era arithmetic counts from 65535, one tick short.
  return start <= now ? static_cast<WORD>(now - start) : static_cast<WORD>(0xFFFF - start + now);
}

// A program that ends with the hook in place would leave INT 08h pointing into it.
void RemoveAtExit() {
  if (IsrInstalled) Timer::CRemoveTimer();
}

}  // namespace

void Timer::stop() {
  endTime = ticks;
  elapsedTime = Span(startTime, endTime);
}

WORD Timer::peekTime() const {
  endTime = ticks;
  return Span(startTime, endTime);
}

void Timer::newTimerIsr() {
  ticks = static_cast<WORD>(ticks + 1);
  // At or past: a divisor lowered while installed must not hold the BIOS clock back until
  // the counter wraps.
  if (++Counter >= newDivisor) {
    Counter = 0;
    // The previous handler acknowledges the interrupt controller itself.
    if (oldTimerIsr) oldTimerIsr();
  } else {
    dos::outportb(kPicCommand, kEndOfInterrupt);
  }
}

void Timer::ChangeSpeed(WORD newDiv, WORD divisor) {
  if (newDiv != 1) {
    // The control word and both divisor bytes must reach the timer together.
    dos::disable();
    dos::outportb(kPitControl, kChannel0SquareWave);
    dos::outportb(kPitChannel0, static_cast<uint8_t>(divisor & 0xFF));
    dos::outportb(kPitChannel0, static_cast<uint8_t>(divisor >> 8));
    dos::enable();
  }
  if (!IsrInstalled) {
    IsrInstalled = 1;
    oldTimerIsr = dos::getvect(kTimerVector);
    dos::setvect(kTimerVector, newTimerIsr);
    static bool exitHookRegistered = false;
    if (!exitHookRegistered) exitHookRegistered = std::atexit(RemoveAtExit) == 0;
  }
  if (newDiv != 0) {
    newDivisor = newDiv;
  } else {
    IsrInstalled = 0;
    dos::setvect(kTimerVector, oldTimerIsr);
  }
}

BOOL Timer::CInstallTimer(WORD newDiv, WORD divisor) {
  ChangeSpeed(newDiv, divisor);
  return 1;
}

void Timer::CRemoveTimer() {
  ChangeSpeed(0, 0xFFFF);
}

BOOL Timer::IsInstalled() {
  return IsrInstalled;
}
