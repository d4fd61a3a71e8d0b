#include "dorvick/filename.h"

#include <cstring>

bool IsLocalFileName(const char* name) {
  if (name[0] == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "\\/:") == nullptr;
}
