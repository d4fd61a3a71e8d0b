#include "toolkit/tempfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pc/dos.h"

namespace {

constexpr int kPathLen = 80;
constexpr int kTries = 100;
int NextTempNo = 0;

}  // namespace

int OpenTempBeside(const char* path, char* temp) {
  // The directory part ends at the last separator or at the drive's colon.
  size_t dirLen = 0;
  for (size_t i = 0; path[i] != 0; ++i)
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') dirLen = i + 1;
  for (int t = 0; t < kTries; ++t) {
    // Another program may hold a name already: the exclusive create tells, and the next is tried.
    const int n = std::snprintf(temp, kPathLen, "%.*s~TMP%04d.$$$", static_cast<int>(dirLen), path,
                                NextTempNo++ % 10000);
    if (n < 0 || n >= kPathLen) break;
    const int h = dos::open(temp, dos::read_write | dos::create | dos::exclusive | dos::binary);
    if (h >= 0) return h;
    if (errno != EEXIST) break;
  }
  temp[0] = 0;
  return -1;
}

bool ReplaceWithTemp(const char* temp, const char* path) {
  // One step: at every moment either the old file or the complete new one is in place.
  if (dos::replace(temp, path) == 0) return true;
  dos::remove(temp);
  return false;
}
