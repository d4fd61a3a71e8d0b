/*
 * Checks that planar bitmaps land on the right pixels, come back unchanged and convert to and from
 * the linear layout. The drawing tests write through the put functions or a filled rectangle and
 * read back with VgaGetPixel or VgaGetBitmap. The conversion tests work on plain buffers, and the
 * first of them compares one small picture held in both layouts.
 */
#include <array>
#include <vector>

#include "platform/modex/kit_test_support.h"

namespace {

using modex_test::KitTest;

// 4 x 2 pixels: plane 0 a0 a1, plane 1 b0 b1, plane 2 c0 c1, plane 3 d0 d1.
constexpr std::array<BYTE, 10> kPbm = {1, 2, 0xA0, 0xA1, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1};
// The same picture row by row: bytes 2 to 5 are the upper row, bytes 6 to 9 the lower.
constexpr std::array<BYTE, 10> kLinear = {4, 2, 0xA0, 0xB0, 0xC0, 0xD0, 0xA1, 0xB1, 0xC1, 0xD1};

class Bitmaps : public KitTest {};

TEST_F(Bitmaps, PutPlacesPlaneKAtEveryFourthPixelFromAnyX) {
  for (int x : {8, 5}) {  // aligned, and starting in plane 1
    SCOPED_TRACE(x);
    VgaPutBitmap(x, 3, 0, kPbm.data());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(VgaGetPixel(x + i, 3, 0), kLinear[2 + i]);
      EXPECT_EQ(VgaGetPixel(x + i, 4, 0), kLinear[6 + i]);
    }
    // The two places share pixel 8 (8..11 and 5..8), so the first drawing is wiped before the
    // second.
    VgaFillRect(0, 0, 20, 10, 0, 0);
  }
}

TEST_F(Bitmaps, GetReturnsWhatPutDrewAtAnUnalignedPlace) {
  std::vector<BYTE> sprite(2 + 4 * 3 * 5);
  sprite[0] = 3, sprite[1] = 5;
  // Multiplying by 7 gives 60 different bytes even after wrapping at 256, so a swapped row, column
  // or plane shows up in the comparison.
  for (size_t i = 2; i < sprite.size(); ++i) sprite[i] = static_cast<BYTE>(i * 7);
  VgaPutBitmap(37, 11, VgaVisiblePage, sprite.data());
  std::vector<BYTE> back(sprite.size(), 0xEE);
  VgaGetBitmap(37, 11, 3, 5, VgaVisiblePage, back.data());
  EXPECT_EQ(back, sprite);
}

TEST_F(Bitmaps, MaskedPutLeavesTheScreenUnderValueZero) {
  VgaFillRect(0, 0, 8, 2, 0, 44);
  // By planes this reads 0 9, 9 0, 0 0, 9 9, which makes the upper row 0 9 0 9 and the lower 9 0 0
  // 9.
  const std::array<BYTE, 10> holes = {1, 2, 0, 9, 9, 0, 0, 0, 9, 9};
  VgaPutBitmapMasked(0, 0, 0, holes.data());
  const int row0[] = {44, 9, 44, 9}, row1[] = {9, 44, 44, 9};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(VgaGetPixel(x, 0, 0), row0[x]) << x;
    EXPECT_EQ(VgaGetPixel(x, 1, 0), row1[x]) << x;
  }
  VgaPutBitmap(4, 0, 0, holes.data());  // opaque: 0 is a colour like any other
  EXPECT_EQ(VgaGetPixel(4, 0, 0), 0);
}

TEST_F(Bitmaps, GetOffMemoryReadsZeroAndTheHeaderStoresBytes) {
  VgaFillRect(0, 0, 320, 240, 0, 5);
  std::vector<BYTE> out(2 + 4 * 2 * 2, 0xEE);
  VgaGetBitmap(316, 0, 2, 2, 0, out.data());  // the second column lies past the logical width
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[2], 5);  // plane 0, column 0: pixel 316
  EXPECT_EQ(out[3], 0);  // plane 0, column 1: pixel 320, off the page
  // 257 columns: the header can say 1, and no more than one column is written.
  std::vector<BYTE> small(2 + 4 * 1 * 2 + 1, 0xEE);
  // 257 & 0xFF is 1, so 2 + 4 * 1 * 2 = 10 bytes are written and the eleventh must keep its 0xEE.
  VgaGetBitmap(0, 0, 257, 2, 0, small.data());
  EXPECT_EQ(small[0], 1);
  EXPECT_EQ(small.back(), 0xEE);
}

TEST_F(Bitmaps, ConversionsGoBothWays) {
  std::array<BYTE, 10> linear{}, pbm{};
  EXPECT_EQ(VgaPbmToLinear(kPbm.data(), linear.data()), 0);
  EXPECT_EQ(linear, kLinear);
  EXPECT_EQ(VgaLinearToPbm(linear.data(), pbm.data()), 0);
  EXPECT_EQ(pbm, kPbm);
}

TEST_F(Bitmaps, ConversionsRefuseWhatTheirTargetCannotHoldAndWriteNothing) {
  struct Case {
    const char* what;
    int (*convert)(const BYTE*, BYTE*);
    BYTE width, height;
    int result;
  } cases[] = {
      {"PBM of 64 columns", VgaPbmToLinear, 64, 1, 1},
      {"PBM of 63 columns", VgaPbmToLinear, 63, 1, 0},
      {"linear 30 pixels wide", VgaLinearToPbm, 30, 1, 1},
      {"linear 252 pixels wide", VgaLinearToPbm, 252, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> source(2 + 256 * 4, 1), target(2 + 256 * 4, 0xEE);
    source[0] = c.width, source[1] = c.height;
    EXPECT_EQ(c.convert(source.data(), target.data()), c.result) << c.what;
    // A refusal has to come before the header is stored, or the first two target bytes would
    // differ from 0xEE.
    if (c.result == 1) {
      EXPECT_EQ(target, std::vector<BYTE>(target.size(), 0xEE)) << c.what;
    }
  }
}

}  // namespace
