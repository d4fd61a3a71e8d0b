#pragma once
// The sprite scaling routine: a nearest-neighbour scaled copy of a linear bitmap's pixels into
// a linear destination buffer.
//
//   VgaScaleDest = out + 2;  // where destination row 0, column 0 lies
//   VgaScalePitch = 64;      // bytes from one destination row to the next
//   VgaScaleBitmap(0, 0, 64, 64, 16, 16, in + 2);
//
// Destination pixel (x + i, y + j) takes the source pixel (i * sw / dw, j * sh / dh), so with
// dw = sw x k and dh = sh x k for a whole k every source pixel becomes one k x k block. Only
// destination pixels inside the clip rectangle, 0 <= x < 320 and 0 <= y < 200, are written;
// the buffer must hold them (pitch x the last row written + the last column + 1 bytes). A call
// with dw or dh below 2, a source without pixels or no destination writes nothing.
#include "platform/pc/types.h"

extern BYTE* VgaScaleDest;
extern int VgaScalePitch;

void VgaScaleBitmap(int x, int y, int dw, int dh, int sw, int sh, const BYTE* src);
