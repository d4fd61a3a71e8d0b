// Builds the editor's icon library from its text art, with the editor's own library writer:
//   icon_compile OUT.SLB ART.TXT      (DOS paths; run on the emulated PC, headless)
// Every planned icon must be there at its planned size; the records are written in the order of
// the editor's icon table, named NAME.pbm. Exit code 0, or 1 with the reason on stderr and no
// library left behind.
#include <cstdio>
#include <string>
#include <vector>

#include "assets/editor/icons/icon_art.h"
#include "editor/sprites/sprlist.h"
#include "platform/pc/dos.h"

namespace {

bool ReadText(const char* path, std::string& text) {
  FILE* fp = dos::fopen(path, "rt");
  if (!fp) return false;
  char chunk[1024];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0) text.append(chunk, n);
  const bool ok = !std::ferror(fp);
  std::fclose(fp);
  return ok;
}

int Fail(const char* art, const std::string& why) {
  std::fprintf(stderr, "icon_compile: %s: %s\n", art, why.c_str());
  return 1;
}

}  // namespace

int dos_main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_compile OUT.SLB ART.TXT\n");
    return 1;
  }
  const char* out = argv[1];
  const char* art = argv[2];
  std::string text;
  if (!ReadText(art, text)) return Fail(art, "cannot read it");
  std::vector<IconArt> icons;
  std::vector<const IconArt*> ordered;
  std::string error;
  if (!ParseIconArt(text, icons, error) || !OrderByPlan(icons, ordered, error)) {
    return Fail(art, error);
  }

  SprList lib;
  for (int i = 0; i < kIconCount; ++i) {
    const std::vector<BYTE> pbm = IconToPbm(*ordered[i]);
    const std::string name = ordered[i]->name + ".pbm";
    lib.Append();
    lib.Seek(static_cast<int16_t>(i), 1);
    if (lib.StoreSprite(pbm.data(), name.c_str()) != i) return Fail(art, "out of memory");
  }
  lib.SetFileName(out);
  if (lib.WriteLib() != kIconCount) {
    dos::remove(out);  // a short library would only fail later, at the editor's start
    std::fprintf(stderr, "icon_compile: cannot write %s\n", out);
    return 1;
  }
  return 0;
}
