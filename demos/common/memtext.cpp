/*
 * Reads the free conventional memory and formats it as a caption in a buffer the caller owns.
 */
#include "demos/common/memtext.h"

#include <cstdio>

#include "platform/pc/dos.h"

namespace demos {

unsigned FreeMemory() {
  return static_cast<unsigned>(dos::farcoreleft());
}

char* FormatCoreLeft(char* buf, std::size_t size, unsigned bytes) {
  std::snprintf(buf, size, "coreleft: %u bytes", bytes);
  return buf;
}

}  // namespace demos
