#pragma once
// The 16-colour graphics library that the layout editor draws with: the VGA in its 640x480
// 16-colour mode, one drawing page, the default 8x8 font.
//
//   int driver = VGA, mode = VGAHI;
//   initgraph(&driver, &mode, "C:\\TOOL");        // looks for EGAVGA.BGI in that DOS directory
//   if (graphresult() != grOk) ...                // grFileNotFound: no driver file there
//   setcolor(WHITE); line(0, 0, 639, 479); ...
//   closegraph();                                 // text mode 3 again
//
// Coordinates are screen pixels; every call clips to the screen, so nothing drawn, however far
// off, writes outside video memory. Drawing before initgraph (or after closegraph) does nothing
// and leaves grNoInitGraph for graphresult().
//
// Image blocks (getimage / putimage), a format of our own:
//   WORD width - 1, WORD height - 1 (little-endian),
//   then for each row, top first: plane 0, 1, 2, 3, each (width + 7) / 8 bytes, bit 7 of the
//   first byte the leftmost pixel; bits past the width are 0.
// imagesize() gives exactly the bytes getimage() writes, or 0xFFFF when the block would not
// fit in 64 KiB less one byte; getimage() then writes nothing.

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGALO = 0, VGAMED = 1, VGAHI = 2 };

enum graphics_errors {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidVersion = -18,
};

enum COLORS {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};

// Write modes of lines and frames (setwritemode) and of putimage.
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

// Fill styles: the background colour, the fill colour, or the pattern of setfillpattern.
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1, USER_FILL = 12 };

// ---- start and results -------------------------------------------------------------------------
// DETECT picks VGA / VGAHI; only VGA with VGAHI is there. On failure *driver gets the error code
// and the video mode stays as it was.
void initgraph(int* driver, int* mode, const char* path);
void closegraph();
int graphresult();                    // the last result, then grOk
const char* grapherrormsg(int code);  // a printable message for every code

// ---- drawing -----------------------------------------------------------------------------------
void setcolor(int colour);  // 0..15 (higher bits ignored)
int getcolor();
void setwritemode(int mode);  // COPY_PUT or XOR_PUT for line and rectangle
int getx();                   // the current position
int gety();
void line(int x1, int y1, int x2, int y2);       // both ends drawn
void rectangle(int x1, int y1, int x2, int y2);  // one-pixel frame through both corners
// Eight rows of the pattern, bit 7 the leftmost pixel; clear bits get colour 0. USER_FILL.
void setfillpattern(const char* pattern, int colour);
void setfillstyle(int pattern, int colour);  // EMPTY_FILL, SOLID_FILL or USER_FILL
void bar(int x1, int y1, int x2, int y2);    // filled, both corners included, no frame

// ---- text: the default 8x8 font
// ------------------------------------------------------------------
int textheight(const char* text);                // 8
int textwidth(const char* text);                 // 8 for every character
void outtextxy(int x, int y, const char* text);  // from the top-left; only glyph pixels set

// ---- image blocks
// --------------------------------------------------------------------------------
unsigned imagesize(int x1, int y1, int x2, int y2);
void getimage(int x1, int y1, int x2, int y2, void* bitmap);
void putimage(int x, int y, const void* bitmap, int op);
