#include "editor/commands/files.h"

#include "editor/commands/painticon.h"

int16_t PBMLOADSAVE(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}
