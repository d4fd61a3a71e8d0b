#include "toolkit/fileutil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pc/dos.h"

char* ProgDir = nullptr;
char* StartDir = nullptr;

namespace {

constexpr int kMaxDirs = 5;
constexpr int kDirChars = 80;  // drive letter, colon and path, with the NUL
constexpr int kLineChars = 512;
constexpr int kTempChars = 96;
constexpr int kMarkIntColumn = 20;
// A scan reads at most this much of a file: far more than any ini or help file holds, and an
// end to the scan of whatever else is put in their place.
constexpr size_t kMaxScanBytes = 1 << 20;

char* Dirs[kMaxDirs];
int nDirs = 0;
char LineBuf[kLineChars];

char* CopyString(const char* s) {
  size_t n = std::strlen(s) + 1;
  char* copy = new (std::nothrow) char[n];
  if (copy) std::memcpy(copy, s, n);
  return copy;
}

// The ini files are written by hand, so keys match whatever their case.
bool StartsWithNoCase(const char* text, const char* key) {
  for (; *key; ++text, ++key) {
    if (std::toupper(static_cast<unsigned char>(*text)) !=
        std::toupper(static_cast<unsigned char>(*key)))
      return false;
  }
  return true;
}

// A line compared to an end marker, whatever line end it carries (or none, at end of file).
bool EqualsAsideLineEnd(const char* line, const char* text) {
  size_t n = std::strlen(text);
  if (std::strncmp(line, text, n) != 0) return false;
  const char* rest = line + n;
  while (*rest == '\r' || *rest == '\n') ++rest;
  return *rest == '\0';
}

// The file open for reading, with its whole length; null, with READFILE's message, when it
// cannot be opened.
FILE* OpenWhole(const char* name, long& length) {
  FILE* fp = dos::fopen(name, "rb");
  // A directory is no file to read: the stream may open but has no length to take.
  length = -1;
  if (fp && std::fseek(fp, 0, SEEK_END) == 0) length = std::ftell(fp);
  if (!fp || length < 0) {
    if (fp) std::fclose(fp);
    std::fprintf(stderr, "Error opening %s.\n", name);
    return nullptr;
  }
  std::rewind(fp);
  return fp;
}

// Reads n bytes from where the stream stands and closes it: the bytes read, or -1 when the read
// failed.
long ReadAndClose(FILE* fp, BYTE* data, long n) {
  const size_t got = std::fread(data, 1, static_cast<size_t>(n), fp);
  const bool failed = std::ferror(fp) != 0;
  std::fclose(fp);
  return failed ? -1 : static_cast<long>(got);
}

}  // namespace

BYTE* READFILE(const char* name, WORD& size, BYTE* buf) {
  long length = 0;
  FILE* fp = OpenWhole(name, length);
  if (!fp) return nullptr;
  // The size is a 16-bit count: a file of 64 KB or more would wrap it, so it is refused.
  if (length > 0xFFFF || (buf && length > size)) {
    std::fclose(fp);
    return nullptr;
  }
  BYTE* data = buf ? buf : new (std::nothrow) BYTE[length];
  if (!data) {
    std::fclose(fp);
    return nullptr;
  }
  const long got = ReadAndClose(fp, data, length);
  if (got < 0) {
    if (!buf) delete[] data;
    return nullptr;
  }
  size = static_cast<WORD>(got);
  return data;
}

long READFILEHEAD(const char* name, BYTE* buf, long capacity, long& length) {
  FILE* fp = OpenWhole(name, length);
  if (!fp) return -1;
  return ReadAndClose(fp, buf, std::min(length, capacity));
}

WORD WRITEFILE(const char* name, const BYTE* buf, WORD size) {
  FILE* fp = dos::fopen(name, "wb+");
  if (!fp) return 0;
  size_t put = std::fwrite(buf, 1, size, fp);
  // What is still buffered reaches the disk only at the close: a full disk shows there.
  if (std::fclose(fp) != 0) return 0;
  return static_cast<WORD>(put);
}

BOOL FILEEXIST(const char* name) {
  FILE* fp = dos::fopen(name, "r");
  if (!fp) return 0;
  std::fclose(fp);
  return 1;
}

char* PushDir() {
  if (nDirs == kMaxDirs) return nullptr;
  if (!dos::getcwd(LineBuf, kDirChars)) return nullptr;
  char* copy = CopyString(LineBuf);
  if (!copy) return nullptr;
  Dirs[nDirs++] = copy;
  return copy;
}

