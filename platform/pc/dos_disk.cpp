#include "platform/pc/dos_disk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/pc/dos.h"
#include "platform/pc/dos_memory.h"

namespace pc {

namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

std::vector<std::string> split_host(const std::string& path) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at < path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

std::string process_cwd() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

bool is_dir(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fail(int error) {
  errno = error;
  return false;
}

// Whether the host directory `root` holds `path`, both absolute and normal (compared as written:
// no link is followed), and the names below it in *parts.
bool holds(const std::string& root, const std::string& path, std::vector<std::string>* parts) {
  if (root == "/") {
    *parts = split_host(path);
    return true;
  }
  if (path.compare(0, root.size(), root) != 0 ||
      (path.size() > root.size() && path[root.size()] != '/'))
    return false;
  *parts = split_host(path.substr(root.size()));
  return true;
}

}  // namespace

DosDisk::DosDisk() {
  drives_[2].mapped = true;
  drives_[2].root = "/";
  drives_[2].cwd = split_host(process_cwd());
  start_memory_count();
}

DosDisk::~DosDisk() = default;

void DosDisk::map_drive(char letter, const std::string& host_root) {
  const int d = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  if (d < 0 || d >= 26 || host_root.empty()) return;
  std::string root = host_root;
  if (char* real = ::realpath(host_root.c_str(), nullptr)) {
    root = real;
    std::free(real);
  } else {
    root = std::filesystem::absolute(host_root).lexically_normal().string();
  }
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  drives_[d].mapped = true;
  drives_[d].root = root;
  // The kernel gives the working directory without symbolic links, as realpath gave the root.
  if (!holds(root, process_cwd(), &drives_[d].cwd)) drives_[d].cwd.clear();
}

bool DosDisk::map_drives(const std::string& spec, std::string* bad_entry) {
  std::vector<std::pair<char, std::string>> entries;
  size_t at = 0;
  while (at <= spec.size()) {
    size_t end = spec.find(';', at);
    if (end == std::string::npos) end = spec.size();
    const std::string entry = spec.substr(at, end - at);
    at = end + 1;
    if (entry.empty()) continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
    if (entry.size() < 3 || entry[1] != '=' || letter < 'A' || letter > 'Z') {
      if (bad_entry) *bad_entry = entry;
      return false;
    }
    entries.emplace_back(letter, entry.substr(2));
  }
  for (const auto& [letter, root] : entries) map_drive(letter, root);
  // The program starts where it was started from: on C: when C: holds the working directory,
  // else on the first drive that does, else on C: at its root.
  const std::string cwd = process_cwd();
  std::vector<std::string> parts;
  if (!holds(drives_[2].root, cwd, &parts)) {
    for (int d = 0; d < 26; ++d) {
      if (drives_[d].mapped && holds(drives_[d].root, cwd, &parts)) {
        current_ = d;
        break;
      }
    }
  }
  return true;
}

bool DosDisk::mapped(int drive) const {
  return drive >= 0 && drive < 26 && drives_[drive].mapped;
}

std::string DosDisk::host_root(int drive) const {
  return mapped(drive) ? drives_[drive].root : std::string{};
}

bool DosDisk::set_current_drive(int drive) {
  if (!mapped(drive)) return fail(ENODEV);
  current_ = drive;
  return true;
}

int DosDisk::last_drive() const {
  int last = 3;
  for (int d = 0; d < 26; ++d) {
    if (drives_[d].mapped) last = std::max(last, d + 1);
  }
  return last;
}

std::string DosDisk::host_path(int drive, const std::vector<std::string>& parts) const {
  std::string path = drives_[drive].root;
  for (const std::string& p : parts) {
    if (path.back() != '/') path += '/';
    path += p;
  }
  return path;
}

namespace {

int64_t ns_of(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Whether names::upper(host) is `upper_name`, without making the upper-case copy.
bool upper_equals(const std::string& host, const std::string& upper_name) {
  return std::equal(host.begin(), host.end(), upper_name.begin(), upper_name.end(),
                    [](char h, char u) { return (h >= 'a' && h <= 'z' ? h - 'a' + 'A' : h) == u; });
}

}  // namespace

DosDisk::Listing* DosDisk::listing(const std::string& host_dir) {
  // DOS keeps what it knows of a directory to itself: not the program's memory, which would
  // otherwise change with what else lies in the directories on its path.
  const PlatformWork platform_work;
  // The clock before the stamps: whatever changes after them is stamped at least this late.
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct stat st;
  if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  const auto found = listings_.find(host_dir);
  if (found != listings_.end()) {
    Listing& l = found->second;
    if (l.reusable && l.dev == st.st_dev && l.ino == st.st_ino && l.mtime_ns == ns_of(st.st_mtim) &&
        l.ctime_ns == ns_of(st.st_ctim))
      return &l;
  }

  std::vector<std::pair<std::string, uint8_t>> entries;
  DIR* dir = ::opendir(host_dir.c_str());
  if (!dir) return nullptr;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      entries.emplace_back(e->d_name, e->d_type);
  }
  ::closedir(dir);
  // Sorted by name and each name once, as short_names gives them back (a read during changes
  // may see a name removed and made again twice).
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                entries.end());
  std::vector<std::string> host_names(entries.size());
  Listing& l = listings_[host_dir];
  l.kinds.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    host_names[i] = std::move(entries[i].first);
    l.kinds[i] = entries[i].second;
  }
  // A name once shown stays: a DOS path the program keeps (a directory stack, a file name) must
  // not come to mean a sibling that another process created meanwhile.
  l.names = names::short_names(std::move(host_names), l.names);
  l.dev = st.st_dev;
  l.ino = st.st_ino;
  l.mtime_ns = ns_of(st.st_mtim);
  l.ctime_ns = ns_of(st.st_ctim);
  l.reusable = std::max(l.mtime_ns, l.ctime_ns) < ns_of(now) - kRecentNs;
  l.by_dos.resize(l.names.size());
  for (uint32_t i = 0; i < l.by_dos.size(); ++i) l.by_dos[i] = i;
  std::sort(l.by_dos.begin(), l.by_dos.end(),
            [&l](uint32_t a, uint32_t b) { return l.names[a].dos < l.names[b].dos; });
  return &l;
}

