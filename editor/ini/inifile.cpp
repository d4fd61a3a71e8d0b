#include "editor/ini/inifile.h"

#include <cstdio>
#include <string>

#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/vidinter.h"

BYTE RawPalData[768];
BYTE* RawPalPtr = nullptr;

namespace {

constexpr int kLineChars = 512;  // what GETMARKLINE reads into
constexpr WORD kPaletteBytes = sizeof RawPalData;
constexpr char kSection = '[';
constexpr char kValue = '`';
constexpr char kNumber = '~';
constexpr const char* kColorsEnd = "[~SysColors]";
// The first pass is asked for 8 and may store 9 (entries 0..8), the second for 2 and may store
// 3 (entries 9..11): GETMARKINTS stores one more than asked, so the two passes fill twelve.
constexpr int kFirstPass = 8;
constexpr int kSecondPass = 2;
constexpr int kSecondStart = kFirstPass + 1;

// One pass of number lines into DefColors from `first` on. The scan writes only the places it
// stores, so they start as the entries are: an entry the pass reaches no line for is left
// exactly as it was.
BOOL ReadColorPass(FILE* ini, int first, int n) {
  int16_t values[kFirstPass + 1];
  for (int i = 0; i <= n; ++i) values[i] = static_cast<int16_t>(DefColors[first + i]);
  BOOL enough = GETMARKINTS(kNumber, values, ini, n, kColorsEnd);
  // A colour is a palette index: a number outside 0..255 (a typo, -1) is used as its low byte,
  // as the colour registers would take it, so every reader of DefColors sees the same colour.
  for (int i = 0; i <= n; ++i) {
    if (values[i] != static_cast<int16_t>(DefColors[first + i]))
      DefColors[first + i] = static_cast<WORD>(values[i]) & 0xFF;
  }
  return enough;
}

// ReadIniNamedFile that also tells the byte count read.
BYTE* ReadNamedFile(const char* value, WORD& size, BYTE* buffer) {
  // The name is built whole: a program directory and value too long for DOS are refused by
  // the DOS layer (READFILE says which name), never cut into the name of another file.
  std::string name;
  if (value[0] == ']') {
    name = ProgDir ? ProgDir : "";
    name += value + 1;
  } else {
    name = value;
  }
  return READFILE(name.c_str(), size, buffer);
}

}  // namespace

BYTE* ReadIniNamedFile(const char* value, WORD capacity, BYTE* buffer) {
  WORD size = capacity;
  return ReadNamedFile(value, size, buffer);
}

void READSYSCOLORS(FILE* ini) {
  char line[kLineChars];
  if (!GETMARKLINE(kSection, line, ini, "SysColors]")) {
    std::printf("Can't find section [SysColors]\n");
    return;
  }
  const char* value = GETMARKLINE(kValue, line, ini, nullptr);
  if (!value) {
    std::printf("Can't find palette file name.\n");
    return;
  }
  RawPalPtr = ReadIniNamedFile(value, kPaletteBytes, RawPalData);
  if (RawPalPtr != RawPalData) std::printf("Warning: RawPalPtr != RawPalData!\n");
  if (!RawPalPtr) std::printf("Error: read file %s failed.\n", value);
  if (ReadColorPass(ini, 0, kFirstPass)) ReadColorPass(ini, kSecondStart, kSecondPass);
}

void READSYSFONT(FILE* ini) {
  if (UserFont) return;  // the font survives a restart; a changed ini does not reload it
  char line[kLineChars];
  if (!GETMARKLINE(kSection, line, ini, "SysFont]")) {
    std::printf("Error! Can't find section [SysFont]\n");
    return;
  }
  const char* value = GETMARKLINE(kValue, line, ini, nullptr);
  if (!value) {
    std::printf("Error! Can't find font file name.\n");
    return;
  }
  WORD size = 0;
  BYTE* font = ReadNamedFile(value, size, nullptr);
  if (!font) {
    std::printf("Error reading font file: %s\n", value);
    return;
  }
  UserFontSize = size;
  UserFont = font;
}

void ReadIniFile() {
  std::string path = ProgDir ? ProgDir : "";
  path += "kelvane.ini";
  FILE* ini = dos::fopen(path.c_str(), "r");
  if (!ini) {
    std::printf("Error opening ini file: %s\n", path.c_str());
    return;
  }
  READSYSCOLORS(ini);
  std::rewind(ini);
  READSYSFONT(ini);
  std::fclose(ini);
}
