#include "editor/commands/transforms.h"

#include "editor/commands/painticon.h"
#include "editor/dialogs/areadialog.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "toolkit/button.h"
#include "toolkit/viewmgr.h"

int16_t UNDOSPRITE(Message* msg) {
  if (BUTTONFEEDBACK(msg, kAnyButton) != kClickDone) return 0;
  const int side = SIDEOFCLICK(msg);
  if (side < 0) return 0;
  EditGrid* grid = GridSlot[side];
  grid->CUndo();
  if (grid->view) grid->view->CRefresh();
  return 0;
}

namespace {

// The slot a left or right click works on, or null for any other message.
ViewBox* ClickedSlot(Message* msg);

// The resize under way: the grid whose view box it changes, that box's size fields, and the
// size the dialog proposes (copies, so that a cancel changes nothing).
struct Resize {
  bool pending = false;
  EditGrid* grid = nullptr;
  int16_t* width = nullptr;
  int16_t* height = nullptr;
  int16_t w = 0, h = 0;
} Sizing;

constexpr int kMaxSide = 64;

}  // namespace

int16_t RESIZESPRITE(Message* msg) {
  PAINTICON(msg);
  if (Sizing.pending) {
    // Only the size dialog's answer counts until it comes; presses get no feedback.
    if (msg->actId == ACT_AREA_OK && (Sizing.w != *Sizing.width || Sizing.h != *Sizing.height)) {
      Sizing.grid->CTakeUndo();
      Sizing.grid->view->CResize(Sizing.w, Sizing.h);
      ViewMgr::CSendMsg(Sizing.grid, ACT_DRAWN, nullptr, 0, 0);
    }
    if (msg->actId == ACT_AREA_OK || msg->actId == ACT_AREA_CANCEL) Sizing.pending = false;
    return 0;
  }
  if (Button::CAction(msg, kAnyButton) != kClickDone) return 0;
  const int side = SIDEOFCLICK(msg);
  if (side < 0 || !GridSlot[side]->view) return 0;
  Sizing.grid = GridSlot[side];
  Sizing.width = &Sizing.grid->view->width;
  Sizing.height = &Sizing.grid->view->height;
  Sizing.w = *Sizing.width;
  Sizing.h = *Sizing.height;
  // A dialog that cannot open sends no answer: the button must not wait for one.
  Sizing.pending = SELECTSPRITESIZE(msg->ToObj, ACT_AREA_REQUEST, &Sizing.w, &Sizing.h, kMaxSide,
                                    kMaxSide, "Specify new sprite size.");
  return 0;
}

namespace {

ViewBox* ClickedSlot(Message* msg) {
  if (BUTTONFEEDBACK(msg, kAnyButton) != kClickDone) return nullptr;
  const int side = SIDEOFCLICK(msg);
  if (side < 0) return nullptr;
  return ViewSlot[side == 0 ? LeftSlot : RightSlot];
}

}  // namespace

int16_t CLEARSPRITE(Message* msg) {
  ViewBox* box = ClickedSlot(msg);
  if (!box || box->buffer[0] == 0) return 0;  // an empty slot keeps its undo snapshot
  if (box->grid) box->grid->CTakeUndo();
  box->buffer[0] = 0;
  box->CRefresh();
  return 0;
}

int16_t ROTATEFLIP(Message* msg) {
  ViewBox* box = ClickedSlot(msg);
  if (!box) return 0;
  switch (msg->ToObj->ObjID) {
    case kRotateLeftId:
      box->CRotateLeft();
      break;
    case kRotateRightId:
      box->CRotateRight();
      break;
    case kFlipHId:
      box->CFlipH();
      break;
    case kFlipVId:
      box->CFlipV();
      break;
    default:
      break;
  }
  return 0;
}
