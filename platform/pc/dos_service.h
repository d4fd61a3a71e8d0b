#pragma once
// What every dos:: file and program call does around its work: it is a safe point of the
// running machine, changes to files count as activity (so the machine is not quiet), and the
// drives are the running machine's disk.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pc/dos_disk.h"
#include "platform/pc/machine.h"

namespace pc {

inline void dos_enter() {
  if (Machine::running()) Machine::get().safe_point();
}

inline void dos_changed() {
  if (Machine::running()) Machine::get().note_activity();
}

inline DosDisk& dos_disk() {
  return Machine::get().disk();
}

// DOS's read-only attribute, from the host's permission bits for us: root included, so that a
// read-only file stays read-only whoever runs the programs.
inline bool host_read_only(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) == 0;
  if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) == 0;
  return (st.st_mode & S_IWOTH) == 0;
}

}  // namespace pc
