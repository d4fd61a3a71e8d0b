// Designed objects: their creation in a slot and the rubber band of the normal mode.
#include "design/canvas.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "design/mainscreen.h"
#include "design/mouse/mousefun.h"
#include "design/operations.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "toolkit/chkbox.h"
#include "toolkit/statics.h"
#include "toolkit/strbox.h"

namespace {

constexpr int kMinSize = 4;
// The text a new text box shows; the box only reads it.
const char kStrBoxText[] = "strbox";

// The rubber band: the anchor corner, the moving corner and where it was at the last step.
struct Band {
  BBOOL pen = 0;
  BBOOL drawn = 0;  // a rectangle is on the screen; at the first step none is yet
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, oldX2 = 0, oldY2 = 0;
};
Band band;
const StaticsReset kResetBand(StaticsReset::values, [] { band = Band{}; });

void XorBand(int16_t x2, int16_t y2) {
  mouse_hide();
  __XRECTANGLE(band.x1, band.y1, x2, y2, DefColors[kOutlineColour]);
}

void RemoveBand() {
  if (band.drawn) XorBand(band.x2, band.y2);
  band.drawn = 0;
}

int FreeSlot(int slot) {
  if (slot <= 0) {
    for (int i = 0; i < kSlots; ++i)
      if (!ObjSlots[i].ObjPtr) return i;
    return -1;
  }
  if (slot <= kSlots && !ObjSlots[slot - 1].ObjPtr) return slot - 1;
  return -1;
}

ScrObj* NewObject(int16_t x1, int16_t y1, int16_t x2, int16_t y2, WORD id) {
  switch (NewObjType) {
    case kTypeScrObj:
      return new (std::nothrow) ScrObj(x1, y1, x2, y2, NEWOBJECTHANDLER, id);
    case kTypeButton:
      return new (std::nothrow) Button(x1, y1, x2, y2, NEWOBJECTHANDLER, id);
    case kTypeChkBox:
      return new (std::nothrow) CheckBox(x1, y1, x2, y2, id);
    case kTypeStrBox:
      return new (std::nothrow) StrBox(x1, y1, x2, y2, id, kStrBoxText, nullptr);
    default:
      return nullptr;
  }
}

}  // namespace

WORD CreateObject(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int slot, int* made,
                  Placement how) {
  if (made) *made = -1;
  if (NewObjType == kTypeNone) return 0;
  if (how == Placement::kDrawn) {
    if (x1 > x2) swap(&x1, &x2);
    if (y1 > y2) swap(&y1, &y2);
    if (x2 - x1 < kMinSize || y2 - y1 < kMinSize) return 0;
  }
  const int index = FreeSlot(slot);
  if (index < 0) {
    std::printf("Error in CreateObject, bug!.\n");
    return 0;
  }
  const auto id = static_cast<WORD>(CustomBaseID + index);
  ScrObj* obj = NewObject(x1, y1, x2, y2, id);
  if (!obj) return 0;
  if (Operating) obj->CSetHandler(DOOBJOPER);
  editMgr.CRegObject(obj);
  obj->CShowObject();
  // A deleted object leaves its texts in the slot; they are not the new object's.
  ObjSlots[index].CFreeTexts();
  ObjSlots[index].ObjPtr = obj;
  if (made) *made = index;
  return id;
}

int SlotIndex(const Object& obj) {
  return static_cast<int16_t>(obj.CGetID() - CustomBaseID);
}

int16_t TypeOfClass(int code) {
  switch (code) {
    case ID_SCROBJ:
      return kTypeScrObj;
    case ID_BUTTON:
      return kTypeButton;
    case ID_CHECKBOX:
      return kTypeChkBox;
    case ID_STRBOX:
      return kTypeStrBox;
    default:
      return kTypeNone;
  }
}

int16_t EDITOR(Message* msg) {
  if (msg->actId == ACT_LEFT || msg->actId == ACT_KEY) return 0;
  UPDATEMSG(nullptr);
  if (msg->mouButton & MB_PRESSED) {
    int16_t x = objMouseX, y = objMouseY;
    Gridize(&x, kGridStep);
    Gridize(&y, kGridStep);
    if (!band.pen) {
      band = Band{1, 0, x, y, x, y, x, y};
      return 0;
    }
    band.oldX2 = band.x2;
    band.oldY2 = band.y2;
    band.x2 = x;
    band.y2 = y;
    if (band.x2 == band.oldX2 && band.y2 == band.oldY2) return 0;
    std::snprintf(buffer, sizeof buffer, "x1=%d y1=%d x2=%d y2=%d  [%d by %d]", band.x1, band.y1,
                  band.x2, band.y2, std::abs(band.x2 - band.x1), std::abs(band.y2 - band.y1));
    __PRINTMSG(0, kRectRow, DefColors[kTextColour], DefColors[kBackgroundColour], kRectWidth,
               buffer);
    if (band.drawn) XorBand(band.oldX2, band.oldY2);
    XorBand(band.x2, band.y2);
    band.drawn = 1;
    return 0;
  }
  if (!band.pen) return 0;
  band.pen = 0;
  if (msg->mouButton == (MB_RELEASED | MB_LEFT)) {
    RemoveBand();
    CreateObject(band.x1, band.y1, band.x2, band.y2, 0);
  } else if (msg->actId == ACT_ABANDON) {
    RemoveBand();
  }
  // Released with another button: the band stays until the canvas is next redrawn.
  return 0;
}

int16_t NEWOBJECTHANDLER(Message* msg) {
  if (msg->ToObj && msg->ToObj->identify() == ID_BUTTON) Button::CAction(msg, MB_LEFT);
  return 0;
}
