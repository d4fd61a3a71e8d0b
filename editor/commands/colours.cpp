#include "editor/commands/colours.h"

#include "editor/commands/painticon.h"

int16_t COLORSELECT(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t PALETTEBUTTON(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

void TOGGLETEXTCOLORS() {}
