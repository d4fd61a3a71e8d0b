#pragma once
// Context help and help authoring: the Help and Info buttons, and the handlers that take the
// main screen's messages while a help mode is on.
#include "toolkit/object.h"

int16_t HELPBUTTON(Message* msg);
// FIXME: the help texts, the information panel and help authoring are still to come: the help
// modes end on a release and put the arrow cursor back, Info gives only its press feedback.
int16_t INFOBUTTON(Message* msg);
int16_t HELPMODEHANDLER(Message* msg);
int16_t MAKEHELPHANDLER(Message* msg);
