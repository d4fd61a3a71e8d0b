#include "editor/commands/tools.h"

#include "editor/commands/painticon.h"

int16_t TOOLSELECT(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t PIXELCOLOR(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t QUITEDITOR(Message* msg) {
  BUTTONFEEDBACK(msg, kLeftButtonOnly);
  return 0;
}
