// Choosing, arming and applying the object operations, and the canvas's own loop.
#include "design/operations.h"

#include <cstdio>

#include "design/canvas.h"
#include "design/dragging.h"
#include "design/infodialog.h"
#include "design/mainscreen.h"
#include "design/mouse/mousefun.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "design/widgets.h"
#include "toolkit/dialog.h"
#include "toolkit/statics.h"
#include "toolkit/strbox.h"

namespace {

constexpr WORD kOperationsDialog = 126;
constexpr WORD kCancelChoice = kOperations + 1;  // the dialog's buttons are 1 .. 8

// The Operations dialog while it is open.
Dialog* Chooser = nullptr;
Button* Choices[kOperations + 1] = {};

void FreeChooser() {
  for (Button*& b : Choices) {
    delete b;
    b = nullptr;
  }
  delete Chooser;
  Chooser = nullptr;
}
const StaticsReset kResetChooser(StaticsReset::release, FreeChooser);

void OpenChooser(Object* requester) {
  Chooser = new Dialog(180, 15, 296, 128, nullptr, kOperationsDialog);
  for (int k = 1; k <= kOperations + 1; ++k) {
    const int top = 19 + 13 * (k - 1);
    Choices[k - 1] = new Button(184, top, 292, top + 10, SELECTOBJECTOPERATION,
                                static_cast<WORD>(k), OperNames[k - 1]);
    Chooser->CRegObject(Choices[k - 1]);
  }
  ViewMgr::CSendMsg(Chooser, ACT_OPEN, requester, 0, 0);
}

void Choose(Message* msg, Button* operation) {
  const int id = msg->ToObj->ObjID;
  if (id >= 1 && id <= kOperations) {
    OperType = static_cast<int16_t>(id - 1);
    operation->CSetName(OperNames[OperType]);
    ViewMgr::CSendMsg(Chooser, ACT_OK, msg->ToObj, 0, 0);
  } else if (id == kCancelChoice) {
    OperType = kOperNone;
    operation->CSetName(kNone);
    ViewMgr::CSendMsg(Chooser, ACT_CANCEL, msg->ToObj, 0, 0);
  }
  operation->CShowObject();
}

// A copy of the copied object, exactly on top of it, in the first free slot, with its texts.
// Its state is a new object's: an empty caption, the text "strbox", an unchecked box.
void Paste() {
  if (ClipBoard < 0 || ClipBoard >= kSlots || !ObjSlots[ClipBoard].ObjPtr) return;
  const ScrObj& copied = *ObjSlots[ClipBoard].ObjPtr;
  const int16_t type = TypeOfClass(copied.identify());
  if (type == kTypeNone) {
    std::fprintf(stderr, "DoObjOper: unknown type. %d\n", copied.identify());
    return;
  }
  const int16_t chosen = NewObjType;
  NewObjType = type;
  int made = -1;
  // As it stands: a copy keeps a rectangle that a resize or the object info dialog left
  // smaller than a drawing makes, or with its corners reversed.
  CreateObject(static_cast<int16_t>(copied.x1()), static_cast<int16_t>(copied.y1()),
               static_cast<int16_t>(copied.x2()), static_cast<int16_t>(copied.y2()), 0, &made,
               Placement::kDescribed);
  if (made >= 0) {
    ObjSlots[made] = ObjSlots[ClipBoard];
    RedrawCanvas();
    editMgr.CReset();
  }
  NewObjType = chosen;
}

void Arm() {
  for (ObjInfo& slot : ObjSlots)
    if (slot.ObjPtr) slot.ObjPtr->CSetHandler(DOOBJOPER);
  editMgr.CSetHandler(ACTIVATEEDITVIEWMGR);
  Operating = 1;
}

// The canvas no longer shows the object nor refers to it, and the mouse has nothing under it.
void TakeOffCanvas(ScrObj* obj) {
  editMgr.CUnRegObjByPtr(obj);
  ForgetObject(obj);
}

void Delete(int slot) {
  ScrObj* obj = ObjSlots[slot].ObjPtr;
  TakeOffCanvas(obj);
  ObjSlots[slot].ObjPtr = nullptr;
  // The clipboard names a slot: a later object in it is not the one that was copied.
  if (ClipBoard == slot) ClipBoard = -1;
  delete obj;
  RedrawCanvas();
  editMgr.CReset();
}

// The object stays in its slot and in every later save, but is no longer drawn nor reachable.
void Cut(int slot) {
  ScrObj* obj = ObjSlots[slot].ObjPtr;
  // A text box edits while the mouse is over it, and its caret would go on blinking over the
  // canvas. Ending the edit draws the box once more; the redraw below clears it.
  if (auto* box = dynamic_cast<StrBox*>(obj)) EndBoxEdit(box);
  TakeOffCanvas(obj);
  RedrawCanvas();
  editMgr.CReset();
}

}  // namespace

