#include "editor/commands/palfile.h"

#include <cstdio>

#include "editor/commands/wholefile.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "toolkit/fileutil.h"
#include "toolkit/vidinter.h"

bool SAVEPALETTE(const char* name) {
  BYTE rgb[kPaletteBytes];
  VgaGetPaletteRaw(rgb, kPaletteEntries, 0);
  return REPLACEFILE(name, rgb, kPaletteBytes) == kPaletteBytes;
}

long LOADPALETTE(const char* name, int* shown) {
  if (shown) *shown = 0;
  // Only the first 768 bytes are ever used: a file of any length is read no further, and its
  // length is said in full.
  BYTE rgb[kPaletteBytes];
  long size = 0;
  const long got = READFILEHEAD(name, rgb, kPaletteBytes, size);
  if (got < 0) return -1;
  if (size != kPaletteBytes) {
    char text[48];
    std::snprintf(text, sizeof text, "LoadSize in LoadPal: %ld.", size);
    TOPMESSAGE(text);
    if (shown) *shown = V_STRPIXELLEN(text);
  }
  // A file cut short while it was read gives fewer bytes than its length said.
  if (got == kPaletteBytes) VgaPutPaletteRaw(rgb, kPaletteEntries, 0);
  return size;
}
