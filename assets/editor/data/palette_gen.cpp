// Writes the VGA's default 256-colour palette, as the emulated DAC holds it after a reset, as
// a raw palette file (768 bytes of 6-bit red, green, blue) to every path it is given.
#include <cstdio>

#include "platform/pc/vga.h"

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: palette_gen FILE...\n");
    return 2;
  }
  const pc::Dac dac;
  for (int i = 1; i < argc; ++i) {
    std::FILE* out = std::fopen(argv[i], "wb");
    bool ok = out && std::fwrite(dac.rgb6.data(), 1, dac.rgb6.size(), out) == dac.rgb6.size();
    if (out && std::fclose(out) != 0) ok = false;
    if (!ok) {
      std::fprintf(stderr, "palette_gen: cannot write %s\n", argv[i]);
      std::remove(argv[i]);
      return 1;
    }
  }
  return 0;
}
