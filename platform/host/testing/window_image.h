#pragma once
// What a window showed, read back from the X server (XClient::capture), and how it compares
// with a headless shot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB per pixel, row by row
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Writes the image as a binary PPM (P6), for a person to look at what a window showed; false
// when it cannot be written.
bool save_ppm(const std::string& path, const RgbImage& image);

struct Image;
struct Mismatch {
  int x, y;
  uint32_t shown, expected;
};
// How many pixels of a window differ from a headless shot scaled up by the whole factor that
// the window's width holds (the first `keep` of them in `examples`); -1 when the window is no
// whole multiple of the shot.
int scaled_mismatches(const RgbImage& shown, const Image& expected,
                      std::vector<Mismatch>* examples = nullptr, size_t keep = 5);

// The window's picture scaled back down by the whole factor that its width holds and read as
// palette indices of a headless shot of the same screen, so that what reads a shot reads the
// window too: a pixel of the shot's own colour keeps its index, any other the first index of
// its colour (none: 0). An empty image when the window is no whole multiple of the shot.
Image indexed(const RgbImage& shown, const Image& like);

}  // namespace e2e
