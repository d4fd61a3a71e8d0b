#pragma once
// Sprite-library files made byte by byte for the tests, the fuzz seeds and the benchmark.
#include <cstdint>
#include <string>

namespace slb {

inline std::string Word(unsigned w) {
  return {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF)};
}

// A planar bitmap of cols 4-pixel columns and rows rows, every pixel `fill`.
inline std::string Bitmap(int cols, int rows, char fill) {
  return std::string{static_cast<char>(cols), static_cast<char>(rows)} +
         std::string(static_cast<size_t>(4 * cols * rows), fill);
}

// A record as it lies in the file; size defaults to the data's own length.
inline std::string Record(const std::string& name, const std::string& data, int size = -1) {
  std::string padded = name.substr(0, 14);
  padded.resize(14, '\0');
  return Word(0xAECF) + Word(size < 0 ? static_cast<unsigned>(data.size()) : unsigned(size)) +
         padded + data;
}

inline std::string Lib(int count, const std::string& records = "") {
  return Word(0xFE0A) + Word(static_cast<uint16_t>(count)) + records;
}

}  // namespace slb
