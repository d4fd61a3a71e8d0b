#pragma once
// The DOS side of the machine's disks: drives mapped onto host directories, the current drive
// and each drive's current directory, 8.3 names and their aliases, open handles and searches.
// The dos:: file calls (dos.h) all go through here; DOS paths become host paths in one place.
#include <string>

namespace pc {

class DosDisk {
 public:
  DosDisk();
  ~DosDisk();
  // C: is the host's root; PC_DRIVES ("D=/mnt/art;E=/tmp") maps more letters.
  void map_drive(char letter, const std::string& host_root);
  // The DOS path of a host path on a mapped drive ("C:\\HOME\\ME\\KELVANE"), for argv[0].
  std::string dos_path_of(const std::string& host_path);
};

}  // namespace pc
