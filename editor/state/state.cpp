/*
 * Defines the editor's shared globals with their start values, and small helpers for clicks,
 * messages and the mouse. The buffer and icon pointers stay null until EDITORINIT fills them. The
 * text and cursor helpers read DefColors at each call, so a changed entry shows only from the next
 * call on.
 */
#include "editor/state/state.h"

#include <cstring>

#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/object.h"
#include "toolkit/vidinter.h"

WORD EditorMode = kNormalMode;
BBOOL MakeHelp = 0;

BYTE* SpriteBlock = nullptr;
BYTE* WorkBlock = nullptr;
BYTE* WorkBitmap[3] = {};
Timer RepeatTimer;
BYTE* ToolIcons[kIconCount] = {};

int16_t LeftColor = 0, RightColor = 0;
int16_t LeftColorPending = 0, RightColorPending = 0;
BBOOL ShowPending = 0;
Object* ColorListener = nullptr;
Object* SelectorObj = nullptr;

WORD CurrentTool = kPencilId;

ViewBox* ViewSlot[kSlotCount] = {};
int16_t SlotCount = kSlotCount;
int16_t LeftSlot = 0, RightSlot = 1;
WORD LeftStripID = kFirstStripId, RightStripID = kFirstStripId + 1;
EditGrid* GridSlot[2] = {};

char SelectedName[kSelectedNameLen + 1] = {};

const char* FILENAMEPART(const char* path) {
  if (!path) return nullptr;
  // "C:\ART\HERO.SLB" gives "HERO.SLB"; a path ending in a backslash gives an empty string. The
  // result points into path and lives no longer than it.
  const char* slash = std::strrchr(path, '\\');
  return slash ? slash + 1 : path;
}

const BYTE HelpCursor[14] = {0x06, 0x03, 0x05, 0x08, 0x3C, 0x7E, 0x66,
                             0x60, 0x30, 0x18, 0x18, 0x00, 0x18, 0x18};

int SIDEOFCLICK(const Message* msg) {
  // Compared whole, not bit by bit: a release with any further bit set answers -1.
  if (msg->mouButton == (MB_RELEASED | MB_LEFT)) return 0;
  if (msg->mouButton == (MB_RELEASED | MB_RIGHT)) return 1;
  return -1;
}

bool REPEATSTEP(const Message* msg) {
  if (msg->actId != ACT_MOUSE) return false;
  if (msg->mouButton == (MB_PRESSED | MB_LEFT)) {
    if (RepeatTimer.peekTime() < 1) return false;
    // Restarted only when a step is granted, so refused calls do not postpone the next one.
    RepeatTimer.start();
    return true;
  }
  return (msg->mouButton & MB_RELEASED) != 0;
}

void STATUSLINE(const char* text) {
  __PRINTMSGMA(kStatusX, kStatusY, DefColors[kTextColour], DefColors[kBackgroundColour],
               kStatusWidth, text);
}

void TOPMESSAGE(const char* text) {
  __PRINTMSGMA(0, 0, DefColors[kTextColour], DefColors[kBackgroundColour], V_STRPIXELLEN(text),
               text);
}

void SETCURSORSHAPE(const BYTE* rows14) {
  VgaMouseHide();
  VgaMouseCursor(rows14, DefColors[kCursorColour] & 0xFF);
  VgaMousePoll();
}

void FREEMOUSE() {
  VgaMouseWindow(kMouseX1, kMouseY1, kMouseX2, kMouseY2);
}

void SETMICKEYRATIO(int horizontal, int vertical) {
  dos::Regs regs{};
  regs.ax = 0x0F;
  regs.cx = static_cast<WORD>(horizontal);
  regs.dx = static_cast<WORD>(vertical);
  dos::int86(0x33, regs, regs);
}
