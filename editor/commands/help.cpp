#include "editor/commands/help.h"

#include "editor/commands/painticon.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "toolkit/button.h"
#include "toolkit/vidinter.h"

namespace {

// Any message that ends a help mode: a mouse button released on an object.
bool IsRelease(const Message* msg) {
  return msg->actId == ACT_MOUSE && (msg->mouButton & MB_RELEASED) != 0;
}

void EndHelpMode() {
  EditorMode = kNormalMode;
  SETCURSORSHAPE(ArrowCursor);
}

}  // namespace

int16_t HELPBUTTON(Message* msg) {
  if (Button::CAction(msg, kLeftButtonOnly) != kClickDone) return 0;
  EditorMode = kHelpMode;
  // The shape changes without hiding the cursor first.
  VgaMouseCursor(HelpCursor, DefColors[kCursorColour] & 0xFF);
  return 0;
}

int16_t INFOBUTTON(Message* msg) {
  BUTTONFEEDBACK(msg, kLeftButtonOnly);
  return 0;
}

int16_t HELPMODEHANDLER(Message* msg) {
  if (IsRelease(msg)) EndHelpMode();
  return 0;
}

int16_t MAKEHELPHANDLER(Message* msg) {
  // Without help authoring the mode only swallows the next message.
  if (!MakeHelp) {
    EditorMode = kNormalMode;
    return 0;
  }
  if (IsRelease(msg)) EndHelpMode();
  return 0;
}
