#pragma once
// The colour selector, the palette button and the F2 text-colour toggle.
#include "toolkit/object.h"

// FIXME: still to come; the buttons give only their press feedback.
int16_t COLORSELECT(Message* msg);
int16_t PALETTEBUTTON(Message* msg);
void TOGGLETEXTCOLORS();
