#pragma once
// The commands that change a view slot's sprite as a whole: undo, clear, the turns and flips,
// and the resize. A left click acts on the left slot (or grid), a right click on the right one.
#include "toolkit/object.h"

int16_t UNDOSPRITE(Message* msg);
int16_t RESIZESPRITE(Message* msg);
// FIXME: clear, the turns and the flips are still to come; they give only their feedback.
int16_t CLEARSPRITE(Message* msg);
int16_t ROTATEFLIP(Message* msg);
