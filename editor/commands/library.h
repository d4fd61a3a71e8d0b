#pragma once
// The library panel: its thumbnails, the gap under them, and its buttons.
#include "toolkit/object.h"

// FIXME: still to come; the buttons give only their press feedback (and icon), the thumbnails
// and the gap are plain places.
int16_t THUMBNAILHANDLER(Message* msg);
int16_t PANELGAP(Message* msg);
int16_t LIBPUTGET(Message* msg);
int16_t LIBSCROLL(Message* msg);
int16_t LIBDELETE(Message* msg);
int16_t LIBINSERT(Message* msg);
int16_t LIBLOADSAVE(Message* msg);
