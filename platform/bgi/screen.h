#pragma once
// What the library's calls share: its settings and the screen they draw on. Internal.
#include <cstdint>

#include "platform/pc/vga.h"

namespace bgi {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;

struct Settings {
  int colour = 15;
  int write_mode = 0;  // COPY_PUT or XOR_PUT
  int fill_style = 1;  // SOLID_FILL
  int fill_colour = 15;
  uint8_t user_pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int cp_x = 0, cp_y = 0;
};

Settings& settings();
void set_result(int code);

// The VGA when the library is in graphics mode on the running machine, else null with
// grNoInitGraph left for graphresult(): nothing is drawn into another mode's memory.
pc::Vga* screen();

inline bool on_screen(long long x, long long y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Copy or XOR one pixel that is known to be on the screen.
inline void plot(pc::Vga& vga, int x, int y, int colour, bool xor_mode) {
  vga.set_vga16_pixel(x, y,
                      static_cast<uint8_t>(xor_mode ? vga.vga16_pixel(x, y) ^ colour : colour));
}

}  // namespace bgi
