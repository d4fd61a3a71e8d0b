#pragma once
// The drawing-tool buttons, the pixel-colour pick and Quit.
#include "toolkit/object.h"

// Any completed click (left or right) makes the button's tool the current one.
int16_t TOOLSELECT(Message* msg);
// A click turns the pick on: every mouse move anywhere shows the palette index under the
// pointer on the status line ("Pixel Color: %3d"), and the next click takes it as the left
// colour (left button) or the right one (any other), moves the selector's mark there and
// clears the status line.
int16_t PIXELCOLOR(Message* msg);
// A left click asks "Are you sure?"; yes ends the program, no changes nothing.
int16_t QUITEDITOR(Message* msg);
