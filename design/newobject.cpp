// The type of new objects: the type button's cycle and the New Object dialog with its hints.
#include <cstdio>

#include "design/canvas.h"
#include "design/mainscreen.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "toolkit/dialog.h"
#include "toolkit/statics.h"

namespace {

// Sets NewObjType in two ways: SETTYPE steps to the next type on a click, and SELECTNEWOBJECT
// opens a dialog to pick one. SELECTNEWOBJECT handles both the button that opens the dialog and
// the buttons inside it, and Chooser being null or not tells the two apart. A choice sends ACT_OK
// or ACT_CANCEL to the dialog; its controls are freed on ACT_CLOSED.
constexpr WORD kNewObjectDialog = 126;
constexpr WORD kCancelChoice = kTypes + 1;  // the dialog's buttons are 1 .. 5

// The New Object dialog while it is open.
Dialog* Chooser = nullptr;
Button* Choices[kTypes + 1] = {};
int LastHint = -1;

// Also harmless with no dialog open, as deleting null does nothing; the nulls let the next click
// open a new one.
void FreeChooser() {
  for (Button*& b : Choices) {
    delete b;
    b = nullptr;
  }
  delete Chooser;
  Chooser = nullptr;
}
const StaticsReset kResetChooser(StaticsReset::release, FreeChooser);
const StaticsReset kResetHint(StaticsReset::values, [] { LastHint = -1; });

void ShowType(Button* typeButton) {
  typeButton->CSetName(NewObjType == kTypeNone ? kNone : TypeNames[NewObjType]);
  typeButton->CShowObject();
}

void OpenChooser(Object* requester) {
  Chooser = new Dialog(40, 15, 120, 85, nullptr, kNewObjectDialog);
  for (int k = 1; k <= kTypes + 1; ++k) {
    // Rows are 13 apart and 10 high: button 1 spans 19 to 29, button 5 spans 71 to 81, inside the
    // dialog's bottom edge at 85.
    const int top = 19 + 13 * (k - 1);
    Choices[k - 1] =
        new Button(44, top, 116, top + 10, SELECTNEWOBJECT, static_cast<WORD>(k), TypeNames[k - 1]);
    Chooser->CRegObject(Choices[k - 1]);
  }
  ViewMgr::CSendMsg(Chooser, ACT_OPEN, requester, 0, 0);
}

void Hint(Message* msg) {
  const int id = msg->ToObj->ObjID;
  if (id >= 1 && id <= kTypes)
    std::snprintf(buffer, sizeof buffer, "Create a new object of type %s ", TypeNames[id - 1]);
  else if (id == kCancelChoice)
    std::snprintf(buffer, sizeof buffer, "Do not create a new object.");
  else if (id == CTL_NEWOBJECT)
    std::snprintf(buffer, sizeof buffer, "Create a new object.");
  else
    return;
  // Repeated messages over the same control do not print the line again.
  if (id == LastHint) return;
  LastHint = id;
  __PRINTMSG(0, kHintRow, DefColors[kTextColour], DefColors[kBackgroundColour], kHintWidth, buffer);
}

}  // namespace

int16_t SETTYPE(Message* msg) {
  if (!CompletedClick(msg)) return 0;
  // A negative value has no successor, so the cycle starts at kTypeScrObj; the last type, kTypes -
  // 1, wraps to 0.
  NewObjType = static_cast<int16_t>(NewObjType < 0 ? kTypeScrObj : (NewObjType + 1) % kTypes);
  ShowType(static_cast<Button*>(msg->ToObj));
  return 0;
}

int16_t SELECTNEWOBJECT(Message* msg) {
  // Runs for every message, before the switch, because CAction also gives the button its press
  // feedback.
  const bool clicked = CompletedClick(msg);
  switch (msg->actId) {
    case ACT_MOUSE:
    case ACT_LEFT: {
      if (!clicked) break;
      if (!Chooser) {
        OpenChooser(msg->ToObj);
        break;
      }
      auto* typeButton = dynamic_cast<Button*>(mainMgr.CGetObject(CTL_TYPE));
      if (!typeButton) return -1;
      const int id = msg->ToObj->ObjID;
      if (id >= 1 && id <= kTypes) {
        // Button ids start at 1 and types at 0: button 3 selects type 2.
        NewObjType = static_cast<int16_t>(id - 1);
        ViewMgr::CSendMsg(Chooser, ACT_OK, msg->ToObj, 0, 0);
      } else if (id == kCancelChoice) {
        NewObjType = kTypeNone;
        ViewMgr::CSendMsg(Chooser, ACT_CANCEL, msg->ToObj, 0, 0);
      }
      ShowType(typeButton);
      break;
    }
    case ACT_OVER:
      Hint(msg);
      break;
    case ACT_CLOSED:
      if (!Chooser) break;
      // F12 ends only the dialog's loop: the dialog is still drawn and must go first.
      if (!Chooser->EndDialog) Chooser->CRemoveDialog();
      FreeChooser();
      break;
    default:
      break;
  }
  return 0;
}
