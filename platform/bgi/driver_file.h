#pragma once
// The driver file that initgraph looks for. It is ours: the build writes it into the run tree,
// and initgraph accepts a file that starts with this header.
#include <cstddef>

namespace bgi {

inline constexpr char driver_file_name[] = "EGAVGA.BGI";
inline constexpr char driver_header[] = "KVBGI VGA16 driver 1\r\n\x1a";
inline constexpr std::size_t driver_header_size = sizeof driver_header - 1;

}  // namespace bgi
