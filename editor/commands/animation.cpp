#include "editor/commands/animation.h"

#include "editor/commands/painticon.h"

int16_t ANIMATE(Message* msg) {
  BUTTONFEEDBACK(msg, kLeftButtonOnly);
  return 0;
}
