#pragma once
// The handlers of the main screen's buttons, the colour selector and the library panel, and
// the help-mode handlers. Undo works; the others give their press feedback and paint their
// icons, and their commands are still to come.
#include "toolkit/object.h"

int16_t UNDOSPRITE(Message* msg);

// FIXME: the commands below are still to come; each gives only its press feedback (and icon).
int16_t COLORSELECT(Message* msg);
int16_t PALETTEBUTTON(Message* msg);
int16_t PBMLOADSAVE(Message* msg);
int16_t TOOLSELECT(Message* msg);
int16_t CLEARSPRITE(Message* msg);
int16_t ROTATEFLIP(Message* msg);
int16_t PIXELCOLOR(Message* msg);
int16_t RESIZESPRITE(Message* msg);
int16_t ANIMATE(Message* msg);
int16_t INFOBUTTON(Message* msg);
int16_t QUITEDITOR(Message* msg);
int16_t THUMBNAILHANDLER(Message* msg);
int16_t PANELGAP(Message* msg);
int16_t LIBPUTGET(Message* msg);
int16_t LIBSCROLL(Message* msg);
int16_t LIBDELETE(Message* msg);
int16_t LIBINSERT(Message* msg);
int16_t LIBLOADSAVE(Message* msg);
// F2 on the main screen.
void TOGGLETEXTCOLORS();
// The help modes: for now each ends its mode on a release and puts the arrow cursor back.
int16_t HELPMODEHANDLER(Message* msg);
int16_t MAKEHELPHANDLER(Message* msg);
