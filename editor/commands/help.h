#pragma once
// Context help: F1 or the Help button puts the main screen into help mode, where the next click
// on a control shows that control's help in the help panel instead of doing what it does; Info
// shows the program's information lines in the same panel.
#include "toolkit/object.h"

int16_t HELPBUTTON(Message* msg);
int16_t INFOBUTTON(Message* msg);
// Every message of the main screen while help mode is on, and the help panel's button's.
int16_t HELPMODEHANDLER(Message* msg);
// A help mode has ended: normal mode, and the arrow pointer, wherever the mouse is.
void ENDHELPMODE();
