// Fuzz target of the planar-bitmap conversions behind the editor's size checks. The input's
// first byte picks the direction and whether the target is one byte too small; the rest is the
// bitmap, exactly as long as the input. A conversion may run only on what was read and write
// only into the target's room (the sanitizers see anything else), and a conversion back must
// give the bitmap again.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/sprites/sprbuf.h"
#include "platform/host/testing/fuzz_target.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Bitmap(uint8_t mode, int w, int h) {
  Bytes b = {mode, static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
  for (int k = 0; k < (mode & 1 ? w : 4 * w) * h; ++k) b.push_back(static_cast<uint8_t>(k));
  return b;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  return {
      {0, 1, 2, 0xA0, 0xA1, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1},  // the 4 x 2 PBM
      {1, 4, 2, 0xA0, 0xB0, 0xC0, 0xD0, 0xA1, 0xB1, 0xC1, 0xD1},  // and its linear form
      Bitmap(0, 16, 64),
      Bitmap(0, 64, 1),
      Bitmap(1, 30, 2),
      Bitmap(1, 128, 4),
      Bitmap(2, 3, 3),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool to_pbm = (data[0] & 1) != 0, short_target = (data[0] & 2) != 0;
  const BYTE* source = data + 1;
  const size_t length = size - 1;
  const bool whole = to_pbm ? LinearFits(source, length) : PbmFits(source, length);
  const size_t need = whole ? (to_pbm ? LinearSize(source) : PbmSize(source)) : 1;
  const size_t room = short_target ? need - 1 : need;

  // Exactly `room` bytes on the heap, so that a write past them is caught.
  BYTE* target = static_cast<BYTE*>(std::malloc(room == 0 ? 1 : room));
  if (room > 0) std::memset(target, 0xEE, room);
  const int result = to_pbm ? LinearToPbmChecked(source, length, target, room)
                            : PbmToLinearChecked(source, length, target, room);
  if (result == 0) {
    if (!whole || short_target) std::abort();
    BYTE* again = static_cast<BYTE*>(std::malloc(need));
    const int back = to_pbm ? PbmToLinearChecked(target, need, again, need)
                            : LinearToPbmChecked(target, need, again, need);
    if (back != 0 || std::memcmp(again, source, need) != 0) std::abort();
    std::free(again);
  } else {
    for (size_t k = 0; k < room; ++k)
      if (target[k] != 0xEE) std::abort();  // refused means nothing written
  }
  std::free(target);
  return 0;
}
