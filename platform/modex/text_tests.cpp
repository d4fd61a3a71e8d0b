#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/fonts/rom_fonts.h"
#include "platform/modex/kit_test_support.h"

namespace {

using modex_test::KitTest;
using modex_test::Planes;

// SMALTHIN.FNT as the build laid it out in the run tree.
std::vector<BYTE> built_smalthin() {
  const char* tree = std::getenv("RUN_TREE");
  std::ifstream in(std::string(tree ? tree : ".") + "/tool/SMALTHIN.FNT", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The columns 0..7 that hold ink in a glyph drawn at (x, y), as a bit mask.
int ink_columns(int x, int y, int height) {
  int mask = 0;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < 8; ++col)
      if (VgaGetPixel(x + col, y + row, 0) != 0) mask |= 1 << col;
  return mask;
}

class Text : public KitTest {
 protected:
  Text() { VgaTextInit(); }
};

TEST_F(Text, RomFontsAreEightWideAndDrawOnlyTheirSetBits) {
  struct Case {
    int font, height;
    const uint8_t* table;
  } cases[] = {{0, 8, rom_font_8x8}, {1, 14, rom_font_8x14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    VgaSetFont(c.font);
    EXPECT_EQ(VgaFontHeight, c.height);
    EXPECT_EQ(VgaFontWidth, 8);
    VgaFillRect(0, 0, 320, 240, 0, 3);
    int set_bits = 0;
    for (int row = 0; row < c.height; ++row)
      set_bits += std::popcount(c.table['A' * c.height + row]);
    ASSERT_GT(set_bits, 0);
    EXPECT_EQ(VgaPutChar('A', 10, 20, 0, 6), 8);
    EXPECT_EQ(count_colour(10, 20, 18, 20 + c.height, 6), set_bits);
    EXPECT_EQ(count_colour(0, 0, 320, 240, 3), 320 * 240 - set_bits);  // the rest is kept
    EXPECT_EQ(VgaCharWidth(0xDB), 8);
  }
}

TEST_F(Text, RomGlyphRowsHaveBitZeroAsTheLeftmostPixel) {
  // '|' is one vertical stroke; '[' has its stroke on the left and its serifs to the right.
  const uint8_t* bracket = rom_font_8x14 + '[' * 14;
  uint8_t all = 0, stroke = 0xFF;
  for (int row = 0; row < 14; ++row) {
    all |= bracket[row];
    if (bracket[row]) stroke &= bracket[row];
  }
  EXPECT_EQ(std::countr_zero(stroke), std::countr_zero(all));  // the stroke is the lowest bit
  EXPECT_LT(std::countr_zero(all), 4);
}

TEST_F(Text, TheBuiltUserFontIsProportionalWithAdvancesOfInkPlusOne) {
  std::vector<BYTE> font = built_smalthin();
  ASSERT_EQ(font.size(), 4u + (256 - 32) * 9);
  EXPECT_EQ(font[0], 32);
  EXPECT_EQ(font[2], 8);
  EXPECT_EQ(font[3], 0);
  ASSERT_EQ(VgaRegisterFont(font.data(), static_cast<unsigned>(font.size())), 1);
  VgaSetFont(2);
  EXPECT_EQ(VgaFontHeight, 8);
  EXPECT_EQ(VgaFontWidth, 0);
  EXPECT_EQ(VgaCharWidth(' '), 3);
  for (int ch = 33; ch < 256; ++ch) {
    VgaFillRect(0, 0, 16, 8, 0, 0);
    const int advance = VgaPutChar(ch, 0, 0, 0, 1);
    const int ink = ink_columns(0, 0, 8);
    if (ink == 0) continue;       // a blank glyph in the source
    EXPECT_EQ(ink & 1, 1) << ch;  // blank columns trimmed on the left,
    EXPECT_EQ(advance, std::bit_width(unsigned(ink)) + 1) << ch;  // one column after the ink
    EXPECT_EQ(VgaCharWidth(ch), advance) << ch;
  }
  EXPECT_LT(VgaCharWidth('i'), VgaCharWidth('m'));
}

TEST_F(Text, CharactersWithoutAGlyphInTheFontsMemoryDrawNothing) {
  // A proportional font of two glyphs, 'A' and 'B', in exactly the bytes it needs.
  const BYTE bytes[] = {'A', 0, 2, 0, 0x0F, 0x0F, 5, 0x03, 0x03, 3};
  auto font = std::make_unique<BYTE[]>(sizeof bytes);
  std::copy(std::begin(bytes), std::end(bytes), font.get());
  ASSERT_EQ(VgaRegisterFont(font.get(), sizeof bytes), 1);
  VgaSetFont(2);
  EXPECT_EQ(VgaFontHeight, 2);
  EXPECT_EQ(VgaCharWidth('A'), 5);
  EXPECT_EQ(VgaCharWidth('B'), 3);
  const Planes before = planes();
  for (int ch : {int{'C'}, int{'@'}, 0, 255, 'A' + 256 + 2}) {  // beyond the last, below the first
    EXPECT_EQ(VgaPutChar(ch, 40, 40, 0, 9), 0) << ch;
    EXPECT_EQ(VgaCharWidth(ch), 0) << ch;
  }
  EXPECT_EQ(changed_since(before), 0);
  EXPECT_EQ(VgaPutChar('A' + 256, 40, 40, 0, 9), 5);  // only the low byte counts
  EXPECT_EQ(count_colour(40, 40, 48, 42, 9), 8);

  // Registered without a length, only the header is trusted.
  VgaRegisterFont(font.get());
  VgaFillRect(40, 40, 48, 42, 0, 0);
  EXPECT_EQ(VgaPutChar('A', 40, 40, 0, 9), 0);
  EXPECT_EQ(count_colour(40, 40, 48, 42, 9), 0);
}

TEST_F(Text, FixedUserFontAdvancesByItsWidthEvenWithoutAGlyph) {
  const BYTE font[] = {'0', 0, 1, 6, 0x3F};  // one glyph, '0', one row
  ASSERT_EQ(VgaRegisterFont(font, sizeof font), 1);
  VgaSetFont(2);
  EXPECT_EQ(VgaFontWidth, 6);
  EXPECT_EQ(VgaPutChar('0', 0, 0, 0, 2), 6);
  EXPECT_EQ(count_colour(0, 0, 8, 1, 2), 6);
  EXPECT_EQ(VgaPutChar('1', 8, 0, 0, 2), 6);
  EXPECT_EQ(count_colour(8, 0, 16, 1, 2), 0);
}

TEST_F(Text, AFontShorterThanItsHeaderIsRefusedAndTheCurrentOneStays) {
  const BYTE good[] = {'A', 0, 1, 4, 0x0F};
  ASSERT_EQ(VgaRegisterFont(good, sizeof good), 1);
  VgaSetFont(2);
  const BYTE truncated[] = {'A', 0, 9};
  EXPECT_EQ(VgaRegisterFont(truncated, sizeof truncated), 0);
  EXPECT_EQ(VgaRegisterFont(nullptr, 100), 0);
  EXPECT_EQ(VgaFontHeight, 1);
  EXPECT_EQ(VgaCharWidth('A'), 4);
}

}  // namespace
