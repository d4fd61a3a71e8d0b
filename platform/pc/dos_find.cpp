// The directory search. findfirst lists the whole directory at once, in a stable order ("." and
// ".." first, then by 8.3 name), and findnext hands the entries out; the list is freed with
// the last entry.
//
// Attributes as DOS gave them: ordinary files (read-only and archive ones too) are always
// found; directories, hidden entries (host names beginning with '.') and system entries (host
// devices, pipes and sockets, which a program must not open as files) only when the search asks
// for them.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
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
  f.time = pc::dos_time_of(st.st_mtime);
  f.date = pc::dos_date_of(st.st_mtime);
  f.size = S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : 0;
  return f;
}

bool wanted(uint8_t attrib, int asked) {
  const int special = attrib & (dos::FA_DIREC | dos::FA_HIDDEN | dos::FA_SYSTEM);
  return (special & ~asked) == 0;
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
    std::vector<DosFound> rest;
    const std::string base = p.host == "/" ? "" : p.host;
    for (const auto& n : disk.list(p.host)) {
      if (!pc::names::mask_matches(pattern, n.dos)) continue;
      if (::stat((base + "/" + n.host).c_str(), &st) != 0) continue;  // a dangling link
      DosFound f = entry_of(n.dos, st, n.host.front() == '.');
      if (wanted(f.attrib, attrib)) rest.push_back(std::move(f));
    }
    std::sort(rest.begin(), rest.end(),
              [](const DosFound& a, const DosFound& b) { return a.name < b.name; });
    found.insert(found.end(), rest.begin(), rest.end());
  }
  if (found.empty()) {
    errno = ENOENT;
    return -1;
  }
  fill(blk, found.front());
  if (found.size() > 1) {
    pc::DosSearch* search = disk.start_search(std::move(found));
    search->next = 1;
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
  fill(blk, search->found[search->next++]);
  // Freed with the last entry, so that a caller who stops there leaks nothing either.
  if (search->next == search->found.size()) {
    disk.end_search(search);
    blk->search = nullptr;
  }
  return 0;
}

}  // namespace dos
