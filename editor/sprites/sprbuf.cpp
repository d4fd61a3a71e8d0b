// Size checks of bitmaps from outside, before they are copied or converted.
#include "editor/sprites/sprbuf.h"

#include <cstring>

#include "platform/modex/modex.h"

bool PbmFits(const BYTE* data, size_t length) {
  return data != nullptr && length >= 2 && length >= PbmSize(data);
}

bool LinearFits(const BYTE* data, size_t length) {
  return data != nullptr && length >= 2 && length >= LinearSize(data);
}

bool PbmFitsSpriteBuffer(const BYTE* data, size_t length) {
  if (!PbmFits(data, length)) return false;
  // An empty sprite is its header alone, whatever its height byte says.
  if (PbmIsEmpty(data)) return true;
  return 4 * data[0] <= kMaxSpriteSide && data[1] <= kMaxSpriteSide;
}

bool PbmIsSlotSprite(const BYTE* data, size_t length) {
  return PbmFitsSpriteBuffer(data, length) && data[0] >= 1 && data[1] >= 1;
}

int PbmCopyToBuffer(BYTE* buffer, const BYTE* pbm, size_t length) {
  if (buffer == nullptr || !PbmFitsSpriteBuffer(pbm, length)) return 0;
  std::memcpy(buffer, pbm, PbmSize(pbm));
  return 1;
}

// Both conversions write as many bytes as they read: the target needs the source's size.
int PbmToLinearChecked(const BYTE* pbm, size_t length, BYTE* linear, size_t room) {
  if (linear == nullptr || !PbmFits(pbm, length) || room < PbmSize(pbm)) return 1;
  return VgaPbmToLinear(pbm, linear);
}

int LinearToPbmChecked(const BYTE* linear, size_t length, BYTE* pbm, size_t room) {
  if (pbm == nullptr || !LinearFits(linear, length) || room < LinearSize(linear)) return 1;
  return VgaLinearToPbm(linear, pbm);
}
