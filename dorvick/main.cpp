// dorvick: lists the sprites of a sprite-library file and saves chosen ones as planar-bitmap
// files in the current directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dorvick/filename.h"
#include "dorvick/sprlib.h"
#include "platform/pc/dos.h"

namespace {

void Usage() {
  std::printf("\nUsage: dorvick filename [savename] [!]\n\n");
  std::printf("    If savename is given and a sprite with the same\n");
  std::printf("    name is found in the library, then the sprite will\n");
  std::printf("    be saved as a PBM file.  If '!' is given, then\n");
  std::printf("    'savename' is treated as an index of the sprite\n");
  std::printf("    you want to save.\n");
}

// Saves entry `index` under its name, as a file of the current directory; a name that would
// lead elsewhere is refused as DOS refuses an invalid one. WriteSpr looks at the cursor first,
// so the cursor is put on the entry for the save: a library holding the name more than once
// saves the entry listed, not another of that name. The walk's cursor is kept. False when the
// file was not written ("Write failed." says so).
bool Save(zSprLib& lib, int16_t index, const char* entryName) {
  char name[kSprNameLen + 1];
  std::memcpy(name, entryName, kSprNameLen);
  name[kSprNameLen] = 0;
  if (!IsLocalFileName(name)) {
    std::printf("Write failed.\n");
    return false;
  }
  zSprData* walk = lib.Cur;
  const int16_t walkIdx = lib.CurIdx;
  lib.GetNth(index);
  const bool written = lib.WriteSpr(name, name) >= 0;
  lib.Cur = walk;
  lib.CurIdx = walkIdx;
  return written;
}

}  // namespace

int dos_main(int argc, char* argv[]) {
  if (argc < 2) {
    Usage();
    return 1;
  }
  if (std::strlen(argv[1]) >= zSprLib::kFileNameLen) {
    std::printf("dorvick: the library name is longer than %d characters.\n",
                zSprLib::kFileNameLen - 1);
    return 1;
  }
  // Whatever was read is listed, and asked-for entries among it saved; anything that went
  // wrong, in reading or in what the command line asked, ends the run with 1.
  zSprLib lib(argv[1]);
  lib.ReadLib(1, 0);
  const bool opened = lib.LastRead() != zSprLib::ReadState::kNotOpened;
  bool failed = lib.LastRead() != zSprLib::ReadState::kWhole;
  // The reader passes over a file it cannot open without a word; the user needs to hear it.
  if (!opened) std::printf("Error opening %s.\n", argv[1]);
  const bool byName = argc == 3;
  const bool byIndex = argc == 4;
  const long wanted = byIndex ? std::strtol(argv[2], nullptr, 10) : 0;
  bool found = false;
  int16_t i = 0;
  for (char* name = lib.GetFirst(); name; name = lib.GetNext(), ++i) {
    char shown[kSprNameLen + 1];
    ListingName(name, shown);
    std::printf("%5d: %s\n", i, shown);
    if ((byName && SprNameEqual(name, argv[2])) || (byIndex && i == wanted)) {
      found = true;
      if (!Save(lib, i, name)) failed = true;
    }
  }
  if ((byName || byIndex) && !found) {
    failed = true;
    if (opened && byName) std::printf("No sprite named %s.\n", argv[2]);
    if (opened && byIndex) std::printf("No sprite number %ld.\n", wanted);
  }
  std::fflush(stdout);
  return failed ? 1 : 0;
}
