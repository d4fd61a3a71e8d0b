#pragma once
// The animation preview's button.
#include "toolkit/object.h"

// FIXME: still to come; the button gives only its press feedback and icon.
int16_t ANIMATE(Message* msg);
