#pragma once
// What the layout editor does to toolkit widgets that it keeps off the screen or uses again:
// ending a text box's edit, emptying a box, and making the toolkit forget an object.
#include "toolkit/strbox.h"

// Ends the box's edit when it is the box that edits, as a press abandoned on it would: the box
// keeps a copy of the text, the caret stops, and the box is drawn (and queues its redraw).
void EndBoxEdit(StrBox* box);
// The box shows no text and holds none: it forgets the text it was given (which stays its
// owner's) and frees the copy it made of its last edit. Not for a box that edits.
void EmptyBox(StrBox* box);
// For an object that leaves the screen but lives on: no message is queued to it any more, and
// the toolkit no longer takes it for the object under the mouse, the one the mouse left or
// the highlighted one.
void ForgetObject(ScrObj* obj);
