#include "editor/commands/files.h"

#include <cstdio>
#include <cstring>

#include "editor/commands/failure.h"
#include "editor/commands/painticon.h"
#include "editor/commands/wholefile.h"
#include "editor/dialogs/areadialog.h"
#include "editor/dialogs/filedialog.h"
#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprheader.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "toolkit/button.h"
#include "toolkit/fileutil.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

namespace {

constexpr int kMaxSide = 64;

// The operation under way: the slot it works on (-1 none), and a save waiting for its area.
int16_t TargetSlot = -1;
bool SavePending = false;
// The area written last: 1-based place, size in pixels; the area selection changes it in place.
int16_t AreaX = 1, AreaY = 1, AreaW = 32, AreaH = 32;

// A file is read here first, so that a refused one never reaches the slot.
BYTE LoadBuffer[kSpriteBufferSize];

bool ValidSlot(int slot) {
  return slot >= 0 && slot < kSlotCount;
}

void StartSave(Button* button) {
  ViewBox* view = ViewSlot[TargetSlot];
  if (PbmIsEmpty(view->buffer)) return;
  if (AreaW > view->width) AreaW = view->width;
  if (AreaH > view->height) AreaH = view->height;
  // The area selection shows the sprite in a frame of the left grid's whole 128-pixel area.
  EditGrid* grid = GridSlot[0];
  grid->CSetLower(grid->x1() + 128, grid->y1() + 128);
  SavePending =
      SELECTSPRITEAREA(button, ACT_AREA_REQUEST, grid, ViewSlot[0], view->buffer, WorkBitmap[0],
                       &AreaX, &AreaY, &AreaW, &AreaH, kMaxSide, kMaxSide, nullptr);
  if (!SavePending) {
    grid->CFitCells();
    ViewMgr::CSendMsg(grid, ACT_DRAWN, nullptr, 0, 0);
  }
}

// The area selection drew over the left grid and the first view box.
void EndSave() {
  if (SavePending) {
    GridSlot[0]->CFitCells();
    ViewSlot[0]->CShowObject();
    ViewMgr::CSendMsg(GridSlot[0], ACT_DRAWN, nullptr, 0, 0);
  }
  SavePending = false;
  TargetSlot = -1;
}

}  // namespace

void LOADPBM(const char* name, int slot) {
  if (!ValidSlot(slot)) return;
  WORD size = kSpriteBufferSize;
  if (!READFILE(name, size, LoadBuffer) || !PbmIsSlotSprite(LoadBuffer, size)) {
    STATUSFAILURE("Load sprite failed.  Press a key.");
    return;
  }
  ViewBox* view = ViewSlot[slot];
  SprCopyName(view->name, name);
  // Undo brings back the sprite the view box still shows.
  if (view->grid) view->grid->CTakeUndo();
  view->CLoad(LoadBuffer);
}

void SAVEPBM(const char* name, int slot, const BYTE* bitmap, int width, int height) {
  if (!ValidSlot(slot)) return;
  const WORD size = static_cast<WORD>(V_BMPSIZE(width, height));
  if (REPLACEFILE(name, bitmap, size) != size) STATUSFAILURE("Save sprite failed.  Press a key.");
}

int16_t PBMLOADSAVE(Message* msg) {
  auto* button = static_cast<Button*>(msg->ToObj);
  Button::CAction(msg, kAnyButton);
  const bool load = button->CGetID() == kLoadId;
  switch (msg->actId) {
    case ACT_DRAWN:
      PAINTICON(msg);
      break;
    case ACT_FILE_CHOSEN:
      if (!ValidSlot(TargetSlot)) break;
      if (load) {
        LOADPBM(SelectedName, TargetSlot);
        TargetSlot = -1;
      } else {
        StartSave(button);
      }
      break;
    case ACT_AREA_OK:
      if (SavePending) SAVEPBM(SelectedName, TargetSlot, WorkBitmap[0], AreaW, AreaH);
      EndSave();
      break;
    case ACT_AREA_CANCEL:
      EndSave();
      break;
    default:
      break;
  }
  if (!(msg->mouButton & MB_RELEASED)) return 0;
  // Any button clicks: the right one means the right slot, the others the left one.
  const bool right = msg->mouButton == (MB_RELEASED | MB_RIGHT);
  TargetSlot = right ? RightSlot : LeftSlot;
  char name[kSprNameLen + 1] = {};
  std::memcpy(name, ViewSlot[TargetSlot]->name, kSprNameLen);
  std::snprintf(SelectedName, sizeof SelectedName, "%s", name);
  char title[32];
  std::snprintf(title, sizeof title, "%s %s", load ? "Load" : "Save",
                right ? "right Sprite" : "left Sprite");
  FILEDIALOG("*.pbm", button, ACT_FILE_REQUEST, title);
  return 0;
}
