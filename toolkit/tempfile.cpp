#include "toolkit/tempfile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pc/dos.h"

namespace {

constexpr int kPathLen = dos::MAXPATH;
constexpr int kTries = 100;
constexpr int kLongName = 12;  // ~TMPnnnn.$$$
constexpr int kBaseLen = 8;
constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kRadix = 36;
int NextTempNo = 0;

bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) !=
        std::toupper(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// k in base 36 over `n` characters, the last one least significant; false when it needs more.
bool Digits(int k, int n, char* out) {
  for (int i = n - 1; i >= 0; --i) {
    out[i] = kDigits[k % kRadix];
    k /= kRadix;
  }
  return k == 0;
}

}  // namespace

bool TempName(int k, int room, char* name) {
  if (room >= kLongName) return std::snprintf(name, kLongName + 1, "~TMP%04d.$$$", k % 10000) > 0;
  if (room <= 0) return false;
  if (room == 1) {
    // One character: the tilde first, then the digits and letters.
    if (k > kRadix) return false;
    name[0] = k == 0 ? '~' : kDigits[k - 1];
    name[1] = '\0';
    return true;
  }
  // '~' and digits fill the 8-character base; past 9 characters a dot and an extension follow
  // (a 9-character room leaves the base alone: a name ending in a dot is the same name).
  char digits[kLongName] = {};
  const int extLen = room >= kBaseLen + 2 ? room - kBaseLen - 1 : 0;
  const int baseDigits = (room > kBaseLen ? kBaseLen : room) - 1;
  if (!Digits(k, baseDigits + extLen, digits)) return false;
  name[0] = '~';
  std::memcpy(name + 1, digits, static_cast<size_t>(baseDigits));
  int at = 1 + baseDigits;
  if (extLen > 0) {
    name[at++] = '.';
    std::memcpy(name + at, digits + baseDigits, static_cast<size_t>(extLen));
    at += extLen;
  }
  name[at] = '\0';
  return true;
}

int OpenTempBeside(const char* path, char* temp) {
  temp[0] = 0;
  // The directory part ends at the last separator or at the drive's colon.
  size_t dirLen = 0;
  for (size_t i = 0; path[i] != 0; ++i)
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') dirLen = i + 1;
  const char* target = path + dirLen;
  // DOS takes paths shorter than MAXPATH: what is left after the directory is the name's room,
  // never less than the target's own name when DOS takes the target.
  const int room = kPathLen - 1 - static_cast<int>(dirLen);
  for (int t = 0; t < kTries; ++t) {
    // The short names start from the first each time: there are few of them.
    const int k = room >= kLongName ? NextTempNo++ : t;
    char name[kLongName + 1];
    if (!TempName(k, room, name)) break;
    // A target that does not exist yet is no file that the exclusive create would refuse.
    if (SameName(name, target)) continue;
    std::snprintf(temp, kPathLen, "%.*s%s", static_cast<int>(dirLen), path, name);
    // Another program may hold a name already: the exclusive create tells, and the next is tried.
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
