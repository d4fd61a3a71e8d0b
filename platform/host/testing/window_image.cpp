#include "platform/host/testing/window_image.h"

#include <fstream>

#include "platform/host/testing/e2e.h"

namespace e2e {

bool save_ppm(const std::string& path, const RgbImage& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  for (uint32_t c : image.rgb) {
    const char rgb[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8),
                         static_cast<char>(c)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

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
      if (examples && examples->size() < keep) examples->push_back({x, y, shown.at(x, y), rgb});
      ++wrong;
    }
  }
  return wrong;
}

}  // namespace e2e
