// Fuzz target of the raw palette reader: the input is a palette file on drive D:. A file of at
// least 768 bytes sets the 256 colour registers to its first 768 bytes (as 6-bit values), any
// other changes none of them; the size comes back either way.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/commands/palfile.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/modex/vidmodex.h"

namespace {

struct Scratch {
  Scratch() : dir("palfuzz") {
    machine.machine().disk().map_drive('D', dir.str());
    VgaSetMode(1, 320);
    VgaTextInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
  }
  pc::testing::ScratchDir dir;
  pc::testing::TestMachine machine;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  std::vector<uint8_t> whole(768);
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<uint8_t>(i % 64);
  std::vector<uint8_t> longer = whole, shorter = whole;
  longer.push_back(9);
  shorter.pop_back();
  return {whole, longer, shorter, {}, std::vector<uint8_t>(768, 0xFF)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch& s = scratch();
  s.dir.put("FUZZ.PAL", std::string(reinterpret_cast<const char*>(data), size));
  std::vector<BYTE> before(kPaletteBytes), after(kPaletteBytes);
  for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<BYTE>((i * 7 + size) % 64);
  VgaPutPaletteRaw(before.data(), kPaletteEntries, 0);

  const long got = LOADPALETTE("D:\\FUZZ.PAL");

  VgaGetPaletteRaw(after.data(), kPaletteEntries, 0);
  if (got != static_cast<long>(size)) std::abort();
  for (int i = 0; i < kPaletteBytes; ++i) {
    const BYTE want = size >= kPaletteBytes ? data[i] & 63 : before[i];
    if (after[static_cast<size_t>(i)] != want) std::abort();
  }
  return 0;
}
