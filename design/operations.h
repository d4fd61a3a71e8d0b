#pragma once
// The canvas's own loop, in which the designed objects receive the mouse and the keyboard
// themselves: test mode now, the object operations later.
#include "toolkit/object.h"

// The canvas handler of the test (and operating) mode: a press on the canvas runs the canvas's
// own loop and hands that press on to the object under the mouse; 1 after the loop has run.
int16_t ACTIVATEEDITVIEWMGR(Message* msg);
// Gives every designed object and the canvas their normal-mode handlers back and ends the
// canvas's own loop.
void RestoreObjs();

// The Operations button and the operation button.
// FIXME: the object operations (choosing, arming, move, resize, delete, cut, copy, paste and
// object info) are not built yet; both buttons show their press feedback only.
int16_t SELECTOBJECTOPERATION(Message* msg);
int16_t OBJECTOPERATION(Message* msg);
