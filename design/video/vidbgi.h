#pragma once
// The layout editor's video interface: the toolkit's operations (toolkit/vidinter.h) over the
// 16-colour graphics library at 640x480, with its default 8x8 font, and what it adds of its
// own: lines, filled rectangles and XOR drawing.
//
// vormel_Init reads the driver directory from the first line of "quennet.ini" in the current
// directory, asks for it on the console while the driver file is not found there, and ends
// the program (exit code 1) on any other graphics error; then it resets the mouse. No font
// file, no pages, no planar bitmaps: a button shows its caption only, and a dialog saves the
// screen under it as a block of the graphics library (V_BMPSIZE bytes).
//
// Every character is 8 pixels wide. Text operations fill their box with the background colour
// first, since the library sets only the glyphs' pixels.
#include "toolkit/vidinter.h"

// Roles of DefColors, the system colours, and the standard colour numbers v_ResetColors gives
// them.
enum : int {
  kBackgroundColour = 0,  // light grey: boxes behind text, dialogs, the canvas background
  kTextColour = 1,        // light blue
  kLightEdgeColour = 2,   // white
  kDarkEdgeColour = 3,    // dark grey: also the canvas grid
  kHighlightColour = 4,   // light red: the object under the mouse, the caret
  kOutlineColour = 5,     // red: normal outlines and the XOR rubber bands
};

void _LINE(int x1, int y1, int x2, int y2, int colour);
// Drawn twice, an XOR line or frame leaves the screen as it was; the write mode is copy again
// afterwards.
void _XLINE(int x1, int y1, int x2, int y2, int colour);
void __RECTFILL(int x1, int y1, int x2, int y2, int colour);  // both corners included, no frame
void __RECTANGLE(int x1, int y1, int x2, int y2, int colour);
void __XRECTANGLE(int x1, int y1, int x2, int y2, int colour);
