// The default 8x8 font: metrics and outtextxy.
#include <climits>
#include <string>

#include "assets/fonts/rom_fonts.h"
#include "platform/bgi/bgi_test_fixture.h"

namespace bgi::testing {
namespace {

using BgiText = BgiScreen;

// Compares the pixels outtextxy leaves on the screen with the ROM font table, at an odd column,
// across the four screen edges and far outside them. Expected pixels are read straight from the
// table, so they do not depend on the drawing code. Counts over the whole screen then show that
// nothing was set elsewhere.
bool glyph_bit(unsigned char ch, int col, int row) {
  return rom_font_8x8[ch * 8 + row] & (1u << col);  // bit 0 is the leftmost pixel
}

TEST(BgiTextMetrics, EightByEightForEveryCharacter) {
  EXPECT_EQ(textheight("M"), 8);
  EXPECT_EQ(textwidth("M"), 8);
  EXPECT_EQ(textwidth("iW .x"), 40);
  EXPECT_EQ(textwidth(""), 0);
}

TEST_F(BgiText, OnlyGlyphPixelsAreSetInTheCurrentColour) {
  setfillstyle(SOLID_FILL, GREEN);
  bar(0, 0, 63, 31);
  setcolor(YELLOW);
  // The first glyph covers columns 13 to 20 and the second 21 to 28. The code 0x82 must be read as
  // unsigned, or it would index before the table.
  outtextxy(13, 9, "A\x82");  // an odd column, and a code above 127
  int set = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const int cx = x - 13, cy = y - 9;
      const bool in_text = cx >= 0 && cx < 16 && cy >= 0 && cy < 8;
      // Outside the text cx and cy can be negative, so in_text is tested before the table is read.
      const bool on = in_text && glyph_bit(cx < 8 ? 'A' : 0x82, cx % 8, cy);
      ASSERT_EQ(pixel(x, y), on ? YELLOW : GREEN) << x << "," << y;
      set += on;
    }
  EXPECT_GT(set, 10) << "the glyphs are not blank";
  EXPECT_EQ(getx(), 0) << "outtextxy leaves the current position";
}

TEST_F(BgiText, GlyphsAreClippedAtTheEdges) {
  setcolor(WHITE);
  // One position for each edge: right, left, bottom and top. At x = 636 only the first 4 columns
  // of the glyph show.
  for (auto [x, y] : {std::pair{636, 100}, {-5, 200}, {300, 476}, {100, -3}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    setfillstyle(EMPTY_FILL, 0);
    bar(0, 0, 639, 479);
    outtextxy(x, y, "M");
    int expected = 0;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const int px = x + col, py = y + row;
        if (px < 0 || px >= 640 || py < 0 || py >= 480) continue;
        const bool on = glyph_bit('M', col, row);
        ASSERT_EQ(pixel(px, py), on ? WHITE : 0) << col << "," << row;
        expected += on;
      }
    // A glyph that wrapped round to the opposite edge would raise this count.
    EXPECT_EQ(lit_pixels(), expected);
  }
}

TEST_F(BgiText, FarOffTextDrawsNothing) {
  const std::string long_text(100000, 'W');
  // The second W would start beyond INT_MAX, so the running position needs a type wider than int.
  outtextxy(INT_MAX - 3, 0, "WWW");
  // The text spans 800000 pixels, far too few to reach the screen from INT_MIN.
  outtextxy(INT_MIN, 10, long_text.c_str());
  outtextxy(0, INT_MAX - 2, "W");
  outtextxy(0, 479 + 1, "W");
  outtextxy(0, 0, nullptr);
  EXPECT_EQ(lit_pixels(), 0);
  // The first 99998 characters end at column 0, so the last two fill columns 0 to 15 of rows 10 to
  // 17.
  outtextxy(-8 * 99998, 10, long_text.c_str());  // the last two characters show
  EXPECT_EQ(lit(0, 0, 639, 479), lit(0, 10, 15, 17));
  EXPECT_GT(lit(0, 10, 15, 17), 0);
  EXPECT_TRUE(beyond_screen_untouched());
}

}  // namespace
}  // namespace bgi::testing
