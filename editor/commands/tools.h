#pragma once
// The drawing-tool buttons, the pixel-colour pick and Quit.
#include "toolkit/object.h"

// FIXME: still to come; each gives only its press feedback (and icon).
int16_t TOOLSELECT(Message* msg);
int16_t PIXELCOLOR(Message* msg);
int16_t QUITEDITOR(Message* msg);
