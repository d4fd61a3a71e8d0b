#pragma once
// The commands that change a view slot's sprite as a whole: undo, clear, the turns and flips,
// and the resize. A left click acts on the left slot (or grid), a right click on the right one.
#include "toolkit/object.h"

int16_t UNDOSPRITE(Message* msg);
// Asks for a new size in the area selection; on its OK the sprite keeps its top-left part and
// grows with colour 0, and undo brings the old size back.
int16_t RESIZESPRITE(Message* msg);
// Empties the slot's sprite; undo brings it back. An empty slot stays as it is.
int16_t CLEARSPRITE(Message* msg);
// The turns (321 left, 335 right) and flips (336 left-right, 337 top-bottom), by the button's
// id; they take no undo snapshot, so undo goes back past them to the last gesture.
int16_t ROTATEFLIP(Message* msg);
