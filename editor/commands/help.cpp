#include "editor/commands/help.h"

#include "editor/commands/helppanel.h"
#include "editor/commands/painticon.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "platform/modex/modex.h"
#include "toolkit/button.h"
#include "toolkit/manager.h"
#include "toolkit/vidinter.h"

void ENDHELPMODE() {
  EditorMode = kNormalMode;
  VgaMouseHide();
  VgaMouseCursor(ArrowCursor, DefColors[kCursorColour] & 0xFF);
  // A grid that showed its tool's shape before the mode began shows it again when the mouse
  // next moves over it.
  ToolCursorShown = 0;
}

int16_t HELPBUTTON(Message* msg) {
  if (Button::CAction(msg, kLeftButtonOnly) != kClickDone) return 0;
  EditorMode = kHelpMode;
  // The shape changes without hiding the cursor first.
  VgaMouseCursor(HelpCursor, DefColors[kCursorColour] & 0xFF);
  return 0;
}

int16_t INFOBUTTON(Message* msg) {
  if (BUTTONFEEDBACK(msg, kLeftButtonOnly) != kClickDone) return 0;
  static_cast<Button*>(msg->ToObj)->CRestoreOutLine();
  VgaMouseHide();
  SHOWHELP("-- Info --", 0, 1);
  return 0;
}

int16_t HELPMODEHANDLER(Message* msg) {
  Object* r = msg->ToObj;
  const bool panelButton = r->CGetID() == kHelpPanelButtonId;
  if (panelButton) Button::CAction(msg, kLeftButtonOnly);
  // Only a release on an object counts; presses, moves and keys reach no control.
  if (!(msg->mouButton & MB_RELEASED)) return 0;
  ENDHELPMODE();
  if (panelButton) {
    if (CurrentMgr) CurrentMgr->CStopLoop();
    return 0;
  }
  if (auto* s = dynamic_cast<ScrObj*>(r)) s->CRestoreOutLine();
  SHOWHELP("-- Help --", r->CGetID(), 0);
  return 0;
}
