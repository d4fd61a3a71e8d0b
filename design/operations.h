#pragma once
// The object operations and the canvas's own loop, in which the designed objects receive the
// mouse and the keyboard themselves: in test mode they react as in a running program, and
// while an operation is armed the next press or click on one applies the operation to it.
//
// Choosing an operation (the Operations dialog) does not arm it; a click on the operation
// button beside it does, and a second click disarms it. Paste acts at once on that click. An
// armed operation applies once, then every object gets its normal handler back (RestoreObjs).
#include "toolkit/object.h"

// The Operations button and the buttons of its dialog.
int16_t SELECTOBJECTOPERATION(Message* msg);
// The operation button: shows the chosen operation, arms and disarms it, pastes.
int16_t OBJECTOPERATION(Message* msg);

// The canvas handler of the test and operating modes: a press on the canvas runs the canvas's
// own loop and hands that press on to the object under the mouse; 1 after the loop has run.
int16_t ACTIVATEEDITVIEWMGR(Message* msg);
// The handler of every designed object while an operation is armed.
int16_t DOOBJOPER(Message* msg);
// Gives every designed object and the canvas their normal-mode handlers back, drops a drag
// and ends the canvas's own loop.
void RestoreObjs();
