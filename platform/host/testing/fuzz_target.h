#pragma once
// What a fuzz target provides: the libFuzzer entry point, and the seed inputs (well-formed
// files of the format) that our own driver mutates.
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> FuzzSeeds();
