#include "editor/commands/transforms.h"

#include "editor/commands/painticon.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"

int16_t UNDOSPRITE(Message* msg) {
  if (BUTTONFEEDBACK(msg, kAnyButton) != kClickDone) return 0;
  const int side = SIDEOFCLICK(msg);
  if (side < 0) return 0;
  EditGrid* grid = GridSlot[side];
  grid->CUndo();
  if (grid->view) grid->view->CRefresh();
  return 0;
}

int16_t RESIZESPRITE(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t CLEARSPRITE(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}

int16_t ROTATEFLIP(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  return 0;
}
