#pragma once
// Planar sprites (PBM) as the editor keeps them: columns of 4 pixels, rows, four planes.
// A PBM whose columns byte is 0 is empty whatever its height says.
//
// Bitmaps from outside (a file, a library record) are trusted only as far as they were read:
// check them with the Fits functions, or convert them with the Checked conversions, before
// anything copies or converts the bytes that their header describes.
#include <cstddef>

#include "editor/state/state.h"

constexpr int kMaxSpriteSide = 64;

inline bool PbmIsEmpty(const BYTE* pbm) {
  return pbm[0] == 0;
}
// Wider than 64 pixels or higher than 64 rows: more than a view slot holds.
inline bool PbmLargerThanSlot(const BYTE* pbm) {
  return 4 * pbm[0] > kMaxSpriteSide || pbm[1] > kMaxSpriteSide;
}
// The bytes of a PBM by its own header: 2 + 4 x columns x rows.
inline unsigned PbmSize(const BYTE* pbm) {
  return 2u + 4u * pbm[0] * pbm[1];
}
// The bytes of a linear bitmap by its own header: 2 + width x height.
inline unsigned LinearSize(const BYTE* linear) {
  return 2u + 1u * linear[0] * linear[1];
}

// Whether `length` bytes hold the header and every byte that it describes.
bool PbmFits(const BYTE* data, size_t length);
bool LinearFits(const BYTE* data, size_t length);

// Whether `length` bytes from outside (a file, a library record) are a PBM that may go into a
// sprite buffer: the header is there, describes at most 64 x 64 pixels and no more bytes than
// were read.
bool PbmFitsSpriteBuffer(const BYTE* data, size_t length);

// Whether `length` bytes are a sprite that a view slot can show and edit: 1 to 16 columns, 1
// to 64 rows, and every byte that the header describes read.
bool PbmIsSlotSprite(const BYTE* data, size_t length);

// Copies the PBM (its own header's size) into a 4098-byte sprite buffer; refuses (0) one that
// does not fit, leaving the buffer as it was. 1 when copied.
int PbmCopyToBuffer(BYTE* buffer, const BYTE* pbm, size_t length);

// VgaPbmToLinear and VgaLinearToPbm for bitmaps of `length` bytes into a target of `room`
// bytes: 1 and nothing written when the source does not hold what its header describes or the
// result would not fit, otherwise what the conversion returns.
int PbmToLinearChecked(const BYTE* pbm, size_t length, BYTE* linear, size_t room);
int LinearToPbmChecked(const BYTE* linear, size_t length, BYTE* pbm, size_t room);
