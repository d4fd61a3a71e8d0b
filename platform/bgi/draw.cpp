// Lines, frames and filled bars, clipped to the screen.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/bgi/graphics.h"
#include "platform/bgi/screen.h"

namespace bgi {
namespace {

using i128 = __int128;  // products of two 33-bit spans

// The Bresenham line from (x1, y1) to (x2, y2), computed per step of the major axis so that
// only the steps that fall on the screen are visited, however far off the ends are: step i
// lies at major + i, minor + round(i * d_minor / d_major) with halves rounded towards the
// start, which is the pixel the incremental form (step when the error exceeds 0) reaches.
void draw_line(pc::Vga& vga, long long x1, long long y1, long long x2, long long y2, int colour,
               bool xor_mode) {
  const bool x_major = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
  const long long major1 = x_major ? x1 : y1, major2 = x_major ? x2 : y2;
  const long long minor1 = x_major ? y1 : x1, minor2 = x_major ? y2 : x2;
  const long long major_limit = x_major ? screen_width : screen_height;
  const long long d_major = major2 >= major1 ? major2 - major1 : major1 - major2;
  const long long d_minor = minor2 >= minor1 ? minor2 - minor1 : minor1 - minor2;
  const int s_major = major2 >= major1 ? 1 : -1, s_minor = minor2 >= minor1 ? 1 : -1;

  // Steps whose major coordinate is on the screen: at most one screen width of them.
  long long first = s_major > 0 ? -major1 : major1 - (major_limit - 1);
  long long last = s_major > 0 ? major_limit - 1 - major1 : major1;
  first = std::max(first, 0LL);
  last = std::min(last, d_major);
  for (long long i = first; i <= last; ++i) {
    const long long offset =
        d_major == 0
            ? 0
            : static_cast<long long>((2 * i128{i} * d_minor + d_major - 1) / (2 * i128{d_major}));
    const long long major = major1 + s_major * i, minor = minor1 + s_minor * offset;
    const long long x = x_major ? major : minor, y = x_major ? minor : major;
    if (on_screen(x, y)) plot(vga, static_cast<int>(x), static_cast<int>(y), colour, xor_mode);
  }
}

void draw_row(pc::Vga& vga, long long y, long long x1, long long x2, int colour, bool xor_mode) {
  if (y < 0 || y >= screen_height) return;
  for (long long x = std::max(x1, 0LL); x <= std::min<long long>(x2, screen_width - 1); ++x)
    plot(vga, static_cast<int>(x), static_cast<int>(y), colour, xor_mode);
}

void draw_column(pc::Vga& vga, long long x, long long y1, long long y2, int colour, bool xor_mode) {
  if (x < 0 || x >= screen_width) return;
  for (long long y = std::max(y1, 0LL); y <= std::min<long long>(y2, screen_height - 1); ++y)
    plot(vga, static_cast<int>(x), static_cast<int>(y), colour, xor_mode);
}

}  // namespace
}  // namespace bgi

void setcolor(int colour) {
  bgi::settings().colour = colour & 15;
}
int getcolor() {
  return bgi::settings().colour;
}
int getx() {
  return bgi::settings().cp_x;
}
int gety() {
  return bgi::settings().cp_y;
}

void setwritemode(int mode) {
  if (mode == COPY_PUT || mode == XOR_PUT)
    bgi::settings().write_mode = mode;
  else
    bgi::set_result(grError);
}

void line(int x1, int y1, int x2, int y2) {
  pc::Vga* vga = bgi::screen();
  if (!vga) return;
  const bgi::Settings& s = bgi::settings();
  bgi::draw_line(*vga, x1, y1, x2, y2, s.colour, s.write_mode == XOR_PUT);
  vga->touch();
}

void rectangle(int x1, int y1, int x2, int y2) {
  pc::Vga* vga = bgi::screen();
  if (!vga) return;
  const bgi::Settings& s = bgi::settings();
  const bool xor_mode = s.write_mode == XOR_PUT;
  const long long left = std::min(x1, x2), right = std::max(x1, x2);
  const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Every frame pixel once, so that XOR leaves no corner undone.
  bgi::draw_row(*vga, top, left, right, s.colour, xor_mode);
  if (bottom != top) bgi::draw_row(*vga, bottom, left, right, s.colour, xor_mode);
  bgi::draw_column(*vga, left, top + 1, bottom - 1, s.colour, xor_mode);
  if (right != left) bgi::draw_column(*vga, right, top + 1, bottom - 1, s.colour, xor_mode);
  vga->touch();
}

void setfillpattern(const char* pattern, int colour) {
  if (!pattern) return bgi::set_result(grError);
  bgi::Settings& s = bgi::settings();
  std::memcpy(s.user_pattern, pattern, sizeof s.user_pattern);
  s.fill_style = USER_FILL;
  s.fill_colour = colour & 15;
}

void setfillstyle(int pattern, int colour) {
  if (pattern != EMPTY_FILL && pattern != SOLID_FILL && pattern != USER_FILL)
    return bgi::set_result(grError);
  bgi::settings().fill_style = pattern;
  bgi::settings().fill_colour = colour & 15;
}

void bar(int x1, int y1, int x2, int y2) {
  pc::Vga* vga = bgi::screen();
  if (!vga) return;
  const bgi::Settings& s = bgi::settings();
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), bgi::screen_width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), bgi::screen_height - 1);
  if (left > right || top > bottom) return;
  // Whole bytes of the planes at a time: eight pixels of a row share a video byte, and the
  // pattern is fixed to the screen (bit 7 at x mod 8 = 0), so that neighbouring bars join up.
  const int first_byte = left / 8, last_byte = right / 8;
  const uint8_t left_mask = static_cast<uint8_t>(0xFF >> (left % 8));
  const uint8_t right_mask = static_cast<uint8_t>(0xFF << (7 - right % 8));
  const int stride = vga->row_bytes();
  for (int y = top; y <= bottom; ++y) {
    const uint8_t pattern = s.fill_style == USER_FILL    ? s.user_pattern[y % 8]
                            : s.fill_style == SOLID_FILL ? 0xFF
                                                         : 0x00;
    for (int b = first_byte; b <= last_byte; ++b) {
      uint8_t mask = 0xFF;
      if (b == first_byte) mask &= left_mask;
      if (b == last_byte) mask &= right_mask;
      const auto offset = static_cast<uint16_t>(y * stride + b);
      for (int p = 0; p < 4; ++p) {
        const uint8_t bits = (s.fill_colour >> p) & 1 ? pattern : 0;
        uint8_t& video = vga->plane[p][offset];
        video = static_cast<uint8_t>((video & ~mask) | (bits & mask));
      }
    }
  }
  vga->touch();
}
