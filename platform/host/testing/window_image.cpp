/*
 * Turns window pixels into something a test can judge: a PPM to look at, a count of wrong pixels,
 * or a palette image. The last two need the window to be the shot enlarged by one whole factor
 * both ways (640x480 for a 320x240 shot gives 2); otherwise they return -1 or an empty image.
 * Colours are compared as packed 0xRRGGBB, which rgb_of builds from the shot's palette.
 */
#include "platform/host/testing/window_image.h"

#include <fstream>
#include <unordered_map>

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

namespace {

uint32_t rgb_of(const Image& image, uint8_t index) {
  return uint32_t{image.rgb[index * 3]} << 16 | uint32_t{image.rgb[index * 3 + 1]} << 8 |
         image.rgb[index * 3 + 2];
}

}  // namespace

Image indexed(const RgbImage& shown, const Image& like) {
  Image out;
  if (shown.width == 0 || like.width == 0 || shown.width % like.width != 0) return out;
  const int scale = shown.width / like.width;
  if (shown.height != like.height * scale) return out;
  std::unordered_map<uint32_t, uint8_t> first;
  // Counting down lets the lowest index win: with one colour at 3 and 7, the entry for 7 is
  // overwritten by 3.
  for (int i = 255; i >= 0; --i)
    first[rgb_of(like, static_cast<uint8_t>(i))] = static_cast<uint8_t>(i);
  out.width = like.width;
  out.height = like.height;
  out.rgb = like.rgb;
  out.index.resize(like.index.size());
  for (int y = 0; y < like.height; ++y) {
    for (int x = 0; x < like.width; ++x) {
      // Only the top-left pixel of each block is read; scaled_mismatches is the one that looks at
      // the whole block.
      const uint32_t c = shown.at(x * scale, y * scale);
      const uint8_t same = like.at(x, y);
      const auto found = first.find(c);
      out.index[static_cast<size_t>(y) * like.width + x] = rgb_of(like, same) == c ? same
                                                           : found != first.end()  ? found->second
                                                                                   : 0;
    }
  }
  return out;
}

int scaled_mismatches(const RgbImage& shown, const Image& expected, std::vector<Mismatch>* examples,
                      size_t keep) {
  if (shown.width == 0 || expected.width == 0 || shown.width % expected.width != 0) return -1;
  const int scale = shown.width / expected.width;
  if (shown.height != expected.height * scale) return -1;
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      // Dividing maps a block onto one shot pixel: at scale 2, window columns 4 and 5 both belong
      // to column 2.
      const uint32_t rgb = rgb_of(expected, expected.at(x / scale, y / scale));
      if (shown.at(x, y) == rgb) continue;
      if (examples && examples->size() < keep) examples->push_back({x, y, shown.at(x, y), rgb});
      ++wrong;
    }
  }
  return wrong;
}

}  // namespace e2e
