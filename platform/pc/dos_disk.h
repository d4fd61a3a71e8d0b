#pragma once
// The DOS side of the machine's disks: drives mapped onto host directories, the current drive
// and each drive's current directory, 8.3 names and their aliases, open handles and searches.
// The dos:: file calls (dos.h) all go through here; DOS paths become host paths in one place
// (resolve). The host process's own working directory is never changed: the current
// directories are the disk's.
//
// A DOS path is refused, with errno set, when it is MAXPATH characters or longer
// (ENAMETOOLONG), names an absent drive (ENODEV), climbs above its drive's root with ".."
// (ENOENT), or names a component that does not exist (ENOENT). Components are matched without
// regard to case against the 8.3 names of the host directory, and then against its host names.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/pc/dos_names.h"

namespace pc {

// A DOS path resolved onto the host.
struct DosPath {
  int drive = 0;                   // 0 = A
  std::vector<std::string> parts;  // host names below the drive's root
  std::string host;                // the host path
  bool exists = false;             // false: the last part is a new name (Want::may_be_new)
};

// One entry that a directory search found, in the form ffblk gets it.
struct DosFound {
  std::string name;  // 8.3
  uint8_t attrib = 0;
  uint16_t time = 0, date = 0;
  long size = 0;
  std::string host;  // the host path, looked at when handed out; empty: looked at already
};

// A search in progress (ffblk::search): what findfirst found, handed out by findnext.
struct DosSearch {
  std::vector<DosFound> found;
  size_t next = 0;
  int attrib = 0;  // what the search asked for
};

class DosDisk {
 public:
  DosDisk();
  ~DosDisk();
  DosDisk(const DosDisk&) = delete;
  DosDisk& operator=(const DosDisk&) = delete;

  // C: is the host's root; PC_DRIVES ("D=/mnt/art;E=/tmp") maps more letters, or C: elsewhere.
  // A drive's current directory starts at the process's working directory when the drive holds
  // it, else at its root.
  void map_drive(char letter, const std::string& host_root);
  // Maps every "LETTER=DIRECTORY" of a PC_DRIVES value; false (and nothing mapped) when an
  // entry is malformed, with that entry in *bad_entry. The current drive is then C: when C:
  // holds the working directory, else the first drive (from A:) that does, else C:.
  bool map_drives(const std::string& spec, std::string* bad_entry = nullptr);
  // The DOS path of a host path on a mapped drive ("C:\\HOME\\ME\\KELVANE"), for argv[0];
  // long components by their aliases. Empty when no drive holds it.
  std::string dos_path_of(const std::string& host_path);

  enum class Want { existing, may_be_new };
  // Turns a DOS path into a host path. may_be_new: the last component may be missing (its
  // directory must exist); it then gets the host name a new file is created with.
  bool resolve(const char* dos_path, Want want, DosPath& out);

  bool mapped(int drive) const;
  int current_drive() const { return current_; }
  bool set_current_drive(int drive);
  int last_drive() const;  // highest mapped drive + 1, at least 3 (C:)
  // Sets the current directory of the path's drive (not the current drive).
  bool change_dir(const char* dos_path);
  // "WORK\\MAIN" for drive 0 = A...; empty at the root.
  bool current_dir(int drive, std::string& dir);
  std::string host_root(int drive) const;

  // The 8.3 names of a host directory's entries, sorted by host name, the kind of each as the
  // read told it (a dirent d_type: DT_DIR, DT_REG, DT_LNK... or DT_UNKNOWN), and their places
  // in the order of their 8.3 names; empty when it cannot be listed. Valid until the next call
  // that resolves or lists. A directory is read again only when it may have changed (see
  // Listing).
  struct Entries {
    const std::vector<names::ShortName>& names;
    const std::vector<uint8_t>& kinds;
    const std::vector<uint32_t>& by_dos;
  };
  Entries list(const std::string& host_dir);
  // What the dos:: calls say after they created, renamed or removed an entry: its directory is
  // read again at its next use.
  void entry_changed(const DosPath& entry);
  // A directory listed when its last change was this recent is listed again at its next use:
  // the host stamps a change no finer than its clock (FAT: 2 s), so a change that follows soon
  // after could leave its times as they were.
  static constexpr int64_t kRecentNs = 3'000'000'000;

  // Handles opened in text mode translate line ends (dos::read and dos::write).
  void set_text(int handle, bool text);
  bool is_text(int handle) const { return text_handles_.count(handle) != 0; }

  // Searches live here so that a copied or stale ffblk cannot free one twice.
  DosSearch* start_search(std::vector<DosFound> found);
  bool owns(const void* search) const { return searches_.count(search) != 0; }
  void end_search(void* search);

  // Whether a drive's current directory is this host directory (DOS refuses to remove it).
  bool is_current_dir(const std::string& host_dir) const;

 private:
  struct Drive {
    bool mapped = false;
    std::string root;              // host directory, "/" or without a trailing slash
    std::vector<std::string> cwd;  // host names below root
  };
  // A directory as it was last read: its names, and an index into them by 8.3 name, so that
  // looking up the names a program was shown costs no pass over a long directory and a search
  // hands them out in that order without sorting them again. It is used again while the
  // directory's inode and its modification and change times are the ones it was read at: every
  // entry created, renamed or removed changes them (unless it came within kRecentNs). Nobody
  // can set a change time, so a modification time set back cannot make an old listing look
  // current.
  struct Listing {
    uint64_t dev = 0, ino = 0;
    int64_t mtime_ns = 0, ctime_ns = 0;
    bool reusable = false;
    std::vector<names::ShortName> names;  // sorted by host name
    std::vector<uint8_t> kinds;
    std::vector<uint32_t> by_dos;
  };
  // Null when the directory cannot be read.
  Listing* listing(const std::string& host_dir);

  std::string host_path(int drive, const std::vector<std::string>& parts) const;
  // The host name in `host_dir` that a DOS component stands for, or empty.
  std::string match(const std::string& host_dir, const std::string& component);
  // The 8.3 name under which a host entry of `host_dir` shows.
  std::string shown_name(const std::string& host_dir, const std::string& host_name);

  Drive drives_[26];
  int current_ = 2;
  std::unordered_set<int> text_handles_;
  // Kept for every directory once read, also when it changed since: a name once shown stays
  // (names::short_names' keep).
  std::unordered_map<std::string, Listing> listings_;
  std::unordered_map<const void*, std::unique_ptr<DosSearch>> searches_;
};

// DOS packed time and date of a host time (local time; before 1980 reads as 1980-01-01 0:00),
// from one conversion: a search hands out one for every entry.
struct DosStamp {
  uint16_t time, date;
};
DosStamp dos_stamp_of(std::time_t t);

}  // namespace pc
