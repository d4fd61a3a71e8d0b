// Text and its measures on the 16-colour screen: boxes, glyphs, the cut text, centring, and
// when the text operations hide the mouse cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/fonts/rom_fonts.h"
#include "design/mouse/mousefun.h"
#include "design/video/vidbgi.h"
#include "design/video/video_test_fixture.h"

namespace {

using design_video_test::VideoScreen;
using VideoText = VideoScreen;

// Whether the 8x8 glyph of c is drawn at (x, y) in fg over bg.
bool GlyphAt(VideoText& s, int x, int y, unsigned char c, int fg, int bg) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const bool set = rom_font_8x8[c * 8 + row] & (1u << col);
      if (s.pixel(x + col, y + row) != (set ? fg : bg)) return false;
    }
  return true;
}

TEST(VideoMeasures, FixedEightPixelCharacters) {
  char text[] = "abcdef";
  EXPECT_EQ(V_STRPIXELLEN("abc"), 24);
  EXPECT_EQ(V_STRPIXELLEN(""), 0);
  EXPECT_EQ(V_STRPIXELLENUPTO(text, 3, 100), 23);
  EXPECT_EQ(V_STRPIXELLENUPTO(text, 3, 20), 19);
  EXPECT_EQ(V_CENTERMSGX(0, 100, "abcde"), 30);
  EXPECT_EQ(V_CENTERMSGX(10, 13, "abcde"), -8) << "negative room truncates towards zero";
  EXPECT_EQ(V_CENTERMSGY(0, 20), 7);
  EXPECT_EQ(V_CENTERMSGY(2, 12), 4);
  EXPECT_EQ(static_cast<WORD>(V_BMPSIZE(201, 75)), imagesize(0, 0, 201, 75));

  struct Fit {
    int from, width, index;
  };
  const Fit fits[] = {
      {5, 24, 3},   // the last three characters fit
      {5, 100, 0},  // all of it: the walk stops at the beginning
      {5, 7, 6},    // not even the last one: just after it
      {6, 24, 6},   // from the terminating NUL: at once
      {0, 8, 0},
  };
  for (const Fit& f : fits) {
    int index = -1;
    char* q = V_STRTOFITPIXELS(text, text + f.from, f.width, index);
    EXPECT_EQ(index, f.index) << "from " << f.from << " width " << f.width;
    EXPECT_EQ(q, text + f.index);
  }
}

TEST_F(VideoText, PrintFillsItsBoxThenDrawsTheGlyphs) {
  v_ResetColors();
  EXPECT_EQ(__PRINTMSG(100, 50, LIGHTBLUE, LIGHTGRAY, 40, "Ab"), 116);
  EXPECT_TRUE(GlyphAt(*this, 100, 50, 'A', LIGHTBLUE, LIGHTGRAY));
  EXPECT_TRUE(GlyphAt(*this, 108, 50, 'b', LIGHTBLUE, LIGHTGRAY));
  EXPECT_EQ(lit(100, 50, 140, 58), 41 * 9) << "the box includes x + width and y + height";
  EXPECT_EQ(lit(141, 50, 141, 58) + lit(100, 59, 140, 59), 0);
  EXPECT_EQ(__PRINTMSG(7, 9, 1, 2, 40, nullptr), 7);
  EXPECT_EQ(lit(0, 0, 60, 30), 0);
}

TEST_F(VideoText, LimitedPrintShowsWhatFitsAndNeverWritesTheText) {
  // In read-only memory: writing into it would end the test.
  static const char kText[] = "abcdef";
  EXPECT_EQ(V_LIMITPIXELPRINT(200, 100, WHITE, BLUE, 20, kText), 216);
  EXPECT_TRUE(GlyphAt(*this, 200, 100, 'a', WHITE, BLUE));
  EXPECT_TRUE(GlyphAt(*this, 208, 100, 'b', WHITE, BLUE));
  for (int x = 216; x <= 220; ++x) EXPECT_EQ(pixel(x, 104), BLUE) << "only the box, no 'c'";
  EXPECT_EQ(lit(221, 100, 230, 108), 0);
  EXPECT_STREQ(kText, "abcdef");

  // A text box given x1 > x2 asks for a negative width: nothing is drawn anywhere.
  for (int width : {0, -5, -400}) {
    EXPECT_EQ(V_LIMITPIXELPRINT(300, 200, WHITE, BLUE, width, kText), 300);
    EXPECT_EQ(lit_pixels(), lit(200, 100, 220, 108)) << "width " << width;
  }
  EXPECT_EQ(V_LIMITPIXELPRINT(5, 5, WHITE, BLUE, 20, nullptr), 5);

  // A text longer than the pieces it is copied in.
  const std::string long_text(300, 'x');
  EXPECT_EQ(V_LIMITPIXELPRINT(0, 300, WHITE, BLUE, 639, long_text.c_str()), 632);
  EXPECT_TRUE(GlyphAt(*this, 624, 300, 'x', WHITE, BLUE));
}

TEST_F(VideoText, PrintNearTheCursorHidesItAndAlwaysShowsItAgain) {
  mouse_reset(nullptr);
  pc::MouseDriver& d = tm().machine().mouse;
  struct Case {
    int mx, my;
    bool hides;
  };
  // The box (100, 50)-(140, 58), widened 8 to the left and 13 upwards.
  const Case cases[] = {{92, 37, true},   {140, 58, true},  {91, 50, false},
                        {141, 50, false}, {100, 36, false}, {100, 59, false}};
  for (const Case& c : cases) {
    tm().move(c.mx, c.my);
    mouse_status();
    const uint64_t before = d.cursor_generation();
    EXPECT_EQ(__PRINTMSGMA(100, 50, LIGHTBLUE, LIGHTGRAY, 40, "Ab"), 116);
    EXPECT_EQ(d.cursor_generation() - before, c.hides ? 2u : 0u) << c.mx << ", " << c.my;
    EXPECT_TRUE(d.cursor_shown());
  }
  mouse_hide();
  EXPECT_EQ(__PRINTMSGMA(100, 50, LIGHTBLUE, LIGHTGRAY, 40, "Ab"), 116);
  EXPECT_TRUE(d.cursor_shown()) << "shown again even where it was hidden before";
  EXPECT_EQ(__PRINTMSGMA(3, 4, 1, 2, 40, nullptr), 3);
}

}  // namespace
