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

int LOADPALETTE(const char* name, int* shown) {
  if (shown) *shown = 0;
  WORD size = 0;
  BYTE* data = READFILE(name, size, nullptr);
  if (!data) return -1;
  if (size != kPaletteBytes) {
    char text[40];
    std::snprintf(text, sizeof text, "LoadSize in LoadPal: %d.", size);
    TOPMESSAGE(text);
    if (shown) *shown = V_STRPIXELLEN(text);
  }
  if (size >= kPaletteBytes) VgaPutPaletteRaw(data, kPaletteEntries, 0);
  delete[] data;
  return size;
}
