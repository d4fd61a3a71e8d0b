#pragma once
// Small fonts for the tests, in the user font file's layout.
#include <vector>

#include "platform/pc/types.h"

namespace vidtest {

// Proportional, first code 'A', 2 rows: 'A' advances 3, 'B' 5, 'C' 7; each glyph fills its
// advance but the last column, so one blank column shows where a character ends.
inline std::vector<BYTE> ProportionalFont() {
  return {'A',  0,    2, 0,  // header
          0x03, 0x03, 3, 0x0F, 0x0F, 5, 0x3F, 0x3F, 7};
}

// Fixed 6 pixels wide, first code '0', 3 rows, two glyphs ('0' and '1'), all bits set.
inline std::vector<BYTE> FixedFont() {
  return {'0', 0, 3, 6, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
}

}  // namespace vidtest
