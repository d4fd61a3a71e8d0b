#pragma once
// Recolouring a planar bitmap in place: the tool icons take the ini's colours this way, and the
// colour-swap tool replaces one colour of a sprite by the drawing colour.
#include "platform/pc/types.h"

// Every pixel byte equal to the low byte of `from` becomes the low byte of `to`; nothing when
// the two are the same 16-bit value.
void RECOLORBMP(BYTE* bitmap, int from, int to);
