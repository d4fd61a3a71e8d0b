#pragma once
// The canvas of the normal mode: creating designed objects in their slots, the rubber band
// that draws them, and the handler designed objects carry outside the operating mode.
#include "toolkit/object.h"

// How CreateObject takes a rectangle.
enum class Placement {
  kDrawn,      // drawn by the user: corners put in order, under 4 pixels between them dropped
  kDescribed,  // described by a layout file: as it stands, whatever its size
};

// Creates an object of type NewObjType in a slot, registers it on the canvas and draws it;
// while an operation is armed it carries the operations' handler, as every designed object
// then does.
// slot 0 (or below) asks for the first free slot, 1 to 500 for slot index slot - 1. Returns
// the identifier, or 0 when nothing was created; `made` (when given) receives the slot index
// or -1, since with a base of 0 slot 0's identifier is 0 too. A new object starts without
// texts, also in a slot that an earlier object left them in.
WORD CreateObject(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int slot, int* made = nullptr,
                  Placement how = Placement::kDrawn);

// The slot of a designed object: its identifier less CustomBaseID in 16-bit arithmetic, as
// CreateObject gave it; negative for an identifier below the base.
int SlotIndex(const Object& obj);
// The type (NewObjType) of an identify() code, kTypeNone for a class that is none of the four.
int16_t TypeOfClass(int code);

int16_t EDITOR(Message* msg);
int16_t NEWOBJECTHANDLER(Message* msg);
// The type of new objects: the type button cycles through the four, the New Object dialog
// picks one (or none).
int16_t SETTYPE(Message* msg);
int16_t SELECTNEWOBJECT(Message* msg);
