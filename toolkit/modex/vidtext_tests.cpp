// Text measures, centring and drawing of the Mode X video interface, in the ROM font and in
// small user fonts whose widths make every sum easy to check.
#include <gtest/gtest.h>

#include <vector>

#include "platform/modex/modex.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/modex/test_fonts.h"
#include "toolkit/modex/vidmodex.h"

namespace {

class VidText : public ::testing::Test {
 protected:
  VidText() {
    VgaSetMode(1, 320);
    VgaSetDoubleBuffer(256);
    VgaTextInit();
    ActivePage = VgaVisiblePage;
  }
  void UseFont(const std::vector<BYTE>& font) {
    font_ = font;
    ASSERT_EQ(VgaRegisterFont(font_.data(), static_cast<unsigned>(font_.size())), 1);
    VgaSetFont(2);
  }
  int Pixel(int x, int y) { return VgaGetPixel(x, y, ActivePage); }
  // The colours of one row from x1 to x2 inclusive, as a string of hex digits.
  std::string Row(int x1, int x2, int y) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += "0123456789ABCDEF"[Pixel(x, y) & 15];
    return s;
  }

  pc::testing::TestMachine machine_;
  std::vector<BYTE> font_;
};

TEST_F(VidText, MeasuresInTheRomFont) {
  EXPECT_EQ(V_STRPIXELLEN("abc"), 23);
  EXPECT_EQ(V_STRPIXELLEN(""), -1);
  EXPECT_EQ(V_CENTERMSGY(10, 20), 12);
  EXPECT_EQ(V_CENTERMSGX(10, 46, "ab"), 21);
  // Signed division truncates towards zero: -5 / 2 is -2, -17 / 2 is -8.
  EXPECT_EQ(V_CENTERMSGY(0, 3), -1);
  EXPECT_EQ(V_CENTERMSGX(0, 5, "abc"), -8);

  EXPECT_EQ(V_STRPIXELLENUPTO("abc", 3, 100), 23);
  EXPECT_EQ(V_STRPIXELLENUPTO("abc", 3, 16), 15);
  EXPECT_EQ(V_STRPIXELLENUPTO("abc", 3, 15), 7);
  EXPECT_EQ(V_STRPIXELLENUPTO("abc", 0, 100), -1);
}

TEST_F(VidText, MeasuresInAProportionalFont) {
  UseFont(vidtest::ProportionalFont());
  EXPECT_EQ(V_STRPIXELLEN("ABC"), 15) << "the plain sum";
  EXPECT_EQ(V_STRPIXELLEN(""), 0);
  EXPECT_EQ(V_STRPIXELLEN("CCA"), 17);
  EXPECT_EQ(V_CENTERMSGX(10, 46, "CCA"), 20);
  EXPECT_EQ(V_CENTERMSGY(10, 20), 15);

  struct Case {
    const char* text;
    int n, limit, width;
  };
  const Case upto[] = {
      {"ABCA", 4, 100, 18}, {"ABCA", 4, 18, 18}, {"ABCA", 4, 17, 15}, {"ABCA", 4, 10, 8},
      {"ABCA", 2, 100, 8},  {"ABCA", 4, 2, 0},   {"ABCA", 4, -1, 0},
  };
  for (const Case& c : upto)
    EXPECT_EQ(V_STRPIXELLENUPTO(c.text, c.n, c.limit), c.width) << c.n << " " << c.limit;
}

TEST_F(VidText, SizesIn16BitArithmetic) {
  struct Case {
    int w, rounded;
  };
  for (Case c : {Case{16, 16}, Case{13, 16}, Case{14, 16}, Case{15, 16}, Case{0, 0}, Case{1, 4}})
    EXPECT_EQ(V_ROUNDUP4(c.w), c.rounded) << c.w;

  EXPECT_EQ(V_BMPSIZE(13, 10), 162);
  EXPECT_EQ(V_BMPSIZE(1, 1), 6);
  EXPECT_EQ(V_BMPSIZE(400, 200), 14466) << "80002 wraps";
  EXPECT_EQ(V_BMPSIZE(256, 128), -32766);
}