DosDisk::Entries DosDisk::list(const std::string& host_dir) {
  static const Listing none;
  const Listing* l = listing(host_dir);
  if (!l) l = &none;
  return {l->names, l->kinds, l->by_dos};
}

void DosDisk::entry_changed(const DosPath& entry) {
  if (entry.parts.empty()) return;
  const std::vector<std::string> parent(entry.parts.begin(), entry.parts.end() - 1);
  const auto found = listings_.find(host_path(entry.drive, parent));
  if (found != listings_.end()) found->second.reusable = false;
}

std::string DosDisk::match(const std::string& host_dir, const std::string& component) {
  std::string want = names::upper(component);
  if (want.size() > 1 && want.back() == '.' && want.find('.') == want.size() - 1)
    want.pop_back();  // "HERO." is HERO
  const Listing* l = listing(host_dir);
  if (l) {
    const auto& names = l->names;
    const auto by_dos =
        std::lower_bound(l->by_dos.begin(), l->by_dos.end(), want,
                         [&names](uint32_t i, const std::string& w) { return names[i].dos < w; });
    if (by_dos != l->by_dos.end() && names[*by_dos].dos == want) return names[*by_dos].host;
    // A host name typed as it is (the first in host order), or a new one. A pass, not a second
    // index: mostly this is a new name, whose directory is read again once the entry is made,
    // and sorting such an index costs a long directory as much as reading it.
    for (const names::ShortName& n : names) {
      if (upper_equals(n.host, want)) return n.host;
    }
  }
  if (!l || l->names.empty()) {
    // A directory we may enter but not list: try the spellings a host file most likely has.
    for (const std::string& guess : {component, names::lower(component), want}) {
      struct stat st;
      const std::string p = host_dir + (host_dir.back() == '/' ? "" : "/") + guess;
      if (::lstat(p.c_str(), &st) == 0) return guess;
    }
  }
  return {};
}

std::string DosDisk::shown_name(const std::string& host_dir, const std::string& host_name) {
  const auto& listed = list(host_dir).names;
  const auto found =
      std::lower_bound(listed.begin(), listed.end(), host_name,
                       [](const names::ShortName& n, const std::string& h) { return n.host < h; });
  if (found != listed.end() && found->host == host_name) return found->dos;
  return names::upper(host_name);  // gone meanwhile, or in a directory we cannot list
}

