#pragma once
// The demos' video interface: Mode X on a logical screen 600 pixels wide, of which the screen
// shows 320 x 240 from an origin that follows the mouse, with a cursor of its own.
//
// It implements the shared video interface (toolkit/vidinter.h) and the Mode X one
// (toolkit/modex/vidmodex.h), and differs from kelvane's back end in these ways:
// - vormel_Init reads the system colours from "kelvane.ini", the font from
//   "..\tool\SMALTHIN.FNT" and the palette from "data\standard.pal", all relative to the
//   current directory; vormel_DeInit frees the font again.
// - There is one page (ActivePage is the visible one) and no page flipping.
// - The kit's cursor is never shown: v_ShowCursor draws an 8 x 12 arrow of palette colours
//   115 to 117 at the mouse on the view manager's idle passes, and v_HideCursor (which every
//   drawing widget calls through vi_MouseHide) puts back what it covered.
// - The view manager's passes call v_PanView first, and F2 switches the mouse speed.
#include "platform/pc/types.h"
#include "toolkit/modex/vidmodex.h"

namespace vidpan {

constexpr int kLogicalWidth = 600;
// The origin moves when the mouse passes these distances from it, so the cursor stays on the
// screen; the mouse reaches 320 x 240 at most, so the origin stays within 0..10.
constexpr WORD kViewReachX = 310, kViewReachY = 230;
constexpr int kCursorWidth = 8, kCursorHeight = 12;
constexpr BYTE kCursorEdge = 115, kCursorBody = 116, kCursorMark = 117;
// Mouse speeds, in mickeys per 8 pixels: the fast and the slow one of F2; the kit starts at 4 / 8.
constexpr int kFastRatio = 25, kSlowRatio = 8;

constexpr char kIniFile[] = "kelvane.ini";
constexpr char kFontFile[] = "..\\tool\\SMALTHIN.FNT";
constexpr char kPaletteFile[] = "data\\standard.pal";

}  // namespace vidpan

// Moves the origin after the mouse and shows the screen from there when it moved.
void v_PanView();
// Draws the cursor at the mouse when the mouse moved or the cursor is hidden.
void v_ShowCursor();
// Puts back what the cursor covered, once; nothing when it is hidden.
void v_HideCursor();
// F2: the fast mouse ratio, then the slow one, in turn.
void v_ToggleMouseSpeed();
// Mouse driver service 15: mickeys per 8 pixels.
void v_SetMouseRatio(int horizontal, int vertical);
// XOR drawing on ActivePage, for horizontal and vertical lines only: the end point is left out,
// so drawing the same figure twice restores the screen.
void _XLINE(int x1, int y1, int x2, int y2, int colour);
void __XRECTANGLE(int x1, int y1, int x2, int y2, int colour);
// Writes the complete colour entries of "data\standard.pal" to the colour registers, from entry
// 0 on; returns how many (0 when the file is missing, and the registers keep their colours).
int v_LoadPalette();
