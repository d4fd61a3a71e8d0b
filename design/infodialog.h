#pragma once
// The object info dialog: the five texts of a designed object's slot and its rectangle in
// canvas coordinates, with its size and identifier. OK stores the texts in the slot and puts
// the object at the typed rectangle, as typed; Cancel changes nothing.
//
// The boxes are made once and kept for the whole program; each opening hands them copies of
// the slot's texts and takes copies of what they hold back, and at the close every box is
// emptied and every text of the opening freed once, whichever way the dialog ended.
#include "toolkit/object.h"

// Opens the dialog on ACT_START with the clicked object's message (from the Object Info
// operation); also the handler of the dialog's OK and Cancel, and OK is its requester.
int16_t OBJECTINFO(Message* msg);
