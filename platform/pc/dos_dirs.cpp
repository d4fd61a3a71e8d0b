// Current drive and directories. As on DOS, chdir with a drive letter sets that drive's current
// directory and leaves the current drive alone.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pc/dos.h"
#include "platform/pc/dos_service.h"

namespace dos {

int chdir(const char* path) {
  pc::dos_enter();
  return pc::dos_disk().change_dir(path) ? 0 : -1;
}

char* getcwd(char* buf, int n) {
  pc::dos_enter();
  pc::DosDisk& disk = pc::dos_disk();
  std::string dir;
  if (!disk.current_dir(disk.current_drive(), dir)) return nullptr;
  const std::string cwd =
      std::string(1, static_cast<char>('A' + disk.current_drive())) + ":\\" + dir;
  if (n <= 0 || cwd.size() + 1 > static_cast<size_t>(n)) {
    errno = ERANGE;
    return nullptr;
  }
  if (!buf) {
    // As the run-time library: a null buffer is allocated with n bytes for the caller to free.
    buf = static_cast<char*>(std::malloc(static_cast<size_t>(n)));
    if (!buf) {
      errno = ENOMEM;
      return nullptr;
    }
  }
  std::memcpy(buf, cwd.c_str(), cwd.size() + 1);
  return buf;
}

int getdisk() {
  pc::dos_enter();
  return pc::dos_disk().current_drive();
}

int setdisk(int drive) {
  pc::dos_enter();
  pc::DosDisk& disk = pc::dos_disk();
  disk.set_current_drive(drive);  // an absent drive leaves the current one, as DOS did
  return disk.last_drive();
}

int getcurdir(int drive, char* dir) {
  pc::dos_enter();
  pc::DosDisk& disk = pc::dos_disk();
  if (!dir) {
    errno = EINVAL;
    return -1;
  }
  const int d = drive == 0 ? disk.current_drive() : drive - 1;
  std::string cur;
  if (!disk.current_dir(d, cur)) return -1;
  // Callers hold MAXDIR bytes; a deeper host directory is refused rather than cut.
  if (cur.size() + 1 > static_cast<size_t>(MAXDIR)) {
    errno = ERANGE;
    return -1;
  }
  std::memcpy(dir, cur.c_str(), cur.size() + 1);
  return 0;
}

}  // namespace dos
