// The grid's side of a drawing gesture: tracking the mouse, plotting pixel and cell, the keys,
// the cursor shapes and the handler.
#include <cstdio>

#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

int16_t FillShapes = 0;
BBOOL ToolCursorShown = 0;
BBOOL MouseSlow = 0;

namespace {

struct ToolCursor {
  WORD tool;
  int filled;  // -1 for either
  BYTE rows[14];
};

constexpr ToolCursor kToolCursors[] = {
    {kPencilId,
     -1,
     {0x00, 0x01, 0x02, 0x3C, 0x54, 0xAC, 0xD4, 0x68, 0x30, 0x1E, 0x3F, 0x00, 0x00, 0x00}},
    {kLineId,
     -1,
     {0x01, 0x02, 0x04, 0x04, 0x08, 0x08, 0x10, 0x10, 0x20, 0xA0, 0x40, 0xA0, 0x80, 0x00}},
    {kCircleId,
     0,
     {0x01, 0x02, 0x04, 0x3C, 0x42, 0x81, 0x81, 0x42, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {kCircleId,
     1,
     {0x01, 0x02, 0x04, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {kRectangleId,
     0,
     {0x01, 0x02, 0xFC, 0x84, 0x84, 0x84, 0x84, 0x84, 0x84, 0xFC, 0x00, 0x00, 0x00, 0x00}},
    {kRectangleId,
     1,
     {0x01, 0x02, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0x00, 0x00, 0x00, 0x00}},
    {kFillId,
     -1,
     {0x01, 0x02, 0x7E, 0xAB, 0xD5, 0x7E, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00}},
    {kSwapColorsId,
     -1,
     {0x01, 0x02, 0x00, 0x26, 0x31, 0x21, 0x21, 0x76, 0x41, 0x71, 0x11, 0x76, 0x00, 0x00}},
};

}  // namespace

const BYTE* ToolCursorShape(WORD tool, int filled) {
  for (const ToolCursor& c : kToolCursors)
    if (c.tool == tool && (c.filled < 0 || c.filled == (filled ? 1 : 0))) return c.rows;
  return nullptr;
}

void EditGrid::CPlotCurrent() {
  // Pixel and cell describe the same sprite pixel; one outside the sprite is never painted.
  if (pixX < view->x0 || pixX >= view->x0 + view->width || pixY < view->y0 ||
      pixY >= view->y0 + view->height || cellX < gx || cellY < gy ||
      cellX >= gx + cell * view->width || cellY >= gy + cell * view->height)
    return;
  VgaMouseHide();
  VgaPutPixel(pixX, pixY, ActivePage, colour);
  if (cell < 3) {
    VgaFillRect(cellX, cellY, cellX + 2, cellY + 2, ActivePage, colour);
    if (colour == 0) VgaPutPixel(cellX + 1, cellY + 1, ActivePage, DefColors[kDarkEdgeColour]);
  } else {
    // Colour 0 is transparent: the cell looks like the background.
    VgaFillRect(cellX + 1, cellY + 1, cellX + cell, cellY + cell, ActivePage, colour);
    if (colour == 0)
      VgaPutPixel(cellX + half, cellY + half, ActivePage, DefColors[kBackgroundColour]);
  }
}

void EditGrid::CPlotAt(int x, int y) {
  pixX = static_cast<int16_t>(x);
  pixY = static_cast<int16_t>(y);
  cellX = static_cast<int16_t>((x - view->x0) * cell + gx);
  cellY = static_cast<int16_t>((y - view->y0) * cell + gy);
  CPlotCurrent();
}

void EditGrid::CTrackMouse() {
  // A locked row or column still comes from the mouse at the first position of a gesture
  // (the current cell is -1 then), so a gesture that starts locked stays in its own sprite.
  if (!lockX || cellX < 0) {
    const int16_t c = static_cast<int16_t>((objMouseX - gx) / cell);
    pixX = static_cast<int16_t>(c + view->x0);
    cellX = static_cast<int16_t>(c * cell + gx);
  }
  if (!lockY || cellY < 0) {
    const int16_t c = static_cast<int16_t>((objMouseY - gy) / cell);
    pixY = static_cast<int16_t>(c + view->y0);
    cellY = static_cast<int16_t>(c * cell + gy);
  }
}

void EditGrid::CShowPosition() {
  char text[32];
  std::snprintf(text, sizeof text, "x: %3d  y: %3d", (objMouseX - gx) / cell + 1,
                (objMouseY - gy) / cell + 1);
  STATUSLINE(text);
}

int EditGrid::CPickColor(BYTE button) {
  switch (button & MB_BUTTONS) {
    case MB_LEFT:
      colour = LeftColor;
      return 0;
    case MB_RIGHT:
      colour = RightColor;
      return 0;
    default:
      FREEMOUSE();
      return 1;
  }
}

void EditGrid::CBeginCapture() {
  cellX = cellY = -1;
  capturing = 1;
  VgaMouseHide();
  VgaMouseWindow(gx, gy, x2() - 1, y2() - 2);  // the mouse stays on the cells
  VgaMousePoll();
  if (objMouseX > x2() - 1) {
    objMouseX = static_cast<int16_t>(x2() - 1);
    VgaMouseX = objMouseX;
  }
  if (objMouseY > y2() - 2) {
    objMouseY = static_cast<int16_t>(y2() - 2);
    VgaMouseY = objMouseY;
  }
  CTakeUndo();
  // While the button is held the tool hears of it only when the mouse moves.
  ViewMgr::CSetHoldRepeat(0);
}

void EditGrid::CEndCapture() {
  VgaMouseHide();
  capturing = 0;
  view->CCapture();  // the slot takes the sprite as drawn
  FREEMOUSE();
  ViewMgr::CSetHoldRepeat(1);
}

void EditGrid::CKey(int key) {
  const int k = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
  switch (k) {
    case 'F':
      FillShapes = !FillShapes;
      CToolCursor();
      break;
    case 'V':
      lockY = 0;
      lockX = !lockX;
      break;
    case 'H':
      lockX = 0;
      lockY = !lockY;
      break;
    default:
      // Any other key toggles the mouse speed; the first one slows it.
      if (MouseSlow)
        SETMICKEYRATIO(8, 8);
      else
        SETMICKEYRATIO(25, 25);
      MouseSlow = !MouseSlow;
      break;
  }
}

void EditGrid::CToolCursor() {
  if (const BYTE* shape = ToolCursorShape(CurrentTool, FillShapes)) SETCURSORSHAPE(shape);
}

int16_t GRIDHANDLER(Message* msg) {
  auto* g = static_cast<EditGrid*>(msg->ToObj);
  switch (msg->actId) {
    case ACT_MOUSE:
    case ACT_ABANDON:
      g->CToolDispatch(msg);
      break;
    case ACT_OVER:
      if (!ToolCursorShown) {
        g->CToolCursor();
        ToolCursorShown = 1;
      }
      g->CShowPosition();
      break;
    case ACT_LEFT:
      if (ToolCursorShown) {
        SETCURSORSHAPE(ArrowCursor);
        ToolCursorShown = 0;
      }
      break;
    case ACT_KEY:
      g->CKey(msg->keyDown);
      break;
    case ACT_DRAWN:
      g->CDrawMagnified();
      break;
    default:
      break;
  }
  return 0;
}
