#pragma once
// The Mode X graphics kit: the Vga... operations and variables that the toolkit, the sprite
// editor and the demonstration programs draw with, on the emulated VGA's planar memory.
//
// Coordinates are pixels; `page` is a video-memory offset (in plane bytes) of the page drawn
// on. Nothing is clipped to the screen unless said, but no drawing ever writes outside video
// memory: a pixel is drawn only when 0 <= x < the logical width (VgaLogicalWidth, or the width
// the call is given), y >= 0 and its byte lies inside the 64 KiB planes; reads of pixels off
// memory give 0. Colours are palette indices; only their low byte counts, as in a BYTE.
//
// A PBM is the planar bitmap: width in 4-pixel columns, height, then four planes of
// columns x height bytes, row by row (plane k holds the pixels whose x mod 4 is k). A linear
// bitmap is width in pixels, height, then the pixels row by row.
//
// Calls that wait for the retrace (VgaPageFlip, VgaSetStart, VgaPutPaletteRaw) and the calls
// into the mouse driver are safe points: the mouse event handler may run during them.
#include "platform/pc/types.h"

// ---- modes and pages --------------------------------------------------------------------------
// Modes 0..13 are the unchained 256-colour modes (1 = 320x240). Clears video memory, shows it
// from offset 0, forgets the double buffer; returns the logical width set (at least the
// screen's, rounded up to 8 pixels), or -1 for a mode below 0 or above 13.
int VgaSetMode(int mode, int logical_width);
void VgaTextMode();
// Two pages of min(height, logical height / 2) rows, visible at 0 and hidden after it; returns
// the page height.
int VgaSetDoubleBuffer(int page_height);
// Swaps the pages and shows the new visible one from (x, y); returns after the retrace, when
// it is on screen. A shown cursor moves to the new visible page.
void VgaPageFlip(int x, int y);
// Shows the visible page from (x, y), with pixel panning; returns after the retrace.
void VgaSetStart(int x, int y);

extern WORD VgaVisiblePage;
extern WORD VgaHiddenPage;
extern int VgaLogicalWidth;

// ---- drawing -----------------------------------------------------------------------------------
void VgaPutPixel(int x, int y, WORD page, int colour);
int VgaGetPixel(int x, int y, WORD page);                                 // 0..255
void VgaLine(int x1, int y1, int x2, int y2, int colour, WORD page);      // ends inclusive
void VgaFillRect(int x1, int y1, int x2, int y2, WORD page, int colour);  // x2, y2 exclusive
// Page to page, in 4-pixel columns: the source columns sx1/4 .. (sx2-1)/4 and rows sy1 .. sy2-1
// go to column x/4, row y of the target page; each page has its own logical width in pixels.
// Overlapping areas of one page (with one width) copy as if through a buffer.
void VgaCopyRect(int sx1, int sy1, int sx2, int sy2, int x, int y, WORD src_page, WORD dst_page,
                 int src_width, int dst_width);
// Fills the 4-connected area of the seed's colour; nothing if it has the colour already. The
// fill stays on the page: its double-buffer rows, or without a double buffer video memory.
void VgaFloodFill(int x, int y, WORD page, int colour);

// ---- planar bitmaps ----------------------------------------------------------------------------
void VgaPutBitmap(int x, int y, WORD page, const BYTE* pbm);
void VgaPutBitmapMasked(int x, int y, WORD page, const BYTE* pbm);  // value 0 is transparent
// Writes a PBM of columns x height (each taken as its low byte, as the header stores them).
void VgaGetBitmap(int x, int y, int columns, int height, WORD page, BYTE* pbm);
// Both return 1 and write nothing when the bitmap cannot be converted (64 or more columns / a
// width that is no multiple of 4), else 0.
int VgaPbmToLinear(const BYTE* pbm, BYTE* linear);
int VgaLinearToPbm(const BYTE* linear, BYTE* pbm);

// ---- palette -----------------------------------------------------------------------------------
// `count` entries from `first`, three 6-bit values each; entries beyond 0..255 are left out.
void VgaPutPaletteRaw(const BYTE* rgb, int count, int first);  // 61 entries per retrace
void VgaGetPaletteRaw(BYTE* rgb, int count, int first);
void VgaSetRGB(int colour, int r, int g, int b);

// ---- text --------------------------------------------------------------------------------------
// The user font (SMALTHIN.FNT's layout): first code, unused, height, width (0 = proportional),
// then a record for each code from the first on: `height` row bytes (bit 0 = leftmost pixel)
// and, in a proportional font, the advance. Code c has record (c - first) mod 256. The font is
// kept by pointer. Only the records wholly inside `length` bytes are read: a character without
// one draws nothing and advances by the fixed width (0 in a proportional font). The form
// without a length trusts the 4-byte header only; pass the length of what was loaded.
// Returns 1 when registered, 0 when refused (null, or shorter than the header).
int VgaRegisterFont(const BYTE* font, unsigned length);
void VgaRegisterFont(const BYTE* font);
void VgaTextInit();          // ROM fonts 8x8 and 8x14; 8x8 current
void VgaSetFont(int which);  // 0 ROM 8x8, 1 ROM 8x14, 2 the user font (if any)
int VgaCharWidth(int ch);    // advance width in the current font
int VgaPutChar(int ch, int x, int y, WORD page, int colour);  // set bits only; returns the advance
extern int VgaFontHeight;
extern int VgaFontWidth;  // 0 = proportional

// ---- mouse -------------------------------------------------------------------------------------
// Positions are the driver's: screen pixels of the current mode. Without a driver (or after
// VgaMouseOff) the mouse calls do nothing.
// Non-zero with a driver: installs the event handler, range 0..320 x 0..240, ratio 4/8, the
// arrow cursor, hidden.
int VgaMouseInit();
// The 8 x 14 cursor in VgaCursorColor, its top-left pixel at the mouse, on the visible page;
// the pixels under it are kept and put back exactly. Both are idempotent.
void VgaMouseShow();
void VgaMouseHide();
void VgaMouseOff();                                   // hides, removes the event handler
void VgaMouseWindow(int x1, int y1, int x2, int y2);  // confines the mouse (bounds inclusive)
void VgaMouseCursor(const BYTE* rows14, int colour);  // 14 row bytes, bit 0 = leftmost pixel
void VgaMouseSetPos(int x, int y);                    // moves the mouse, then as VgaMousePoll
void VgaMousePoll();                                  // rereads the driver; moves a shown cursor
extern volatile int VgaMouseX;
extern volatile int VgaMouseY;
extern volatile int VgaMouseButtons;  // 1 left, 2 right, 4 middle
// The arrow the cursor has until a program gives it another shape.
extern const BYTE VgaArrowCursor[14];
extern BYTE VgaCursorColor;
