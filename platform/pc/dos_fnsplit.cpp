// fnsplit and fnmerge as the run-time library had them: the drive keeps its colon, the
// directory its trailing backslash, the extension its dot; "." and ".." at the end are
// directory. Both '\\' and '/' separate. Each part is cut to its buffer (MAXDRIVE, MAXDIR,
// MAXFILE, MAXEXT), as the library did, since the callers' buffers have those sizes.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/pc/dos.h"
#include "platform/pc/dos_service.h"

namespace {

void put(char* out, std::string_view part, size_t size) {
  if (!out) return;
  const size_t n = std::min(part.size(), size - 1);
  if (n > 0) std::memcpy(out, part.data(), n);
  out[n] = '\0';
}

}  // namespace

namespace dos {

int fnsplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  pc::dos_enter();
  std::string_view s = path ? path : "";
  int flags = 0;
  if (s.find_first_of("*?") != std::string_view::npos) flags |= WILDCARDS;

  std::string_view drv, d, n, e;
  if (s.size() >= 2 && s[1] == ':') {
    drv = s.substr(0, 2);
    s.remove_prefix(2);
  }
  const size_t slash = s.find_last_of("\\/");
  d = slash == std::string_view::npos ? std::string_view{} : s.substr(0, slash + 1);
  std::string_view file = s.substr(d.size());
  if (file == "." || file == "..") {
    d = s;
    file = {};
  }
  const size_t dot = file.rfind('.');
  n = file.substr(0, dot);
  if (dot != std::string_view::npos) e = file.substr(dot);

  if (!drv.empty()) flags |= DRIVE;
  if (!d.empty()) flags |= DIRECTORY;
  if (!n.empty()) flags |= FILENAME;
  if (!e.empty()) flags |= EXTENSION;
  put(drive, drv, MAXDRIVE);
  put(dir, d, MAXDIR);
  put(name, n, MAXFILE);
  put(ext, e, MAXEXT);
  return flags;
}

void fnmerge(char* path, const char* drive, const char* dir, const char* name, const char* ext) {
  pc::dos_enter();
  if (!path) return;
  std::string out;
  if (drive && *drive) {
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    if (out.back() != '\\' && out.back() != '/') out += '\\';
  }
  if (name) out += name;
  if (ext && *ext) {
    if (*ext != '.') out += '.';
    out += ext;
  }
  // The library wrote past MAXPATH here; a cut path would name another file, so the caller gets
  // an empty one, which no open accepts.
  if (out.size() >= static_cast<size_t>(MAXPATH)) {
    errno = ENAMETOOLONG;
    out.clear();
  }
  std::memcpy(path, out.c_str(), out.size() + 1);
}

}  // namespace dos
