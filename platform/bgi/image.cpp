// Screen blocks saved and put back (getimage / putimage); the block format is in graphics.h.
#include <algorithm>
#include <cstdint>

#include "platform/bgi/graphics.h"
#include "platform/bgi/screen.h"

namespace bgi {
namespace {

// Moves rectangles of the screen into caller memory and back, pixel by pixel, converting between a
// 4-bit colour and four one-bit planes per row. imagesize and getimage share block_bytes, so the
// size announced and the bytes written agree, and putimage applies the same limit to the header it
// reads before it goes on to the pixel data. Both copies get the VGA from screen(), which leaves
// the error when graphics mode is off. They clip differently: getimage tests each pixel, while
// putimage narrows its row and column ranges first.
constexpr long long header_bytes = 4;
// The limit and also the value imagesize reports beyond it. Real sizes are multiples of 4, so none
// equals 0xFFFF by chance.
constexpr long long too_big = 0xFFFF;

// Spans of a whole int would overflow the product; anything past 64 KiB is too big anyway.
long long block_bytes(long long width, long long height) {
  // At a width of 8 * 0xFFFF one plane row alone takes 65535 bytes, so this cuts off no size that
  // could fit.
  if (width > 8 * too_big || height > too_big) return too_big;
  // For 21 by 11 pixels a plane row is 3 bytes, which gives 4 + 11 * 4 * 3 = 136.
  return header_bytes + height * 4 * ((width + 7) / 8);
}

// Counts pixels with both ends included: 3 and 23 give 21 in either order. Widening before the
// subtraction keeps INT_MIN to INT_MAX from overflowing.
long long span(int a, int b) {
  return (a > b ? static_cast<long long>(a) - b : static_cast<long long>(b) - a) + 1;
}

uint8_t combine(uint8_t old_colour, uint8_t colour, int op) {
  switch (op) {
    case XOR_PUT:
      return old_colour ^ colour;
    case OR_PUT:
      return old_colour | colour;
    case AND_PUT:
      return old_colour & colour;
    case NOT_PUT:
      // The complement also sets the bits above the colour, so the mask brings it back to 0..15.
      return ~colour & 15;
    default:
      return colour;  // COPY_PUT
  }
}

bool known_op(int op) {
  return op >= COPY_PUT && op <= NOT_PUT;
}

}  // namespace
}  // namespace bgi

unsigned imagesize(int x1, int y1, int x2, int y2) {
  const long long bytes = bgi::block_bytes(bgi::span(x1, x2), bgi::span(y1, y2));
  return static_cast<unsigned>(std::min(bytes, bgi::too_big));
}

void getimage(int x1, int y1, int x2, int y2, void* bitmap) {
  // Tested before the mode, so a null buffer gives grError even outside graphics mode.
  if (!bitmap) return bgi::set_result(grError);
  pc::Vga* vga = bgi::screen();
  if (!vga) return;
  const long long width = bgi::span(x1, x2), height = bgi::span(y1, y2);
  if (bgi::block_bytes(width, height) >= bgi::too_big) return bgi::set_result(grError);
  const long long left = std::min(x1, x2), top = std::min(y1, y2);
  const long long row_bytes = (width + 7) / 8;
  auto* out = static_cast<uint8_t*>(bitmap);
  out[0] = static_cast<uint8_t>(width - 1);
  out[1] = static_cast<uint8_t>((width - 1) >> 8);
  out[2] = static_cast<uint8_t>(height - 1);
  out[3] = static_cast<uint8_t>((height - 1) >> 8);
  uint8_t* p = out + bgi::header_bytes;
  // The loop below only ORs bits in, so padding bits and off-screen pixels get their 0 from here.
  std::fill(p, p + (bgi::block_bytes(width, height) - bgi::header_bytes), 0);
  for (long long row = 0; row < height; ++row, p += 4 * row_bytes) {
    for (long long col = 0; col < width; ++col) {
      const long long x = left + col, y = top + row;
      // What lies off the screen is saved as colour 0.
      if (!bgi::on_screen(x, y)) continue;
      const uint8_t colour = vga->vga16_pixel(static_cast<int>(x), static_cast<int>(y));
      // Column 10 goes to byte 1 of each plane row under the mask 0x80 >> 2 = 0x20.
      for (int plane = 0; plane < 4; ++plane)
        if (colour & (1 << plane)) p[plane * row_bytes + col / 8] |= 0x80 >> (col % 8);
    }
  }
}

void putimage(int x, int y, const void* bitmap, int op) {
  if (!bitmap || !bgi::known_op(op)) return bgi::set_result(grError);
  pc::Vga* vga = bgi::screen();
  if (!vga) return;
  const auto* in = static_cast<const uint8_t*>(bitmap);
  // Sizes are stored less one, so a header of zeros is a single pixel and no block is empty.
  const long long width = (in[0] | in[1] << 8) + 1, height = (in[2] | in[3] << 8) + 1;
  // No block getimage writes is this big: the header is not ours, so read nothing past it.
  if (bgi::block_bytes(width, height) >= bgi::too_big) return bgi::set_result(grError);
  const long long row_bytes = (width + 7) / 8;
  // With y = -10 and 20 rows, rows 10 to 19 are drawn. A block wholly off the screen gives a first
  // index not below the last, and the loops do nothing. Negating as long long keeps INT_MIN valid.
  const long long first_row = std::max(0LL, -static_cast<long long>(y));
  const long long last_row = std::min(height, bgi::screen_height - static_cast<long long>(y));
  const long long first_col = std::max(0LL, -static_cast<long long>(x));
  const long long last_col = std::min(width, bgi::screen_width - static_cast<long long>(x));
  for (long long row = first_row; row < last_row; ++row) {
    const uint8_t* p = in + bgi::header_bytes + row * 4 * row_bytes;
    for (long long col = first_col; col < last_col; ++col) {
      uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (p[plane * row_bytes + col / 8] & (0x80 >> (col % 8))) colour |= 1 << plane;
      const int px = static_cast<int>(x + col), py = static_cast<int>(y + row);
      if (op != COPY_PUT) colour = bgi::combine(vga->vga16_pixel(px, py), colour, op);
      vga->set_vga16_pixel(px, py, colour);
    }
  }
  vga->touch();
}