bool DosDisk::resolve(const char* dos_path, Want want, DosPath& out) {
  if (!dos_path || !*dos_path) return fail(ENOENT);
  if (std::strlen(dos_path) >= static_cast<size_t>(dos::MAXPATH)) return fail(ENAMETOOLONG);
  std::string_view s = dos_path;
  int drive = current_;
  if (s.size() >= 2 && s[1] == ':') {
    const int letter = std::toupper(static_cast<unsigned char>(s[0]));
    if (letter < 'A' || letter > 'Z') return fail(ENOENT);
    drive = letter - 'A';
    s.remove_prefix(2);
  }
  if (!mapped(drive)) return fail(ENODEV);

  std::vector<std::string> parts;
  if (s.empty() || !is_separator(s.front())) parts = drives_[drive].cwd;
  std::vector<std::string_view> components;
  for (size_t at = 0; at < s.size();) {
    size_t end = at;
    while (end < s.size() && !is_separator(s[end])) ++end;
    if (end > at) components.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  const bool dir_wanted = !s.empty() && is_separator(s.back()) && !components.empty();

  bool exists = true;
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string c(components[i]);
    const bool last = i + 1 == components.size();
    if (c == ".") continue;
    if (c == "..") {
      if (parts.empty()) return fail(ENOENT);  // DOS: no parent above the root
      parts.pop_back();
      continue;
    }
    if (c.find_first_not_of('.') == std::string::npos) return fail(ENOENT);
    const std::string dir = host_path(drive, parts);
    std::string name = match(dir, c);
    if (name.empty()) {
      if (!last || want != Want::may_be_new || dir_wanted) return fail(ENOENT);
      name = names::new_host_name(c);
      if (name.empty()) return fail(ENOENT);
      exists = false;
      parts.push_back(std::move(name));
    } else {
      parts.push_back(std::move(name));
      if ((!last || dir_wanted) && !is_dir(host_path(drive, parts))) return fail(ENOENT);
    }
  }
  out.drive = drive;
  out.host = host_path(drive, parts);
  out.parts = std::move(parts);
  out.exists = exists;
  return true;
}

bool DosDisk::change_dir(const char* dos_path) {
  DosPath p;
  if (!resolve(dos_path, Want::existing, p)) return false;
  if (!is_dir(p.host)) return fail(ENOENT);
  drives_[p.drive].cwd = std::move(p.parts);
  return true;
}

bool DosDisk::current_dir(int drive, std::string& dir) {
  if (!mapped(drive)) return fail(ENODEV);
  dir.clear();
  std::vector<std::string> parent;
  for (const std::string& part : drives_[drive].cwd) {
    if (!dir.empty()) dir += '\\';
    dir += shown_name(host_path(drive, parent), part);
    parent.push_back(part);
  }
  return true;
}

bool DosDisk::is_current_dir(const std::string& host_dir) const {
  for (int d = 0; d < 26; ++d) {
    if (drives_[d].mapped && host_path(d, drives_[d].cwd) == host_dir) return true;
  }
  return false;
}

std::string DosDisk::dos_path_of(const std::string& host_path_in) {
  std::string abs = host_path_in;
  if (abs.empty() || abs.front() != '/') abs = process_cwd() + "/" + abs;
  abs = std::filesystem::path(abs).lexically_normal().string();
  while (abs.size() > 1 && abs.back() == '/') abs.pop_back();

  int best = -1;
  std::vector<std::string> parts, below;
  for (int d = 0; d < 26; ++d) {
    const Drive& drv = drives_[d];
    if (drv.mapped && (best < 0 || drv.root.size() > drives_[best].root.size()) &&
        holds(drv.root, abs, &below)) {
      best = d;
      parts = std::move(below);
    }
  }
  if (best < 0) return {};

  std::string dos = std::string(1, static_cast<char>('A' + best)) + ":";
  std::vector<std::string> parent;
  for (const std::string& part : parts) {
    dos += "\\" + shown_name(host_path(best, parent), part);
    parent.push_back(part);
  }
  if (parts.empty()) dos += "\\";
  return dos;
}

void DosDisk::set_text(int handle, bool text) {
  const PlatformWork platform_work;  // DOS's note of the handle, as its file table is
  if (text)
    text_handles_.insert(handle);
  else
    text_handles_.erase(handle);
}

DosSearch* DosDisk::start_search(std::vector<DosFound> found) {
  auto search = std::make_unique<DosSearch>();
  search->found = std::move(found);
  DosSearch* raw = search.get();
  searches_.emplace(raw, std::move(search));
  return raw;
}

void DosDisk::end_search(void* search) {
  searches_.erase(search);
}

DosStamp dos_stamp_of(std::time_t t) {
  std::tm tm{};
  if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return {0, (1 << 5) | 1};
  const int year = std::min(tm.tm_year - 80, 127);
  return {static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2)),
          static_cast<uint16_t>((year << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday)};
}

}  // namespace pc
