// The button handlers of the main screen and the help-mode handlers.
#include "editor/commands.h"

#include "editor/mainscreen.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "toolkit/button.h"

namespace {

// A completed left (0x81) or right (0x82) click: which grid it means, or -1.
int SideOfClick(const Message* msg) {
  if (msg->mouButton == (MB_RELEASED | MB_LEFT)) return 0;
  if (msg->mouButton == (MB_RELEASED | MB_RIGHT)) return 1;
  return -1;
}

int16_t Feedback(Message* msg, BYTE chkBtn) {
  PAINTICON(msg);
  Button::CAction(msg, chkBtn);
  return 0;
}

// Any message that ends a help mode: a mouse button released on an object.
bool IsRelease(const Message* msg) {
  return msg->actId == ACT_MOUSE && (msg->mouButton & MB_RELEASED) != 0;
}

void EndHelpMode() {
  EditorMode = 0;
  SETCURSORSHAPE(ArrowCursor);
}

}  // namespace

int16_t UNDOSPRITE(Message* msg) {
  PAINTICON(msg);
  if (Button::CAction(msg, 0) != 0x80) return 0;
  const int side = SideOfClick(msg);
  if (side < 0) return 0;
  EditGrid* grid = GridSlot[side];
  grid->CUndo();
  if (grid->view) grid->view->CRefresh();
  return 0;
}

int16_t COLORSELECT(Message* msg) {
  return Feedback(msg, 0);
}
int16_t PALETTEBUTTON(Message* msg) {
  return Feedback(msg, 0);
}
int16_t PBMLOADSAVE(Message* msg) {
  return Feedback(msg, 0);
}
int16_t TOOLSELECT(Message* msg) {
  return Feedback(msg, 0);
}
int16_t CLEARSPRITE(Message* msg) {
  return Feedback(msg, 0);
}
int16_t ROTATEFLIP(Message* msg) {
  return Feedback(msg, 0);
}
int16_t PIXELCOLOR(Message* msg) {
  return Feedback(msg, 0);
}
int16_t RESIZESPRITE(Message* msg) {
  return Feedback(msg, 0);
}
int16_t ANIMATE(Message* msg) {
  return Feedback(msg, 1);
}
int16_t INFOBUTTON(Message* msg) {
  return Feedback(msg, 1);
}
int16_t QUITEDITOR(Message* msg) {
  return Feedback(msg, 1);
}
int16_t LIBPUTGET(Message* msg) {
  return Feedback(msg, 0);
}
int16_t LIBSCROLL(Message* msg) {
  return Feedback(msg, 0);
}
int16_t LIBDELETE(Message* msg) {
  return Feedback(msg, 0);
}
int16_t LIBINSERT(Message* msg) {
  return Feedback(msg, 0);
}
int16_t LIBLOADSAVE(Message* msg) {
  return Feedback(msg, 0);
}

// The thumbnails and the gap under them are plain places until the panel shows the library.
int16_t THUMBNAILHANDLER(Message* /*msg*/) {
  return 0;
}
int16_t PANELGAP(Message* /*msg*/) {
  return 0;
}

void TOGGLETEXTCOLORS() {}

int16_t HELPMODEHANDLER(Message* msg) {
  if (IsRelease(msg)) EndHelpMode();
  return 0;
}

int16_t MAKEHELPHANDLER(Message* msg) {
  // Without help authoring the mode only swallows the next message.
  if (!MakeHelp) {
    EditorMode = 0;
    return 0;
  }
  if (IsRelease(msg)) EndHelpMode();
  return 0;
}
