#include "platform/pc/dos_disk.h"

namespace pc {

DosDisk::DosDisk() = default;
DosDisk::~DosDisk() = default;

void DosDisk::map_drive(char, const std::string&) {}

std::string DosDisk::dos_path_of(const std::string& host_path) { return host_path; }

}  // namespace pc