TEST_F(VidText, StrToFitPixelsFindsTheLongestTailThatFits) {
  UseFont(vidtest::ProportionalFont());
  char text[] = "ABCA";  // widths 3 5 7 3
  struct Case {
    int from, limit, index;
  };
  const Case cases[] = {
      {3, 100, 0},                        // all of it fits: begin
      {3, 18, 0},                         // exactly
      {3, 17, 1},                         // "BCA" is 15, "ABCA" 18
      {3, 10, 2},                         // "CA" is 10
      {2, 5, 3},                          // not even the 'C' fits: the character after it
      {0, 3, 0},   {0, 2, 1}, {4, 0, 4},  // from the terminating NUL: nothing
  };
  for (const Case& c : cases) {
    int index = -99;
    char* q = V_STRTOFITPIXELS(text, text + c.from, c.limit, index);
    EXPECT_EQ(index, c.index) << c.from << " " << c.limit;
    EXPECT_EQ(q, text + c.index);
  }

  VgaSetFont(0);
  char rom[] = "fits";
  int index = -1;
  EXPECT_EQ(V_STRTOFITPIXELS(rom, rom + 3, 320, index), rom);
  EXPECT_EQ(index, 0);
}

TEST_F(VidText, PrintMsgFillsTheWidthAndDrawsPastIt) {
  UseFont(vidtest::ProportionalFont());
  EXPECT_EQ(__PRINTMSG(10, 20, 9, 4, 9, "AB"), 18);
  // A at 10-11, its blank column 12, B at 13-16, blank 17, background to 18, then untouched.
  EXPECT_EQ(Row(9, 20, 20), "099499994400");
  EXPECT_EQ(Row(9, 20, 21), "099499994400");
  EXPECT_EQ(Row(9, 20, 22), "000000000000") << "one font height only";

  // The characters are not limited to the width.
  EXPECT_EQ(__PRINTMSG(10, 30, 9, 4, 2, "AB"), 18);
  EXPECT_EQ(Row(9, 20, 30), "099099990000");
}

TEST_F(VidText, PrintMsgOfNullDrawsNothing) {
  EXPECT_EQ(__PRINTMSG(40, 50, 9, 4, 30, nullptr), 40);
  EXPECT_EQ(V_LIMITPIXELPRINT(40, 50, 9, 4, 30, nullptr), 40);
  EXPECT_EQ(Row(35, 75, 50), std::string(41, '0'));
}

TEST_F(VidText, LimitPixelPrintStopsAtTheFirstCharacterThatDoesNotFit) {
  UseFont(vidtest::ProportionalFont());
  // A ends at 13, B at 18 (fits the limit 20), C would end at 25; the A after it would fit
  // but the text has ended.
  EXPECT_EQ(V_LIMITPIXELPRINT(10, 20, 9, 4, 10, "ABCA"), 18);
  EXPECT_EQ(Row(9, 22, 20), "09949999444400") << "background to x + width inclusive";

  EXPECT_EQ(V_LIMITPIXELPRINT(10, 30, 9, 4, 8, "AB"), 18) << "an exact fit is drawn";
  EXPECT_EQ(V_LIMITPIXELPRINT(10, 40, 9, 4, 2, "AB"), 10);
  EXPECT_EQ(Row(9, 14, 40), "044400");
}

TEST_F(VidText, PrintMsgMaHidesTheCursorOnlyNearTheText) {
  ASSERT_NE(VgaMouseInit(), 0);
  VgaCursorColor = 12;
  // The box that hides: x from 100 - 8 to 100 + 50, y from 100 - 13 to 100 + 8.
  struct Case {
    int x, y;
    bool hides;
  };
  const Case cases[] = {
      {92, 87, true},    {150, 108, true}, {120, 100, true},  {91, 100, false},
      {151, 100, false}, {120, 86, false}, {120, 109, false},
  };
  for (const Case& c : cases) {
    VgaMouseSetPos(c.x, c.y);
    VgaMouseShow();
    ASSERT_EQ(VgaGetPixel(c.x, c.y, VgaVisiblePage), 12) << "the cursor's tip";
    __PRINTMSGMA(100, 100, 9, 4, 50, nullptr);
    EXPECT_EQ(VgaGetPixel(c.x, c.y, VgaVisiblePage), c.hides ? 0 : 12) << c.x << "," << c.y;
    VgaMouseHide();
  }
}

TEST_F(VidText, DrawsOnTheActivePage) {
  ActivePage = VgaHiddenPage;
  __PRINTMSG(0, 0, 9, 4, 8, "a");
  EXPECT_EQ(VgaGetPixel(7, 0, VgaHiddenPage), 4);
  EXPECT_EQ(VgaGetPixel(7, 0, VgaVisiblePage), 0);
}

}  // namespace
