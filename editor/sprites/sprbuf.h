#pragma once
// Planar sprites (PBM) as the editor keeps them: columns of 4 pixels, rows, four planes.
// A PBM whose columns byte is 0 is empty whatever its height says.
#include <cstddef>

#include "editor/state/state.h"

constexpr int kMaxSpriteSide = 64;

inline bool PbmIsEmpty(const BYTE* pbm) {
  return pbm[0] == 0;
}
// The bytes of a PBM by its own header: 2 + 4 x columns x rows.
inline unsigned PbmSize(const BYTE* pbm) {
  return 2u + 4u * pbm[0] * pbm[1];
}

// Whether `length` bytes from outside (a file, a library record) are a PBM that may go into a
// sprite buffer: the header is there, describes at most 64 x 64 pixels and no more bytes than
// were read.
bool PbmFitsSpriteBuffer(const BYTE* data, size_t length);

// Copies the PBM (its own header's size) into a 4098-byte sprite buffer; refuses (0) one that
// does not fit, leaving the buffer as it was. 1 when copied.
int PbmCopyToBuffer(BYTE* buffer, const BYTE* pbm, size_t length);