BOOL PopDir(char* dest) {
  if (nDirs == 0) return 0;
  const char* path = Dirs[nDirs - 1];
  if (dest) std::snprintf(dest, kDirChars, "%s", path);
  CHDIR(path);
  return DropDir();
}

BOOL DropDir() {
  if (nDirs == 0) return 0;
  char* path = Dirs[--nDirs];
  Dirs[nDirs] = nullptr;
  // The start directory is gone with its entry; a stale pointer would read freed memory.
  if (path == StartDir) StartDir = nullptr;
  delete[] path;
  return 1;
}

void CHDIR(const char* path) {
  if (!path) return;
  dos::setdisk(std::toupper(static_cast<unsigned char>(path[0])) - 'A');
  dos::chdir(path);
}

void SETPROGDIR(const char* path) {
  StartDir = PushDir();
  char drive[dos::MAXDRIVE] = "";
  char dir[dos::MAXDIR] = "";
  char name[dos::MAXFILE] = "";
  char ext[dos::MAXEXT] = "";
  if (!path) path = "";
  dos::fnsplit(path, drive, dir, name, ext);
  size_t parts = std::strlen(drive) + std::strlen(dir) + std::strlen(name) + std::strlen(ext);
  size_t length = std::strlen(drive) + std::strlen(dir);
  // fnsplit cuts a part longer than DOS allowed; a cut directory would name another one, so
  // the program's directory is then taken from the path as it stands.
  if (parts < std::strlen(path)) {
    const char* last = nullptr;
    for (const char* c = path; *c; ++c)
      if (*c == '\\' || *c == '/' || (c == path + 1 && *c == ':')) last = c;
    length = last ? static_cast<size_t>(last - path) + 1 : 0;
  }
  char* prog = new (std::nothrow) char[length + 1];
  if (!prog) return;
  std::memcpy(prog, path, length);
  prog[length] = '\0';
  ProgDir = prog;
}

char* GETMARKLINE(char marker, char* line, FILE* fp, const char* key) {
  if (!fp) return nullptr;
  size_t scanned = 0;
  while (scanned < kMaxScanBytes && std::fgets(line, kLineChars, fp)) {
    // A line of NUL bytes still counts as read, or a file of them would never end the scan.
    scanned += std::max<size_t>(std::strlen(line), 1);
    if (line[0] != marker) continue;
    // The last character is the newline, or on a last line without one, its last character.
    line[std::strlen(line) - 1] = '\0';
    char* text = line[0] ? line + 1 : line;
    if (!key || StartsWithNoCase(text, key)) return text;
  }
  return nullptr;
}

BOOL GETMARKINTS(char marker, int16_t* values, FILE* fp, int n, const char* endText) {
  if (!fp) return 0;
  int stored = 0;
  size_t scanned = 0;
  while (scanned < kMaxScanBytes && std::fgets(LineBuf, kLineChars, fp)) {
    scanned += std::max<size_t>(std::strlen(LineBuf), 1);
    if (endText && EqualsAsideLineEnd(LineBuf, endText)) break;
    if (LineBuf[0] != marker) continue;
    // A line too short for the number, or without digits there, gives 0, so that the values
    // after it keep their places.
    long value = 0;
    if (std::strlen(LineBuf) > kMarkIntColumn)
      value = std::strtol(LineBuf + kMarkIntColumn, nullptr, 10);
    values[stored++] = static_cast<int16_t>(value);
    if (stored > n) break;
  }
  return stored >= n ? 1 : 0;
}

char* CreateTempName(const char* name) {
  static char* buf = nullptr;
  if (!buf) {
    buf = new (std::nothrow) char[kTempChars];
    if (!buf) {
      std::fprintf(stderr, "CreateTempName new failed.\n");
      std::exit(7);
    }
  }
  const char* dir = std::getenv("TEMP");
  if (!dir) dir = std::getenv("TMP");
  if (dir && FILEEXIST(dir)) {
    if (std::strlen(dir) >= kTempChars) return nullptr;
    std::strcpy(buf, dir);
  } else if (!dos::getcwd(buf, kTempChars)) {
    std::fprintf(stderr, "CreateTempName getcwd failed %d.\n", errno);
    std::exit(8);
  }
  size_t used = std::strlen(buf);
  bool has_slash = used > 0 && buf[used - 1] == '\\';
  // Directory, backslash and name must fit the buffer: a longer name is refused, not cut.
  if (used + (has_slash ? 0 : 1) + std::strlen(name) >= kTempChars) return nullptr;
  if (!has_slash) std::strcat(buf, "\\");
  std::strcat(buf, name);
  return buf;
}
