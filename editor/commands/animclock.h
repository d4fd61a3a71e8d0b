#pragma once
// The animation's clock: the time to the microsecond, and a wait until a time that answers
// keys and leaves the processor alone.
//
// A program has two ways to wait. A key poll that finds nothing lets the machine sleep until the
// next timer tick or an input: the idle wait of the whole editor, and where a headless run takes
// its next script step. delay() sleeps for the milliseconds asked but looks at no key. Neither
// alone paces frames to the millisecond and still answers a key, so the clock uses the first
// for every tick period that fits before the time it waits for and the second for the rest.
// It counts time from the timer's ticks, whose period it knows (65536 counts of the 1193182 Hz
// timer, the BIOS rate), adds its own delays, and takes a page flip, which waits for the next
// vertical retrace, as up to one refresh of the screen.
//
//   AnimClock clock;                    // counts from the last tick that came
//   ... draw, VgaPageFlip(0, 0);
//   clock.Flipped();
//   while (!clock.WaitUntil(due_us)) {  // false: a key is waiting
//     ... read and handle it ...
//   }
#include <cstdint>

#include "platform/pc/types.h"

class AnimClock {
 public:
  // The picture changes only at a vertical retrace: 60 times a second in the 320 x 240 mode.
  static constexpr int64_t kRefreshUs = 16667;

  AnimClock();

  // Microseconds since the tick that came last before the clock was made. Between two ticks it
  // is the latest time that the waits since the earlier one can have reached.
  int64_t Now() const { return now_; }
  // The picture was flipped: the flip waited for a retrace.
  void Flipped();
  // Waits until `due_us`, or returns false as soon as a key is waiting (the key stays in the
  // buffer). Every key poll either finds the machine just past a tick or waits for the next
  // one, so in a window no poll sleeps past `due_us`; and a poll that waits for a tick comes
  // at least every few ticks, so that a headless script always gets its turn.
  bool WaitUntil(int64_t due_us);

 private:
  void Observe();      // counts the ticks that came and keeps Now() between them
  bool WaitForTick();  // false when a key is waiting
  static int64_t TickUs(uint32_t n);

  WORD lastTicks_;          // Timer::ticks at the last look
  WORD pollTicks_;          // Timer::ticks at the last key poll
  uint32_t ticks_ = 0;      // ticks since the clock was made
  uint32_t idleTicks_ = 0;  // ticks_ when a poll last waited for a tick
  int64_t now_ = 0;
};
