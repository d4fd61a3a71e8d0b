// The DAC: whole ranges of colour registers, and single entries.
#include <algorithm>

#include "platform/modex/kit_internal.h"
#include "platform/pc/machine.h"

namespace {

// The registers may only be written during the retrace without snow; 61 entries fit in one.
constexpr int kEntriesPerRetrace = 61;

// Limits first..first+count-1 to the 256 registers; returns false when nothing is left.
bool clamp_range(int& count, int& first) {
  if (first < 0) {
    count += first;
    first = 0;
  }
  count = std::min(count, 256 - first);
  return count > 0;
}

}  // namespace

void VgaPutPaletteRaw(const BYTE* rgb, int count, int first) {
  if (rgb == nullptr) return;
  const BYTE* src = rgb + (first < 0 ? -3L * first : 0);
  if (!clamp_range(count, first)) return;
  pc::Machine& machine = pc::Machine::get();
  pc::Dac& dac = machine.vga.dac;
  for (int done = 0; done < count; done += kEntriesPerRetrace) {
    machine.wait_retrace();
    const int batch = std::min(kEntriesPerRetrace, count - done);
    for (int i = done; i < done + batch; ++i)
      dac.set(first + i, src[3 * i] & 63, src[3 * i + 1] & 63, src[3 * i + 2] & 63);
    machine.vga.touch();
  }
}

void VgaGetPaletteRaw(BYTE* rgb, int count, int first) {
  if (rgb == nullptr) return;
  BYTE* dst = rgb + (first < 0 ? -3L * first : 0);
  if (!clamp_range(count, first)) return;
  const pc::Dac& dac = modex_kit::vga().dac;
  std::copy_n(dac.rgb6.begin() + 3 * first, 3 * count, dst);
}

void VgaSetRGB(int colour, int r, int g, int b) {
  pc::Vga& vga = modex_kit::vga();
  vga.dac.set(colour & 0xFF, static_cast<uint8_t>(r & 63), static_cast<uint8_t>(g & 63),
              static_cast<uint8_t>(b & 63));
  vga.touch();
}
