/*
 * Captures a window by running the xwd tool and decodes the file it writes, then compares the
 * picture with a palette image. read_xwd loads the whole file, checks the header, and uses the
 * header's masks and byte order to turn each pixel into 0xRRGGBB. A missing window gives an empty
 * image, which scaled_mismatches answers with -1, whereas a file that cannot be decoded throws.
 */
#include "platform/host/testing/xwd.h"

#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/host/testing/e2e.h"

namespace e2e {
namespace {

// Reads four bytes from `at` without a check; read_xwd first makes sure that the 100 bytes of
// header fields are there.
uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}

// Takes the masked bits down to bit 0 and fits them to 8 bits: mask 0xFF00 turns 0x123456 into
// 0x34, and a 6-bit 63 becomes 63 << 2 = 252.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const uint32_t v = (pixel & mask) >> std::countr_zero(mask);
  const int bits = std::popcount(mask);
  return static_cast<uint8_t>(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
}

}  // namespace

RgbImage read_xwd(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty and ends up here too.
  if (d.size() < 100) throw std::runtime_error("read_xwd: " + path + " is too short");
  // The header is 25 big-endian 32-bit fields, then the window name, then the colour map.
  const uint32_t header_size = be32(d, 0), version = be32(d, 4), format = be32(d, 8);
  const uint32_t width = be32(d, 16), height = be32(d, 20), byte_order = be32(d, 28);
  const uint32_t bits_per_pixel = be32(d, 44), bytes_per_line = be32(d, 48);
  const uint32_t red = be32(d, 56), green = be32(d, 60), blue = be32(d, 64);
  const uint32_t ncolors = be32(d, 76);
  if (version != 7 || format != 2 || (bits_per_pixel != 24 && bits_per_pixel != 32)) {
    throw std::runtime_error("read_xwd: " + path + " is not a 24/32-bit ZPixmap dump");
  }
  // Each colour map entry takes 12 bytes, so a header of 108 bytes with 256 colours puts the
  // pixels at 108 + 3072 = 3180. The header size already includes the window name.
  const size_t data = size_t{header_size} + size_t{ncolors} * 12;
  if (d.size() < data + size_t{bytes_per_line} * height) {
    throw std::runtime_error("read_xwd: " + path + " is truncated");
  }
  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(size_t{width} * height);
  const size_t bytes = bits_per_pixel / 8;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &d[data + size_t{y} * bytes_per_line + x * bytes];
      uint32_t pixel = 0;
      // Puts the pixel together in the file's byte order: 56 34 12 with LSBFirst and 12 34 56 with
      // the other order both give 0x123456.
      for (size_t i = 0; i < bytes; ++i) {
        // byte_order 0 is LSBFirst.
        pixel |= uint32_t{p[i]} << (8 * (byte_order == 0 ? i : bytes - 1 - i));
      }
      image.rgb[size_t{y} * width + x] = uint32_t{channel(pixel, red)} << 16 |
                                         uint32_t{channel(pixel, green)} << 8 |
                                         channel(pixel, blue);
    }
  }
  return image;
}

RgbImage capture_window(const std::string& display, const std::string& title,
                        const std::string& file) {
  const std::string cmd =
      "xwd -silent -display " + display + " -name " + title + " -out " + file + " 2>/dev/null";
  // Any failure of the command counts as no window yet, also when xwd itself is not installed, so
  // a caller that retries needs a time limit.
  if (std::system(cmd.c_str()) != 0) return {};
  return read_xwd(file);
}

// Compares every window pixel, not one per block: at scale 3, window pixel (7, 5) is held against
// shot pixel (2, 1). A 700-pixel-wide window for a 320-pixel shot leaves a remainder of 60 and
// gives -1.
int scaled_mismatches(const RgbImage& shown, const Image& expected, std::vector<Mismatch>* examples,
                      size_t keep) {
  if (shown.width == 0 || expected.width == 0 || shown.width % expected.width != 0) return -1;
  const int scale = shown.width / expected.width;
  if (shown.height != expected.height * scale) return -1;
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const uint8_t i = expected.at(x / scale, y / scale);
      const uint32_t rgb = uint32_t{expected.rgb[i * 3]} << 16 |
                           uint32_t{expected.rgb[i * 3 + 1]} << 8 | expected.rgb[i * 3 + 2];
      if (shown.at(x, y) == rgb) continue;
      // `keep` limits the examples only; the count goes on to the last pixel.
      if (examples && examples->size() < keep) examples->push_back({x, y, shown.at(x, y), rgb});
      ++wrong;
    }
  }
  return wrong;
}

}  // namespace e2e
