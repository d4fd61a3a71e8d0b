#pragma once
// The conventional-memory count behind coreleft(). dos_memory.cpp replaces the global
// allocation functions, and every block remembers what it was charged, so that it gives back
// exactly that whichever thread frees it.
//
// Only the program's memory is charged: what its own thread allocates from the moment
// start_memory_count() starts the count on it (when the machine's disk is made). What was
// allocated before (the emulator's own devices, static objects) belongs to the "program image";
// other threads (a host's) and the host's work on the program's thread, marked by a HostWork
// scope, are no part of the program. So a program shows the same figure in a window as headless.
#include <cstddef>
#include <cstdint>

namespace pc {

// What operator new asks malloc for beyond the block (for alignments up to the default one):
// the header that holds its charge.
constexpr std::size_t kBlockHeaderBytes = alignof(std::max_align_t);

int64_t allocated_bytes();  // charged through operator new since the count started, still held
// A new count from nothing; from now on the calling thread is the program's.
void start_memory_count();

// While one lives, what its thread allocates is the host's, not the program's: the picture
// composed for a host and handed to it, a sleep, input read, a window opened, a script step.
class HostWork {
 public:
  HostWork();
  ~HostWork();
  HostWork(const HostWork&) = delete;
  HostWork& operator=(const HostWork&) = delete;
};

}  // namespace pc
