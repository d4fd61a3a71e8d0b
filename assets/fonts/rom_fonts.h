#pragma once
// The glyph tables of the VGA's ROM fonts, code page 437, all 256 codes: one byte a row, top
// row first, bit 0 = the leftmost pixel (bit 7 the rightmost), every glyph 8 pixels wide.
// The 16-colour graphics library's default font (8x8, every character 8 pixels wide) is
// rom_font_8x8 as well.
#include <cstdint>

extern const uint8_t rom_font_8x8[256 * 8];    // glyph of code c at rom_font_8x8[c * 8]
extern const uint8_t rom_font_8x14[256 * 14];  // glyph of code c at rom_font_8x14[c * 14]
