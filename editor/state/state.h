#pragma once
// The sprite editor's shared state: what several parts of the editor read and write (the
// modes, the work buffers, the drawing colours and tool, the view slots and grids). Each
// value has one owner that sets it; the others only read it.
#include <cstdint>

#include "platform/pc/types.h"
#include "toolkit/timer.h"

class Object;
class ViewBox;
class EditGrid;

// ---- modes (main screen) ------------------------------------------------------------------------
extern WORD EditorMode;  // 0 normal, 1 context help, 2 help authoring
extern BBOOL MakeHelp;   // started as "kelvane makehelp"

// ---- buffers and resources (start-up) -----------------------------------------------------------
constexpr int kSpriteBufferSize = 4098;  // 2 + 64 x 64: one PBM of the largest sprite
constexpr int kWorkBitmapSize = 16386;   // 2 + 128 x 128: a sprite magnified into a grid
constexpr int kSpriteBlockSize = 6 * kSpriteBufferSize;
constexpr int kWorkBlockSize = 3 * kWorkBitmapSize;
constexpr int kIconCount = 22;

extern BYTE* SpriteBlock;  // view slots 0..3, then the undo buffers of grid 0 and grid 1
extern BYTE* WorkBlock;    // the three work bitmaps
extern BYTE* WorkBitmap[3];
extern Timer RepeatTimer;            // press-and-hold steps: one per tick at most
extern BYTE* ToolIcons[kIconCount];  // PBMs inside the icon library, in icon-table order

// ---- drawing colours (colour selector)
// -----------------------------------------------------------
extern int16_t LeftColor, RightColor;                // what the left / right button paints
extern int16_t LeftColorPending, RightColorPending;  // the pair being chosen
extern BBOOL ShowPending;
extern Object* ColorListener;  // the palette button
extern Object* SelectorObj;    // the colour selector

// ---- tools
// ------------------------------------------------------------------------------------------
constexpr WORD kToolPencil = 314;
extern WORD CurrentTool;  // id of the selected drawing tool's button

// ---- view slots and grids
// ---------------------------------------------------------------------------
constexpr int kSlotCount = 4;
extern ViewBox* ViewSlot[kSlotCount];
extern int16_t SlotCount;               // 4
extern int16_t LeftSlot, RightSlot;     // never equal; 0 and 1 at the start
extern WORD LeftStripID, RightStripID;  // 308 and 309 at the start
extern EditGrid* GridSlot[2];           // 0 the left grid (object 300), 1 the right (302)

// ---- file dialog
// --------------------------------------------------------------------------------------
extern char SelectedName[80];

// ---- the status line: short messages left of the Info, Help and Quit buttons
// ---------------------------
constexpr int kStatusX = 0, kStatusY = 225, kStatusWidth = 220;
void STATUSLINE(const char* text);  // in the text colour on the background, cut to the box

// ---- mouse
// ---------------------------------------------------------------------------------------------
// Cursor shapes for VgaMouseCursor: 14 row bytes, bit 0 the leftmost pixel, in DefColors[8].
extern const BYTE ArrowCursor[14];
extern const BYTE HelpCursor[14];
void SETCURSORSHAPE(const BYTE* rows14);  // hide, set the shape in DefColors[8], poll
// Mouse driver service 15: mickeys per 8 pixels, horizontally and vertically.
void SETMICKEYRATIO(int horizontal, int vertical);
