/*
 * Checks a frame, then streams it to disk through libpng, one byte per pixel and row by row. Both
 * libpng structs are freed on each way out once they exist, and the file closes itself through its
 * deleter.
 */
#include "platform/host/shot_png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace pc {

std::string write_shot_png(const std::string& path, const Frame& frame) {
  const int colours = frame.colours == 16 ? 16 : 256;
  // The rows below are read straight from `index`, so it must hold width * height bytes: 320 x 200
  // needs 64000. A bad frame returns before the file is opened and truncated.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.index.size() < static_cast<size_t>(frame.width) * frame.height) {
    return "no picture to write";
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return std::strerror(errno);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // An error in a libpng call below jumps back to here, so this must come before them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot encode the picture";
  }
  png_init_io(png, file.get());
  // Shots are small and many: speed matters more than size.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  for (int i = 0; i < colours; ++i) {
    // Rounds to the nearest step: 63 gives 255, and 32 gives 8191 / 63 = 130.
    palette[i].red = dac_to_8bit(frame.rgb6[i * 3]);
    palette[i].green = dac_to_8bit(frame.rgb6[i * 3 + 1]);
    palette[i].blue = dac_to_8bit(frame.rgb6[i * 3 + 2]);
  }
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    png_write_row(png, frame.index.data() + static_cast<size_t>(y) * frame.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The deleter's fclose result goes unseen, so buffered bytes are pushed out here, where a write
  // error can still be returned.
  if (std::fflush(file.get()) != 0) return std::strerror(errno);
  return {};
}

}  // namespace pc
