#include "editor/commands/library.h"

#include "editor/commands/painticon.h"

int16_t THUMBNAILHANDLER(Message* /*msg*/) {
  return 0;
}

int16_t PANELGAP(Message* /*msg*/) {
  return 0;
}

int16_t LIBPUTGET(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t LIBSCROLL(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t LIBDELETE(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t LIBINSERT(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t LIBLOADSAVE(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}
