#pragma once
// Writes a Frame as an 8-bit paletted PNG: the pixel values are the palette indices, the palette
// is the DAC's 6-bit colours scaled to 8 bits, so tests can compare indices exactly and people
// can look at the colours.
#include <string>

#include "platform/pc/host.h"

namespace pc {

// Returns an empty string on success, else what went wrong.
std::string write_shot_png(const std::string& path, const Frame& frame);

constexpr uint8_t dac_to_8bit(uint8_t v6) {
  return static_cast<uint8_t>((v6 * 255 + 31) / 63);
}

}  // namespace pc
