#pragma once
// The probe's test pattern and colours, shared with the tests that check what the hosts show.
#include <array>
#include <cstdint>

namespace hostprobe {

inline constexpr int kWidth = 320, kHeight = 240;
inline constexpr unsigned kBeepHz = 440, kBeepMs = 100;
inline constexpr int kBox = 3;  // side of the box drawn at the mouse
inline constexpr uint8_t kBoxColour = 4;

struct Colour {
  uint8_t index, r, g, b;
};
// Set through the DAC ports; 250 and 251 show the 6-bit to 8-bit scaling at its odd values.
inline constexpr std::array<Colour, 6> kColours{{
    {1, 63, 0, 0},
    {2, 0, 63, 0},
    {3, 0, 0, 63},
    {4, 63, 63, 63},
    {250, 1, 31, 62},
    {251, 32, 33, 7},
}};

// A one-pixel border of colour 1, a column per plane in the top band (so a plane mix-up
// shows), and a diagonal ramp through all 256 indices below.
constexpr uint8_t pattern(int x, int y) {
  if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 1;
  if (y < 40) return static_cast<uint8_t>(x % 4 == 0 ? 2 : x % 4 == 1 ? 3 : x % 4 == 2 ? 250 : 251);
  return static_cast<uint8_t>((x + y) & 0xFF);
}

}  // namespace hostprobe

namespace hostprobe {

// The 16-colour mode's few pixels: one of each corner and a colour that needs all four planes.
struct Vga16Pixel {
  int x, y;
  uint8_t colour;
};
inline constexpr std::array<Vga16Pixel, 4> kVga16Pixels{{
    {0, 0, 15},
    {639, 0, 9},
    {0, 479, 6},
    {320, 240, 12},
}};

}  // namespace hostprobe
