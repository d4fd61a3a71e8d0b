#pragma once
// The conventional-memory count behind coreleft(): every operator new of the process is counted
// (dos_memory.cpp replaces the global allocation functions). What was allocated before the
// machine's disk was made (the emulator's own devices, static objects) belongs to the "program
// image" and is not charged; start_memory_count() takes that baseline.
#include <cstdint>

namespace pc {

int64_t allocated_bytes();  // held through operator new since the baseline; may be negative
void start_memory_count();

}  // namespace pc
