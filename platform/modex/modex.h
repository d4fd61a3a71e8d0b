#pragma once
// The Mode X graphics kit: the Vga... operations and variables that the toolkit, the sprite
// editor and the demonstration programs draw with, on the emulated VGA's planar memory.
//
// Coordinates are pixels; `page` is a video-memory offset (in plane bytes) of the page drawn
// on; nothing is clipped unless said, but no drawing ever writes outside video memory. A PBM is
// the planar bitmap: width in 4-pixel columns, height, then four planes of columns x height
// bytes (plane k holds the pixels whose x mod 4 is k).
#include "platform/pc/types.h"

// ---- modes and pages --------------------------------------------------------------------------
int VgaSetMode(int mode, int logical_width);  // mode 1 = 320x240; clears video memory; -1 above 13
void VgaTextMode();
void VgaSetDoubleBuffer(int page_height);     // two pages of min(height, logical height / 2) rows
void VgaPageFlip(int x, int y);               // swaps the pages, shows the new one from (x, y) at retrace
void VgaSetStart(int x, int y);               // shows the visible page from (x, y), pixel panning

extern WORD VgaVisiblePage;
extern WORD VgaHiddenPage;
extern int VgaLogicalWidth;

// ---- drawing -----------------------------------------------------------------------------------
void VgaPutPixel(int x, int y, WORD page, int colour);
int VgaGetPixel(int x, int y, WORD page);                           // 0..255
void VgaLine(int x1, int y1, int x2, int y2, int colour, WORD page);  // ends inclusive
void VgaFillRect(int x1, int y1, int x2, int y2, WORD page, int colour);  // x2, y2 exclusive
// Page to page, in 4-pixel columns: the source columns sx1/4 .. (sx2-1)/4 and rows sy1 .. sy2-1
// go to (x, y) of the target page; each page has its own logical width in pixels.
void VgaCopyRect(int sx1, int sy1, int sx2, int sy2, int x, int y, WORD src_page, WORD dst_page,
                 int src_width, int dst_width);
void VgaFloodFill(int x, int y, WORD page, int colour);  // 4-connected; nothing if same colour

// ---- planar bitmaps ----------------------------------------------------------------------------
void VgaPutBitmap(int x, int y, WORD page, const BYTE* pbm);
void VgaPutBitmapMasked(int x, int y, WORD page, const BYTE* pbm);  // value 0 is transparent
void VgaGetBitmap(int x, int y, int columns, int height, WORD page, BYTE* pbm);
// Linear bitmap: pixel width, height, pixels row by row. Both return 1 when the bitmap cannot be
// converted (64 or more columns / a width that is no multiple of 4), else 0.
int VgaPbmToLinear(const BYTE* pbm, BYTE* linear);
int VgaLinearToPbm(const BYTE* linear, BYTE* pbm);

// ---- palette -----------------------------------------------------------------------------------
void VgaPutPaletteRaw(const BYTE* rgb, int count, int first);  // 61 DAC entries per retrace
void VgaGetPaletteRaw(BYTE* rgb, int count, int first);
void VgaSetRGB(int colour, int r, int g, int b);

// ---- text --------------------------------------------------------------------------------------
void VgaTextInit();                       // ROM fonts 8x8 and 8x14; 8x8 current
void VgaRegisterFont(const BYTE* font);   // user font, kept by pointer
void VgaSetFont(int which);               // 0 ROM 8x8, 1 ROM 8x14, 2 the user font
int VgaCharWidth(int ch);                 // advance width in the current font
int VgaPutChar(int ch, int x, int y, WORD page, int colour);  // set bits only; returns the advance
extern int VgaFontHeight;
extern int VgaFontWidth;                  // 0 = proportional

// ---- mouse -------------------------------------------------------------------------------------
int VgaMouseInit();   // non-zero with a driver: event handler, ratio 4/8, arrow cursor, hidden
void VgaMouseShow();  // software cursor on the visible page, the background kept; idempotent
void VgaMouseHide();
void VgaMouseOff();   // hides, removes the event handler
void VgaMouseWindow(int x1, int y1, int x2, int y2);
void VgaMouseCursor(const BYTE* rows14, int colour);  // 14 row bytes, bit 0 = leftmost pixel
void VgaMouseSetPos(int x, int y);
void VgaMousePoll();  // rereads the driver; moves a shown cursor
extern volatile int VgaMouseX;
extern volatile int VgaMouseY;
extern volatile int VgaMouseButtons;  // 1 left, 2 right, 4 middle
extern BYTE VgaCursorColor;
