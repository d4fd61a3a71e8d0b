// The program-wide state, constructed before dos_main in this order and destroyed after it in
// the reverse order. Designed objects are not freed at the end.
#include "design/state.h"

#include "design/canvas.h"
#include "toolkit/statics.h"

const char* const TypeNames[kTypes + 1] = {"ScrObj", "Button", "ChkBox", "StrBox", "Cancel"};
const char* const OperNames[kOperations + 1] = {"Move Object", "Resize Object", "Delete Object",
                                                "Cut Object",  "Copy Object",   "Paste Object",
                                                "Object Info", "Cancel"};
const char kNone[] = "None";
const char kOn[] = "On";
const char kOff[] = "Off";

ViewMgr mainMgr;
ViewMgr editMgr(0, kCanvasTop, Canvas_X, Canvas_Y + kCanvasTop, nullptr, EDITOR, CTL_CANVAS, 1);
ObjInfo ObjSlots[kSlots];

int16_t NewObjType = kTypeNone;
int16_t OperType = kOperNone;
int16_t Operating = 0;
int16_t Testing = 0;
int16_t ClipBoard = -1;
int16_t CustomBaseID = 300;
BYTE ShowGrid = 1;
CheckBox* SnapToGrid = nullptr;
char buffer[256];

namespace {

// Tests run one program after another: the screen's controls, the designed objects and their
// texts go, and the modes come back as at start.
void FreeObjects(ViewMgr& manager) {
  while (ListNode* node = manager.ObjHead) {
    manager.UnRegObj(node);
    if (node != &editMgr) delete dynamic_cast<Object*>(node);
  }
}
const StaticsReset kResetObjects(StaticsReset::release, [] {
  for (ObjInfo& slot : ObjSlots) {
    editMgr.UnRegObj(slot.ObjPtr);
    delete slot.ObjPtr;
    slot.ObjPtr = nullptr;
    slot.CFreeTexts();
  }
  FreeObjects(editMgr);
  FreeObjects(mainMgr);
  SnapToGrid = nullptr;
});
const StaticsReset kResetModes(StaticsReset::values, [] {
  NewObjType = kTypeNone;
  OperType = kOperNone;
  Operating = 0;
  Testing = 0;
  ClipBoard = -1;
  CustomBaseID = 300;
  ShowGrid = 1;
  editMgr.CSetHandler(EDITOR);
  mainMgr.stop = editMgr.stop = 0;
});

}  // namespace
