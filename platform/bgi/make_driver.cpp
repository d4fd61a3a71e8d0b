// Writes the driver file EGAVGA.BGI: the header initgraph checks, and a line for people who look.
#include <cstdio>

#include "platform/bgi/driver_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  static const char note[] = "16-colour 640x480 driver of the emulated VGA\r\n";
  bool ok =
      std::fwrite(bgi::driver_header, 1, bgi::driver_header_size, f) == bgi::driver_header_size &&
      std::fwrite(note, 1, sizeof note - 1, f) == sizeof note - 1;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::perror(argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
