// The directory search. findfirst lists the whole directory at once, in a stable order ("." and
// ".." first, then by 8.3 name), and findnext hands the entries out; the list is freed with
// the last entry. What kind each entry is comes from the directory's read (the host's stat
// where that does not tell); its size, time and read-only bit from a stat when it is handed
// out, so that a search that a caller stops early costs what it handed out, not the
// directory. An entry gone by then, or become one the search did not ask for, is passed over.
//
// Attributes as DOS gave them: ordinary files (read-only and archive ones too) are always
// found; directories, hidden entries (host names beginning with '.') and system entries (host
// devices, pipes and sockets, which a program must not open as files) only when the search asks
// for them.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/dos_service.h"

namespace {

using pc::DosFound;

DosFound entry_of(const std::string& name, const struct stat& st, bool hidden) {
  DosFound f;
  f.name = name;
  if (S_ISDIR(st.st_mode))
    f.attrib = dos::FA_DIREC;
  else if (S_ISREG(st.st_mode))
    f.attrib = dos::FA_ARCH;
  else
    f.attrib = dos::FA_SYSTEM;
  if (hidden) f.attrib |= dos::FA_HIDDEN;
  if (pc::host_read_only(st)) f.attrib |= dos::FA_RDONLY;
  const pc::DosStamp stamp = pc::dos_stamp_of(st.st_mtime);
  f.time = stamp.time;
  f.date = stamp.date;
  f.size = S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : 0;
  return f;
}

bool wanted(uint8_t attrib, int asked) {
  const int special = attrib & (dos::FA_DIREC | dos::FA_HIDDEN | dos::FA_SYSTEM);
  return (special & ~asked) == 0;
}

// The attribute that decides whether a search wants an entry, from the kind the directory's
// read told; 0xFF: it did not tell (a link, or a file system that does not say).
uint8_t kind_attrib(uint8_t kind) {
  switch (kind) {
    case DT_DIR:
      return dos::FA_DIREC;
    case DT_REG:
      return dos::FA_ARCH;
    case DT_LNK:
    case DT_UNKNOWN:
      return 0xFF;
    default:
      return dos::FA_SYSTEM;
  }
}

// Fills in what only a stat tells; false when the entry is gone or no longer wanted.
bool look_at(DosFound& f, int asked) {
  if (f.host.empty()) return true;
  struct stat st;
  if (::stat(f.host.c_str(), &st) != 0) return false;
  const bool hidden = (f.attrib & dos::FA_HIDDEN) != 0;
  f = entry_of(f.name, st, hidden);
  return wanted(f.attrib, asked);
}

void fill(dos::ffblk* blk, const DosFound& f) {
  std::memset(blk->ff_reserved, 0, sizeof blk->ff_reserved);
  blk->ff_attrib = static_cast<char>(f.attrib);
  blk->ff_ftime = f.time;
  blk->ff_fdate = f.date;
  blk->ff_fsize = f.size;
  std::snprintf(blk->ff_name, sizeof blk->ff_name, "%s", f.name.c_str());
}

}  // namespace

namespace dos {

int findfirst(const char* mask, ffblk* blk, int attrib) {
  pc::dos_enter();
  // The search's list is DOS's own, as the directory's names are: not the program's memory,
  // which would otherwise hold the size of the directory searched until the search ends.
  const pc::PlatformWork platform_work;
  pc::DosDisk& disk = pc::dos_disk();
  if (!blk || !mask) {
    errno = EINVAL;
    return -1;
  }
  if (disk.owns(blk->search)) disk.end_search(blk->search);
  blk->search = nullptr;
  if (std::strlen(mask) >= static_cast<size_t>(MAXPATH)) {
    errno = ENAMETOOLONG;
    return -1;
  }

  // "C:\\DIR\\*.SLB": the directory part (with the drive) and the name pattern.
  const std::string m = mask;
  size_t cut = m.find_last_of("\\/");
  if (cut == std::string::npos) cut = (m.size() >= 2 && m[1] == ':') ? 1 : std::string::npos;
  const std::string dir = cut == std::string::npos ? "." : m.substr(0, cut + 1) + ".";
  const std::string pattern = cut == std::string::npos ? m : m.substr(cut + 1);

  pc::DosPath p;
  std::vector<DosFound> found;
  if (!pattern.empty() && disk.resolve(dir.c_str(), pc::DosDisk::Want::existing, p)) {
    struct stat st;
    if (!p.parts.empty() && ::stat(p.host.c_str(), &st) == 0) {
      for (const char* dots : {".", ".."}) {
        DosFound f = entry_of(dots, st, false);
        if (wanted(f.attrib, attrib) && pc::names::mask_matches(pattern, dots)) found.push_back(f);
      }
    }
    const std::string base = p.host == "/" ? "" : p.host;
    const auto listed = disk.list(p.host);
    // The listing's own index gives the order of the 8.3 names.
    for (const uint32_t i : listed.by_dos) {
      const pc::names::ShortName& n = listed.names[i];
      if (!pc::names::mask_matches(pattern, n.dos)) continue;
      const bool hidden = n.host.front() == '.';
      DosFound f;
      f.name = n.dos;
      f.attrib = kind_attrib(listed.kinds[i]);
      f.host = base + "/" + n.host;
      if (f.attrib == 0xFF) {
        if (::stat(f.host.c_str(), &st) != 0) continue;  // a dangling link
        f = entry_of(n.dos, st, hidden);
      } else if (hidden) {
        f.attrib |= dos::FA_HIDDEN;
      }
      if (wanted(f.attrib, attrib)) found.push_back(std::move(f));
    }
  }
  size_t first = 0;
  while (first < found.size() && !look_at(found[first], attrib)) ++first;
  if (first == found.size()) {
    errno = ENOENT;
    return -1;
  }
  fill(blk, found[first]);
  if (first + 1 < found.size()) {
    pc::DosSearch* search = disk.start_search(std::move(found));
    search->next = first + 1;
    search->attrib = attrib;
    blk->search = search;
  }
  return 0;
}

int findnext(ffblk* blk) {
  pc::dos_enter();
  pc::DosDisk& disk = pc::dos_disk();
  if (!blk || !disk.owns(blk->search)) {
    if (blk) blk->search = nullptr;
    errno = ENOENT;
    return -1;
  }
  auto* search = static_cast<pc::DosSearch*>(blk->search);
  bool handed = false;
  while (!handed && search->next < search->found.size()) {
    DosFound& f = search->found[search->next++];
    if (look_at(f, search->attrib)) {
      fill(blk, f);
      handed = true;
    }
  }
  // Freed with the last entry, so that a caller who stops there leaks nothing either.
  if (search->next == search->found.size()) {
    disk.end_search(search);
    blk->search = nullptr;
  }
  if (!handed) errno = ENOENT;
  return handed ? 0 : -1;
}

}  // namespace dos
