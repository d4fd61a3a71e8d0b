#pragma once
// The run-time library's console side of the keyboard: getch's second half of an extended key,
// and, in text mode, standard input as a second source of keys so that a prompt on the terminal
// (or a pipe in a test) is answered the way the BIOS buffer would be.
#include <cstdint>

#include "platform/pc/keyboard.h"

namespace pc {

class Machine;

class Console {
 public:
  // The scan code that getch gives after the 0 of an extended key; -1 when none.
  int pending_scan = -1;
  // Moves one byte of standard input into the buffer when it is empty and a byte is ready,
  // without waiting. '\n' reads as Enter (13). True when a key is now waiting.
  bool poll_stdin(Keyboard& keyboard);

 private:
  bool stdin_done_ = false;  // end of file or an error: never looked at again
};

// A key is waiting in the BIOS buffer (in text mode after a look at standard input).
bool key_waiting(Machine& m);

}  // namespace pc
