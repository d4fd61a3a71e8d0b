#pragma once
// The conventional-memory count behind coreleft(). dos_memory.cpp replaces the global
// allocation functions, and every block remembers what it was charged, so that it gives back
// exactly that whichever thread frees it.
//
// Only the program's memory is charged: what its own thread allocates from the moment
// start_memory_count() starts the count on it (when the machine's disk is made, and again as
// the program starts). What was allocated before (the emulator's own devices, static objects)
// belongs to the "program image"; other threads (a host's) and the platform's own work on the
// program's thread, marked by a PlatformWork scope, are no part of the program. So a program
// shows the same figure in a window as headless, whatever else lies in its directories.
#include <cstddef>
#include <cstdint>

namespace pc {

// What operator new asks malloc for beyond the block (for alignments up to the default one):
// the header that holds its charge.
constexpr std::size_t kBlockHeaderBytes = alignof(std::max_align_t);

int64_t allocated_bytes();  // charged through operator new since the count started, still held
// A new count from nothing; from now on the calling thread is the program's.
void start_memory_count();

// While one lives, what its thread allocates is the platform's, not the program's: the host's
// work (the picture composed for a host and handed to it, a sleep, input read, a window opened,
// a script step) and the DOS layer's own bookkeeping (the names it learnt of a directory, a
// search in progress, which handles are open in text mode).
class PlatformWork {
 public:
  PlatformWork();
  ~PlatformWork();
  PlatformWork(const PlatformWork&) = delete;
  PlatformWork& operator=(const PlatformWork&) = delete;
};

}  // namespace pc
