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

// The window of this title on the X display, captured with xwd into `file`; an empty image
// when there is no such window (yet).
RgbImage capture_window(const std::string& display, const std::string& title,
                        const std::string& file);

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

}  // namespace e2e
