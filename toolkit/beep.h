#pragma once
// The toolkit's short speaker signals.
#include "platform/pc/dos.h"

inline void Beep(unsigned freq_hz, unsigned ms) {
  dos::sound(freq_hz);
  dos::delay(ms);
  dos::nosound();
}

// A press released away from a button, or a press outside an open dialog.
inline void RefusalBeep() {
  Beep(10000, 5);
}
