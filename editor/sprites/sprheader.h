#pragma once
// The sprite-library file's words and record header, shared by the editor and the library
// utility. Names are at most 14 characters: NUL-padded, without terminator when 14 long.
#include <cstddef>

#include "platform/pc/types.h"

constexpr WORD SprLibSig = 0xFE0A;     // the file's first word (bytes 0A FE)
constexpr WORD SprHeaderSig = 0xAECF;  // each record's first word (bytes CF AE)
constexpr int kSprNameLen = 14;

// Copies at most 14 characters of src and fills the rest of the 14 bytes with NULs.
inline void SprCopyName(char* dst, const char* src) {
  int i = 0;
  for (; i < kSprNameLen && src[i] != 0; ++i) dst[i] = src[i];
  for (; i < kSprNameLen; ++i) dst[i] = 0;
}

// Names compared as at most 14 characters each, the letters a..z folded to A..Z and nothing
// else folded. Exact when fold is false.
inline bool SprNameEqual(const char* a, const char* b, bool fold = true) {
  auto up = [fold](char c) { return fold && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  for (int i = 0; i < kSprNameLen; ++i) {
    if (up(a[i]) != up(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

// A name field (at most 14 characters) against a name sought, a C string: a sought name longer
// than 14 characters matches no field, however its first 14 agree.
inline bool SprNameMatches(const char* field, const char* sought, bool fold = true) {
  int len = 0;
  while (len <= kSprNameLen && sought[len] != 0) ++len;
  return len <= kSprNameLen && SprNameEqual(field, sought, fold);
}

// The 16 bytes after a record's signature word, held exactly as they lie in the file.
#pragma pack(push, 1)
class zSprHeader {
 public:
  WORD Size = 0;  // data bytes of the record
  char Name[kSprNameLen] = {};

  // A null name leaves Name untouched.
  zSprHeader(const char* name, unsigned size) : Size(static_cast<WORD>(size)) {
    if (name != nullptr) SprCopyName(Name, name);
  }
};
#pragma pack(pop)
static_assert(sizeof(zSprHeader) == 16, "the record header is 16 bytes in the file");
