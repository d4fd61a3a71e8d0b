/*
 * Filters entry names: ListingName masks C0 and C1 control codes and terminates after at most 14
 * bytes, IsLocalFileName rejects empty names and paths.
 */
#include "dorvick/filename.h"

#include <cstring>

void ListingName(const char* name, char* out) {
  int i = 0;
  for (; i < 14 && name[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    out[i] = c < 0x20 || (c >= 0x7F && c <= 0x9F) ? '?' : static_cast<char>(c);
  }
  out[i] = 0;
}

bool IsLocalFileName(const char* name) {
  if (name[0] == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "\\/:") == nullptr;
}
