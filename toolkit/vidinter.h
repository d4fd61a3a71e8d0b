#pragma once
// The video interface: the one header through which the toolkit reaches the screen, the mouse
// cursor and the mouse state. Each program links exactly one back end that implements it: the
// Mode X one (toolkit/modex), the 16-colour one of the layout editor, or the panning Mode X one
// of the demonstration programs. Adding a back end changes no toolkit code.
//
// Texts are NUL-terminated; results are 16-bit signed values computed with 16-bit arithmetic.
#include <cstdint>

#include "platform/pc/types.h"

// System colours by role: 0 background, 1 text, 2 light edge, 3 dark edge, 4 highlight (and
// caret, check-box cross), 5 normal outline; 6..11 belong to the sprite editor.
extern WORD DefColors[12];

int vormel_Init();
void vormel_DeInit();
void v_ResetColors();

int16_t __PRINTMSG(int x, int y, int fg, int bg, int width, const char* text);
int16_t __PRINTMSGMA(int x, int y, int fg, int bg, int width, const char* text);
int16_t V_LIMITPIXELPRINT(int x, int y, int fg, int bg, int width, const char* text);
int16_t V_STRPIXELLEN(const char* text);
int16_t V_STRPIXELLENUPTO(const char* text, int n, int limit);
char* V_STRTOFITPIXELS(char* begin, char* p, int limit, int& index);
int16_t V_CENTERMSGY(int y1, int y2);
int16_t V_CENTERMSGX(int x1, int x2, const char* text);
int16_t V_BMPSIZE(int width, int height);

// ---- the drawing and mouse seam of the widgets --------------------------------------------------
// All drawing goes to the back end's drawing page (ActivePage in Mode X).
void vi_Line(int x1, int y1, int x2, int y2, int colour);
void vi_Fill(int x1, int y1, int x2, int y2, int colour);   // both corners included
void vi_Frame(int x1, int y1, int x2, int y2, int colour);  // __RECTANGLE on the drawing page
void vi_MouseHide();
void vi_MouseShow();
// Takes the mouse state over for one look of the view manager (the 16-colour back end asks the
// driver here; the Mode X ones read what the kit's event handler set).
void vi_MouseRead();
int vi_MouseX();
int vi_MouseY();
int vi_MouseButtons();
// A screen block saved under a dialog: V_BMPSIZE (x2 - x1 + 1, y2 - y1 + 1) bytes.
void vi_GetBlock(int x1, int y1, int x2, int y2, BYTE* buf);
void vi_PutBlock(int x1, int y1, const BYTE* buf);
// A button's face: a planar bitmap, masked (value 0 transparent) or opaque; nothing where the
// back end has no planar bitmaps.
void vi_PutFace(int x, int y, const BYTE* pbm, int masked);
// Rows of the current font: the caret runs the height of a line of text.
int vi_FontHeight();

// ---- what a back end may add to the view manager's passes -------------------------------------
// Null unless a back end sets them when it starts (the demos' panning one does); the others have
// nothing to do here and need not name them.
// Called first on every pass of ViewMgr::ObjHandler, before a message or the input is looked at:
// the panning view follows the mouse.
inline void (*vi_PassHook)() = nullptr;
// Called with every key that ViewMgr::KeyBoardHandler reads, before the key is handled: F2
// switches the panning back end's mouse speed.
inline void (*vi_KeyHook)(int key) = nullptr;
