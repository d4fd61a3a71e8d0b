#pragma once
// Elapsed ticks of the timer interrupt. The hook on INT 08h counts every tick in one 16-bit
// counter and passes the interrupt on to the previous handler, so the BIOS clock keeps running.
// Spans are 16-bit: across the wrap they read one tick short, and 65536 ticks or more cannot be
// told apart.
//
// Every interactive program calls CInstallTimer (1, 0xFFFF) after drawing its main screen and
// CRemoveTimer after its loop; a program that ends while the hook is in place (exit, return
// from main) has it removed on the way out.
#include "platform/pc/types.h"

class Timer {
 public:
  WORD elapsedTime = 0;  // between the last start and the last stop
  WORD startTime = 0;

  static WORD ticks;       // the tick counter, wrapping
  static WORD newDivisor;  // every newDivisor-th tick is passed on

  constexpr explicit Timer(WORD /*unused*/ = 0) {}

  void start() { startTime = ticks; }
  void stop();
  WORD peekTime() const;
  WORD time() const { return elapsedTime; }

  static void ChangeSpeed(WORD newDiv, WORD divisor);
  static BOOL CInstallTimer(WORD newDiv, WORD divisor);
  static void CRemoveTimer();
  static void newTimerIsr();
  static BOOL IsInstalled();
};