int16_t SELECTOBJECTOPERATION(Message* msg) {
  const bool clicked = CompletedClick(msg);
  switch (msg->actId) {
    case ACT_MOUSE:
    case ACT_LEFT: {
      if (!clicked) break;
      if (!Chooser) {
        OpenChooser(msg->ToObj);
        break;
      }
      auto* operation = dynamic_cast<Button*>(mainMgr.CGetObject(CTL_OPERATION));
      if (!operation) return -1;
      Choose(msg, operation);
      break;
    }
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

int16_t OBJECTOPERATION(Message* msg) {
  const bool clicked = CompletedClick(msg);
  if (msg->actId != ACT_MOUSE && msg->actId != ACT_LEFT) return 0;
  if (!clicked || msg->ToObj->ObjID != CTL_OPERATION) return 0;
  if (OperType == kOperPaste) {
    Paste();
    return 0;
  }
  if (Testing) {
    msg->actId = ACT_TEST_OFF;
    TEST(msg);
  }
  if (Operating)
    RestoreObjs();
  else
    Arm();
  return 0;
}

int16_t ACTIVATEEDITVIEWMGR(Message* msg) {
  if (msg->actId == ACT_OVER) {
    UPDATEMSG(nullptr);
    return 0;
  }
  if (msg->actId != ACT_MOUSE || !(msg->mouButton & MB_PRESSED)) return 0;
  if (!CurrentMgr || !CurrentMgr->CGiveUpControl()) return 0;
  // The canvas's loop takes the held button for a new press on the object under the mouse.
  ViewMgr::CMakeMouseOnNoObject();
  editMgr.CRestoreOutLine();
  editMgr.CDrawOutLine(DefColors[kHighlightColour]);
  editMgr.CMgrLoop();
  mouse_hide();
  editMgr.CDrawOutLine(DefColors[kOutlineColour]);
  return 1;
}

int16_t DOOBJOPER(Message* msg) {
  auto* obj = dynamic_cast<ScrObj*>(msg->ToObj);
  if (!obj) return 0;
  if (msg->mouButton & MB_PRESSED) {
    // Any button pressed on the object starts a move or a resize.
    if (OperType == kOperMove || OperType == kOperResize) {
      msg->actId = ACT_START;
      (OperType == kOperMove ? MOVEOBJ : RESIZEOBJ)(msg);
    }
    return 0;
  }
  if (msg->mouButton != (MB_RELEASED | MB_LEFT)) return 0;
  const int slot = SlotIndex(*obj);
  if (slot < 0) {
    std::fprintf(stderr, "%d index negative DoObjOper.\n", slot);
    return 0;
  }
  if (slot >= kSlots || ObjSlots[slot].ObjPtr != obj) {
    std::fprintf(stderr, "DoObjOper: oops!\n");
    return 0;
  }
  switch (OperType) {
    case kOperDelete:
      Delete(slot);
      break;
    case kOperCut:
      Cut(slot);
      break;
    case kOperCopy:
      ClipBoard = static_cast<int16_t>(slot);
      break;
    case kOperInfo:
      msg->actId = ACT_START;
      OBJECTINFO(msg);
      break;
    default:
      break;
  }
  RestoreObjs();
  return 0;
}

void RestoreObjs() {
  Operating = 0;
  for (ObjInfo& slot : ObjSlots) {
    if (!slot.ObjPtr) continue;
    // Check boxes and text boxes reinstall their own handlers; the others have none.
    if (!slot.ObjPtr->CSetDefaultHand()) slot.ObjPtr->CSetHandler(NEWOBJECTHANDLER);
  }
  DropDrag();
  editMgr.CSetHandler(EDITOR);
  editMgr.CStopLoop();
}
