#pragma once
// Moving and resizing a designed object with the mouse.
//
// Each starts with ACT_START and the object's pressed message, in the canvas's own loop: that
// loop ends and the canvas handler becomes MOVEOBJ or RESIZEOBJ, so that the main loop delivers
// the drag to the canvas. An XOR rectangle follows the mouse, snapped to the grid; a button
// released over the canvas applies the change. Released away from the canvas, the drag stays
// pending, and the next drag on the canvas goes on from where it stopped.
#include "toolkit/object.h"

// Moves the whole rectangle by the mouse's steps.
int16_t MOVEOBJ(Message* msg);
// Moves the lower-right corner to the mouse; the corners are put in order at the release, and
// there is no least size.
int16_t RESIZEOBJ(Message* msg);
// Forgets a move or resize that did not end with a release over the canvas.
void DropDrag();
