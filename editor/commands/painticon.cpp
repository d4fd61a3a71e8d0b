#include "editor/commands/painticon.h"

#include "platform/modex/modex.h"
#include "toolkit/button.h"
#include "toolkit/modex/vidmodex.h"

namespace {

// A main-screen id and the ToolIcons index of its icon (the icon table of the start-up).
constexpr struct {
  WORD id;
  int icon;
} kIcons[] = {{kLoadId, 0},
              {kSaveId, 1},
              {kPencilId, 4},
              {kLineId, 6},
              {kDosShellId, 3},
              {kUndoId, 2},
              {kClearId, 8},
              {kCircleId, 5},
              {kRectangleId, 7},
              {kRotateLeftId, 10},
              {kPixelColorId, 9},
              {kLibPutId, 20},
              {kLibScrollRightId, 18},
              {kRotateRightId, 11},
              {kFlipHId, 12},
              {kFlipVId, 13},
              {kFillId, 14},
              {kResizeId, 15},
              {kLibScrollLeftId, 19},
              {kLibGetId, 21},
              {kAnimateId, 16},
              {kSwapColorsId, 17}};

}  // namespace

const BYTE* IconOfId(WORD id) {
  for (const auto& i : kIcons)
    if (i.id == id) return ToolIcons[i.icon];
  return nullptr;
}

int16_t PAINTICON(Message* msg) {
  if (msg->actId != ACT_DRAWN) return 0;
  auto* target = dynamic_cast<ScrObj*>(msg->ToObj);
  const BYTE* icon = target ? IconOfId(target->CGetID()) : nullptr;
  if (!icon) return 0;
  const int columns = icon[0], rows = icon[1];
  const int x = target->x1() + (target->x2() - target->x1() - 4 * columns + 1) / 2;
  const int y = target->y1() + (target->y2() - target->y1() - rows + 1) / 2;
  // The cursor keeps the pixels under it; an icon drawn under a shown one would be lost.
  VgaMouseHide();
  VgaPutBitmapMasked(x, y, ActivePage, icon);
  return 0;
}

BYTE BUTTONFEEDBACK(Message* msg, BYTE filter) {
  PAINTICON(msg);
  return Button::CAction(msg, filter);
}
