#pragma once
// Sprite-library (.slb) and planar-bitmap (.pbm) files made byte by byte, for the tests, the
// fuzz seeds and the benchmarks of every program that reads or writes them. Bytes are held in
// a std::string: they concatenate with +, compare with ==, and write as they stand.
//
//   using namespace sprite_bytes;
//   std::string lib = Lib(2, Record("a", Bitmap(1, 2, 'a')) + Record("b", Counting(2, 8)));
#include <cstdint>
#include <string>
#include <vector>

namespace sprite_bytes {

inline std::string Word(unsigned w) {
  return {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF)};
}

// A planar bitmap of `cols` 4-pixel columns and `rows` rows, every pixel `fill`.
inline std::string Bitmap(int cols, int rows, char fill) {
  return std::string{static_cast<char>(cols), static_cast<char>(rows)} +
         std::string(static_cast<size_t>(4 * cols * rows), fill);
}

// The same, its bytes after the size counting up from `first` (wrapping at 256).
inline std::string Counting(int cols, int rows, uint8_t first = 1) {
  std::string b{static_cast<char>(cols), static_cast<char>(rows)};
  for (int k = 0; k < 4 * cols * rows; ++k) b.push_back(static_cast<char>(first + k));
  return b;
}

// A planar bitmap of linear pixels, row by row (4 x cols of them a row): plane k holds the
// pixels whose x modulo 4 is k.
inline std::string Planar(int cols, int rows, const std::vector<uint8_t>& pixels) {
  const int width = 4 * cols;
  std::string pbm{static_cast<char>(cols), static_cast<char>(rows)};
  pbm.resize(2 + static_cast<size_t>(width * rows));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x)
      pbm[2 + static_cast<size_t>((x % 4) * cols * rows + y * cols + x / 4)] =
          static_cast<char>(pixels[static_cast<size_t>(y * width + x)]);
  return pbm;
}

// The pixel (x, y) of a planar bitmap.
inline uint8_t PlanarPixel(const std::string& pbm, int x, int y) {
  const int cols = static_cast<uint8_t>(pbm[0]), rows = static_cast<uint8_t>(pbm[1]);
  return static_cast<uint8_t>(
      pbm[2 + static_cast<size_t>((x % 4) * cols * rows + y * cols + x / 4)]);
}

// A record as it lies in the file: signature, Size (the data's own length unless given), the
// name in 14 NUL-padded bytes, the data.
inline std::string Record(const std::string& name, const std::string& data, int size = -1) {
  std::string padded = name.substr(0, 14);
  padded.resize(14, '\0');
  return Word(0xAECF) + Word(size < 0 ? static_cast<unsigned>(data.size()) : unsigned(size)) +
         padded + data;
}

// The library signature, the count word, then the records as given.
inline std::string Lib(int count, const std::string& records = "") {
  return Word(0xFE0A) + Word(static_cast<uint16_t>(count)) + records;
}

struct Entry {
  std::string name;
  std::string data;
  int size = -1;  // the header's Size; -1: the data's length
};
// A library of the entries, its count word their number.
inline std::string Library(const std::vector<Entry>& entries) {
  std::string records;
  for (const Entry& e : entries) records += Record(e.name, e.data, e.size);
  return Lib(static_cast<int>(entries.size()), records);
}

// For the interfaces that take bytes.
inline std::vector<uint8_t> AsBytes(const std::string& s) {
  return {s.begin(), s.end()};
}
inline std::string AsString(const std::vector<uint8_t>& b) {
  return {b.begin(), b.end()};
}

}  // namespace sprite_bytes
