// Text: the ROM fonts and a registered user font, character widths and drawing.
#include "assets/fonts/rom_fonts.h"
#include "platform/modex/kit_internal.h"

int VgaFontHeight = 8;
int VgaFontWidth = 8;

namespace {

constexpr unsigned kHeader = 4;  // first code, unused, height, width (0 = proportional)

struct UserFont {
  const BYTE* data = nullptr;
  unsigned glyphs = 0;  // records wholly inside the bytes the caller vouched for
  unsigned record = 0;  // bytes per record
};

enum FontId { rom_8x8 = 0, rom_8x14 = 1, user = 2 };

UserFont user_font;
FontId current = rom_8x8;

void select(FontId id) {
  current = id;
  if (id == user) {
    VgaFontHeight = user_font.data[2];
    VgaFontWidth = user_font.data[3];
  } else {
    VgaFontHeight = id == rom_8x8 ? 8 : 14;
    VgaFontWidth = 8;
  }
}

// The record of a character in the user font, or null when the font holds no glyph for it.
const BYTE* user_record(int ch) {
  const unsigned index = static_cast<unsigned>((ch - user_font.data[0]) & 0xFF);
  if (index >= user_font.glyphs) return nullptr;
  return user_font.data + kHeader + index * user_font.record;
}

}  // namespace

void VgaTextInit() {
  select(rom_8x8);
}

int VgaRegisterFont(const BYTE* font, unsigned length) {
  if (font == nullptr || length < kHeader) return 0;
  const unsigned height = font[2], proportional = font[3] == 0;
  user_font.data = font;
  user_font.record = height + proportional;
  user_font.glyphs = user_font.record == 0 ? 0 : (length - kHeader) / user_font.record;
  if (current == user) select(user);
  return 1;
}

void VgaRegisterFont(const BYTE* font) {
  VgaRegisterFont(font, kHeader);
}

void VgaSetFont(int which) {
  if (which == rom_8x8 || which == rom_8x14) {
    select(static_cast<FontId>(which));
  } else if (which == user && user_font.data != nullptr) {
    select(user);
  }
}

int VgaCharWidth(int ch) {
  if (current != user) return 8;
  const int fixed = user_font.data[3];
  if (fixed != 0) return fixed;
  const BYTE* record = user_record(ch);
  return record == nullptr ? 0 : record[user_font.data[2]];
}

int VgaPutChar(int ch, int x, int y, WORD page, int colour) {
  const BYTE* rows = nullptr;
  if (current == rom_8x8) {
    rows = rom_font_8x8 + (ch & 0xFF) * 8;
  } else if (current == rom_8x14) {
    rows = rom_font_8x14 + (ch & 0xFF) * 14;
  } else {
    rows = user_record(ch);
  }
  if (rows != nullptr) {
    pc::Vga& vga = modex_kit::vga();
    const uint8_t c = static_cast<uint8_t>(colour);
    for (int row = 0; row < VgaFontHeight; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        if (!(rows[row] >> bit & 1)) continue;
        const long px = long{x} + bit, py = long{y} + row;
        const long off = modex_kit::offset_of(px, py, page, VgaLogicalWidth);
        if (off >= 0) vga.plane[px & 3][off] = c;
      }
    }
    vga.touch();
  }
  return VgaCharWidth(ch);
}
