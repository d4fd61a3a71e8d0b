#pragma once
// The sprite editor's shared state: what several parts of the editor read and write (the
// modes, the work buffers, the drawing colours and tool, the view slots and grids). Each
// value has one owner that sets it; the others only read it.
#include <cstdint>

#include "editor/state/ids.h"
#include "platform/modex/modex.h"
#include "platform/pc/types.h"
#include "toolkit/macros.h"
#include "toolkit/timer.h"

class Message;
class Object;
class ViewBox;
class EditGrid;

// ---- system colours: what each entry of DefColors is for ----------------------------------------
enum ColourRole : int {
  kBackgroundColour = 0,
  kTextColour = 1,
  kLightEdgeColour = 2,
  kDarkEdgeColour = 3,  // also the grid lines
  kHighlightColour = 4,
  kOutlineColour = 5,
  kIconColour = 6,          // tool-icon pixel value 7
  kLeftMarkColour = 7,      // icon value 1, the left slot's mark, the first left drawing colour
  kSelectionColour = 7,     // the outline of a chosen area
  kCurrentThumbColour = 7,  // the outline of the library panel's current sprite
  kCursorColour = 8,
  kRedBarColour = 9,     // icon value 8, the palette editor's red slider
  kGreenBarColour = 10,  // icon value 9, its green slider
  kBlueBarColour = 11,   // icon value 10, its blue slider
  kRightMarkColour = 11,
  kInfoTextColour = 11,
};

// ---- modes (main screen) ------------------------------------------------------------------------
enum EditorModes : WORD {
  kNormalMode = 0,    // messages go to their receivers
  kHelpMode = 1,      // the next click shows that object's help
  kMakeHelpMode = 2,  // the next click writes that object's help entry
};
extern WORD EditorMode;
extern BBOOL MakeHelp;  // started as "kelvane makehelp"

// ---- buttons ------------------------------------------------------------------------------------
// The button filter of Button::CAction: any mouse button, or the left one only.
constexpr BYTE kAnyButton = 0;
constexpr BYTE kLeftButtonOnly = MB_LEFT;
// What CAction answers for a completed click.
constexpr BYTE kClickDone = MB_RELEASED;
// A completed click with the left or the right button: 0 and 1, else -1.
int SIDEOFCLICK(const Message* msg);
// The press-and-hold rule: a held left button (0x11) steps once a tick of RepeatTimer at most,
// a completed click (any button) always steps.
bool REPEATSTEP(const Message* msg);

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

// ---- drawing colours (colour selector) ----------------------------------------------------------
extern int16_t LeftColor, RightColor;                // what the left / right button paints
extern int16_t LeftColorPending, RightColorPending;  // the pair being chosen
extern BBOOL ShowPending;
extern Object* ColorListener;  // the palette button
extern Object* SelectorObj;    // the colour selector

// ---- tools --------------------------------------------------------------------------------------
extern WORD CurrentTool;  // the id of the selected drawing tool's button; kPencilId at start

// ---- view slots and grids -----------------------------------------------------------------------
constexpr int kSlotCount = 4;
extern ViewBox* ViewSlot[kSlotCount];
extern int16_t SlotCount;               // 4
extern int16_t LeftSlot, RightSlot;     // never equal; 0 and 1 at the start
extern WORD LeftStripID, RightStripID;  // 308 and 309 at the start
extern EditGrid* GridSlot[2];           // 0 the left grid (object 300), 1 the right (302)

// ---- file dialog --------------------------------------------------------------------------------
// The longest name the file dialog hands out: a sprite library's 14-character names fit.
constexpr int kSelectedNameLen = 14;
extern char SelectedName[kSelectedNameLen + 1];
// The part of a path after its last backslash; the whole path without one; null for null.
const char* FILENAMEPART(const char* path);
inline char* FILENAMEPART(char* path) {
  return const_cast<char*>(FILENAMEPART(static_cast<const char*>(path)));
}

// ---- the status line: short messages left of the Info, Help and Quit buttons ------------------
constexpr int kStatusX = 0, kStatusY = 225, kStatusWidth = 220;
void STATUSLINE(const char* text);  // in the text colour on the background, cut to the box
// What a dialog has to say (a failure, a refused text): at the screen's top-left corner, as
// wide as the text, in the text colour on the background.
void TOPMESSAGE(const char* text);

// ---- mouse --------------------------------------------------------------------------------------
// Cursor shapes for VgaMouseCursor: 14 row bytes, bit 0 the leftmost pixel, in the cursor colour.
inline constexpr const BYTE (&ArrowCursor)[14] = VgaArrowCursor;  // the Mode X kit's arrow
extern const BYTE HelpCursor[14];
void SETCURSORSHAPE(const BYTE* rows14);  // hide, set the shape in the cursor colour, poll
// The main screen's mouse window. Whatever confines the mouse for a while (a drawing gesture, a
// dragged scroll thumb or area) gives it this one back.
constexpr int kMouseX1 = 0, kMouseY1 = 0, kMouseX2 = 319, kMouseY2 = 236;
void FREEMOUSE();
// Mouse driver service 15: mickeys per 8 pixels, horizontally and vertically.
void SETMICKEYRATIO(int horizontal, int vertical);
