#pragma once
// The free-memory caption that boxdemo and mgrdemo show: "coreleft: %u bytes".
#include <cstddef>
#include <limits>

namespace demos {

// Room for the longest figure the format can give, the largest unsigned value, and the NUL.
constexpr std::size_t kCoreLeftChars =
    sizeof("coreleft:  bytes") + std::numeric_limits<unsigned>::digits10 + 1;

// The free memory in bytes: what is left of the conventional memory after the program's
// allocations, the whole figure (the 16-bit one stops at 65535 and would never move).
unsigned FreeMemory();

// Writes the caption into `buf` (at most `size` bytes, always terminated) and returns `buf`.
char* FormatCoreLeft(char* buf, std::size_t size, unsigned bytes);

}  // namespace demos
