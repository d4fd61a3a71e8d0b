#include "editor/commands/animclock.h"

#include "platform/pc/dos.h"
#include "toolkit/timer.h"

namespace {

// The timer's input clock and the BIOS divisor: a tick every 54925.4 us.
constexpr int64_t kTimerHz = 1193182;
constexpr int64_t kTickCounts = 65536;
// At most this many ticks pass between two polls that wait for a tick: with delays too short
// for a tick to fall between two frames, the frames still let a headless script run.
constexpr uint32_t kMaxBusyTicks = 6;

}  // namespace

AnimClock::AnimClock() : lastTicks_(Timer::ticks), pollTicks_(Timer::ticks) {}

int64_t AnimClock::TickUs(uint32_t n) {
  return static_cast<int64_t>(n) * kTickCounts * 1000000 / kTimerHz;
}

void AnimClock::Observe() {
  const WORD now = Timer::ticks;
  ticks_ += static_cast<WORD>(now - lastTicks_);
  lastTicks_ = now;
  const int64_t first = TickUs(ticks_), last = TickUs(ticks_ + 1) - 1;
  if (now_ < first) now_ = first;
  if (now_ > last) now_ = last;
}

void AnimClock::Flipped() {
  now_ += kRefreshUs;
  Observe();
}

bool AnimClock::WaitForTick() {
  const WORD before = Timer::ticks;
  while (Timer::ticks == before) {
    pollTicks_ = Timer::ticks;
    if (dos::kbhit()) return false;
  }
  // The poll that slept woke at the tick: the time is the tick's.
  Observe();
  idleTicks_ = ticks_;
  return true;
}

bool AnimClock::WaitUntil(int64_t due_us) {
  for (;;) {
    Observe();
    const bool tickFirst = TickUs(ticks_ + 1) <= due_us;
    if (!tickFirst && ticks_ - idleTicks_ < kMaxBusyTicks) break;
    if (!WaitForTick()) return false;
  }
  // A tick came since the keyboard was last looked at, so a poll now returns at once.
  if (Timer::ticks != pollTicks_) {
    pollTicks_ = Timer::ticks;
    if (dos::kbhit()) return false;
  }
  if (due_us > now_) {
    const auto ms = static_cast<unsigned>((due_us - now_ + 500) / 1000);
    if (ms > 0) dos::delay(ms);
    now_ += int64_t{ms} * 1000;
    Observe();
  }
  return true;
}
