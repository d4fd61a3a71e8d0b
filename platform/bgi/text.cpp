// Text in the default 8x8 font: the ROM font's glyphs, every character 8 pixels wide.
#include <cstring>

#include "assets/fonts/rom_fonts.h"
#include "platform/bgi/graphics.h"
#include "platform/bgi/screen.h"

namespace {
constexpr int glyph_size = 8;
}

int textheight(const char*) {
  return glyph_size;
}

int textwidth(const char* text) {
  return text ? glyph_size * static_cast<int>(std::strlen(text)) : 0;
}

void outtextxy(int x, int y, const char* text) {
  if (!text) return;
  pc::Vga* vga = bgi::screen();
  if (!vga) return;
  const int colour = bgi::settings().colour;
  // Characters wholly left of the screen are skipped without looking at their glyphs, and
  // drawing stops at the right edge, so a long text costs only what shows.
  long long left = x;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c;
       ++c, left += glyph_size) {
    if (left >= bgi::screen_width) break;
    if (left + glyph_size <= 0) continue;
    const uint8_t* glyph = &rom_font_8x8[*c * glyph_size];
    for (int row = 0; row < glyph_size; ++row) {
      for (int col = 0; col < glyph_size; ++col) {
        // The ROM tables keep the leftmost pixel in bit 0.
        if (!(glyph[row] & (1u << col))) continue;
        const long long px = left + col, py = static_cast<long long>(y) + row;
        if (bgi::on_screen(px, py))
          vga->set_vga16_pixel(static_cast<int>(px), static_cast<int>(py),
                               static_cast<uint8_t>(colour));
      }
    }
  }
  vga->touch();
}
