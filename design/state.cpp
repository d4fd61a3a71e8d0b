// The program-wide state, constructed before dos_main in this order and destroyed after it in
// the reverse order. Designed objects are not freed at the end.
#include "design/state.h"

#include "design/canvas.h"

const char* const TypeNames[kTypes + 1] = {"ScrObj", "Button", "ChkBox", "StrBox", "Cancel"};
const char kNone[] = "None";
const char kOn[] = "On";
const char kOff[] = "Off";

ViewMgr mainMgr;
ViewMgr editMgr(0, kCanvasTop, Canvas_X, Canvas_Y + kCanvasTop, nullptr, EDITOR, CTL_CANVAS, 1);
ObjInfo ObjSlots[kSlots];

int16_t NewObjType = kTypeNone;
int16_t OperType = -1;
int16_t Operating = 0;
int16_t Testing = 0;
int16_t ClipBoard = -1;
int16_t CustomBaseID = 300;
BYTE ShowGrid = 1;
CheckBox* SnapToGrid = nullptr;
char buffer[256];
