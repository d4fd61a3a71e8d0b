#pragma once
// Reads the X Window Dump files that `xwd` writes (ZPixmap, 24 or 32 bits a pixel), so that the
// window test can compare what a window showed with the headless host's shot.
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB per pixel, row by row
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Throws std::runtime_error on a file it cannot read.
RgbImage read_xwd(const std::string& path);

}  // namespace e2e
