// The system colours of the demos: the defaults, then the first seven values of the
// "[SysColors]" section of "kelvane.ini" in the current directory, the sprite editor's file.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "demos/panning/vidpan.h"
#include "platform/pc/dos.h"

namespace {

// Lines are read in pieces of at most this many characters; a longer line goes on in the
// next piece.
constexpr int kPieceChars = 29;
constexpr char kSection[] = "[SysColors]";
constexpr char kValueMark = '~';
constexpr int kValueColumn = 20;
// The entries this back end draws with: the editor's file has twelve, the rest are its own.
constexpr int kEntriesRead = 7;
constexpr WORD kDefaults[6] = {3, 6, 1, 4, 2, 5};

bool IsSectionLine(const char* piece) {
  for (int i = 0; kSection[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(piece[i])) !=
        std::tolower(static_cast<unsigned char>(kSection[i])))
      return false;
  return true;
}

// A "%d" number at the value column, or false when the piece ends before it or holds none
// there. 16-bit, as the value is kept: digits beyond wrap around instead of overflowing.
bool ReadValue(const char* piece, WORD& value) {
  if (std::strlen(piece) <= static_cast<size_t>(kValueColumn)) return false;
  const char* p = piece + kValueColumn;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  WORD v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    v = static_cast<WORD>(v * 10 + (*p - '0'));
  value = negative ? static_cast<WORD>(-v) : v;
  return true;
}

}  // namespace

void v_ResetColors() {
  for (int i = 0; i < 6; ++i) DefColors[i] = kDefaults[i];
  FILE* fp = dos::fopen(vidpan::kIniFile, "rt");
  if (!fp) return;
  char piece[kPieceChars + 1];
  bool in_section = false;
  while (!in_section && std::fgets(piece, sizeof piece, fp)) in_section = IsSectionLine(piece);
  // A line without a number repeats the one before it.
  WORD last = 0;
  int entry = 0;
  while (in_section && entry < kEntriesRead && std::fgets(piece, sizeof piece, fp)) {
    if (piece[0] != kValueMark) continue;
    ReadValue(piece, last);
    DefColors[entry++] = last;
  }
  std::fclose(fp);
}
