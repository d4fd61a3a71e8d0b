#pragma once
// The commands that change a view slot's sprite as a whole: undo, clear, the turns and flips,
// and the resize. A left click acts on the left slot (or grid), a right click on the right one.
#include "toolkit/object.h"

int16_t UNDOSPRITE(Message* msg);
// Asks for a new size in the area selection; on its OK the sprite keeps its top-left part and
// grows with colour 0, and undo brings the old size back.
int16_t RESIZESPRITE(Message* msg);
// FIXME: clear, the turns and the flips are still to come; they give only their feedback.
int16_t CLEARSPRITE(Message* msg);
int16_t ROTATEFLIP(Message* msg);
