#pragma once
// Sprites in planar-bitmap files (".pbm", one PBM and nothing else): the Load and Save buttons.
#include "toolkit/object.h"

// FIXME: still to come; the buttons give only their press feedback and icons.
int16_t PBMLOADSAVE(Message* msg);
