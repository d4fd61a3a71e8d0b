/*
 * Makes one pass over the bytes behind the two-byte header: 4 columns by 8 rows give 128.
 */
#include "editor/sprites/recolor.h"

void RECOLORBMP(BYTE* bitmap, int from, int to) {
  const BYTE f = static_cast<BYTE>(from), t = static_cast<BYTE>(to);
  if (static_cast<WORD>(from) == static_cast<WORD>(to)) return;
  const unsigned pixels = 4u * bitmap[0] * bitmap[1];
  for (BYTE *p = bitmap + 2, *end = p + pixels; p != end; ++p)
    if (*p == f) *p = t;
}
