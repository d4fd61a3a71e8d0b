#pragma once
// The two drawing colours and the controls that show and change them: the colour selector, a
// 16 x 16 grid of the 256 palette entries (a press and drag chooses, the release takes the
// colour for the button that pressed), and the palette button, which shows both colours with
// their numbers, swaps them on a left click and opens the palette editor on a right or middle
// one. And the F2 text-colour toggle.
//
// A choice is shown at once as a pending pair and becomes the drawing pair when the click is
// completed; the pick and the palette editor use the same pair and messages.
#include <cstdint>

#include "toolkit/object.h"

// Messages between the selector, its listener (ColorListener, the palette button) and the
// commands that move its mark.
enum ColourMessage : int {
  ACT_SHOW_DRAWING = 2010,  // to the listener: show LeftColor / RightColor
  ACT_SHOW_PENDING = 2020,  // to the listener: show the pending pair
  ACT_COLOR_COMMIT = 2030,  // to the listener: the pending pair becomes the drawing pair
  ACT_KEEP_MARK = 2040,     // to the selector: the present mark stays framed as the kept mark
  ACT_DROP_KEPT = 2041,     // to the selector: the kept mark is erased and forgotten
  ACT_MARK_LEFT = 2042,     // to the selector: the mark moves to LeftColor's cell
  ACT_MARK_RIGHT = 2043,    // to the selector: the mark moves to RightColor's cell
};

int16_t COLORSELECT(Message* msg);
int16_t PALETTEBUTTON(Message* msg);

void DRAWCOLORSELECTOR(ScrObj* selector);
// Frames the cell whose top-left pixel is (x, y) and answers its colour.
int MARKCELL(int x, int y);
// Marks the cell at (x, y) and makes it the marked cell.
void MARKCELLAT(int x, int y);
// The top-left pixel of a colour's cell.
void CELLOFCOLOR(int16_t* x, int16_t* y, int16_t colour);
void ENDCOLORSELECT();
// One colour of the palette button: its number, and a swatch under it.
void DRAWSWATCH(int x, int y, int colour);
void SWAPWORDS(int16_t* a, int16_t* b);

// The first call turns the text blue and the background grey in the colour registers, the next
// puts back what they held; DefColors and the palette stay as they are.
void TOGGLETEXTCOLORS();
