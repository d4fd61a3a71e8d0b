// The sprite scaling routine: whole-factor blocks, nearest-neighbour picks and the clip.
#include <gtest/gtest.h>

#include <vector>

#include "platform/modex/scale.h"

namespace {

// No source bitmap here contains this value, so any byte that differs from it was written by the
// scaler.
constexpr BYTE kUntouched = 0xEE;

// A destination the size of the clip rectangle, pitch 320, preset to kUntouched.
class Scale : public ::testing::Test {
 protected:
  // Destination and pitch are globals, so they are set anew for each test; one that points them at
  // its own buffer does not affect the next.
  Scale() : screen(320 * 200, kUntouched) {
    VgaScaleDest = screen.data();
    VgaScalePitch = 320;
  }
  // Keeps the global from pointing into the vector once it is destroyed.
  ~Scale() override { VgaScaleDest = nullptr; }
  int At(int x, int y) const { return screen[y * 320 + x]; }
  int Touched() const {
    int n = 0;
    for (BYTE b : screen) n += b != kUntouched;
    return n;
  }
  std::vector<BYTE> screen;
};

// 3 x 2 source pixels 10..15, row by row.
const std::vector<BYTE> kSource = {10, 11, 12, 13, 14, 15};

TEST_F(Scale, WholeFactorMakesEverySourcePixelOneBlock) {
  for (int k : {2, 3, 5}) {
    SCOPED_TRACE(k);
    std::fill(screen.begin(), screen.end(), kUntouched);
    VgaScaleBitmap(7, 4, 3 * k, 2 * k, 3, 2, kSource.data());
    for (int j = 0; j < 2 * k; ++j)
      for (int i = 0; i < 3 * k; ++i)
        ASSERT_EQ(At(7 + i, 4 + j), kSource[(j / k) * 3 + i / k]) << i << "," << j;
    // Six source pixels, each a block of k * k.
    EXPECT_EQ(Touched(), 6 * k * k) << "nothing outside the destination rectangle";
  }
}

TEST_F(Scale, PitchSeparatesTheRowsOfAPackedBuffer) {
  // Two guard bytes lead the buffer and the rest fits 4 rows of 6 exactly. As the pitch equals the
  // width, rows follow each other without a gap.
  std::vector<BYTE> packed(2 + 6 * 4, kUntouched);
  VgaScaleDest = packed.data() + 2;
  VgaScalePitch = 6;
  VgaScaleBitmap(0, 0, 6, 4, 3, 2, kSource.data());
  const std::vector<BYTE> want = {kUntouched, kUntouched, 10, 10, 11, 11, 12, 12, 10,
                                  10,         11,         11, 12, 12, 13, 13, 14, 14,
                                  15,         15,         13, 13, 14, 14, 15, 15};
  EXPECT_EQ(packed, want);
}

TEST_F(Scale, ShrinkingPicksTheNearestSourcePixelBelow) {
  std::vector<BYTE> src(8 * 8);
  for (int i = 0; i < 64; ++i) src[i] = static_cast<BYTE>(i);
  VgaScaleBitmap(0, 0, 4, 4, 8, 8, src.data());
  // Destination column i reads source column i * 8 / 4 = 2 * i, and rows go likewise, so (3, 3)
  // gets 6 * 8 + 6 = 54.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i, j), (2 * j) * 8 + 2 * i);
}

TEST_F(Scale, ClipsToTheClipRectangleKeepingThePlaceOfEachPixel) {
  struct Case {
    const char* name;
    int x, y, written;
  } cases[] = {
      {"right edge", 316, 10, 4 * 4},  // 6 wide from 316: columns 316..319 only
      {"bottom edge", 10, 198, 6 * 2}, {"left edge", -2, 10, 4 * 4}, {"top edge", 10, -3, 6 * 1},
      {"wholly right", 320, 10, 0},    {"wholly below", 10, 200, 0}, {"wholly left", -6, 10, 0},
  };
  // Clipping trims the loop ranges, not the scaling: at x = -2 columns i = 2..5 remain, 4 in each
  // of 4 rows, and screen column 0 shows source column 2 * 3 / 6 = 1, not 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(screen.begin(), screen.end(), kUntouched);
    VgaScaleBitmap(c.x, c.y, 6, 4, 3, 2, kSource.data());
    EXPECT_EQ(Touched(), c.written);
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 6; ++i) {
        const int x = c.x + i, y = c.y + j;
        // Positions outside the clip have no byte in screen to compare; the Touched count covers
        // stray writes within the buffer.
        if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
        ASSERT_EQ(At(x, y), kSource[(j / 2) * 3 + i / 2]) << i << "," << j;
      }
  }
}

TEST_F(Scale, WritesNothingBelowTwoPixelsOrWithoutPixels) {
  // Each call breaks a precondition of the scaler, which must return before it divides or reads: a
  // destination side below 2, a source without columns, then a null source.
  VgaScaleBitmap(0, 0, 1, 8, 3, 2, kSource.data());
  VgaScaleBitmap(0, 0, 8, 1, 3, 2, kSource.data());
  VgaScaleBitmap(0, 0, 0, 0, 3, 2, kSource.data());
  VgaScaleBitmap(0, 0, 6, 4, 0, 2, kSource.data());
  VgaScaleBitmap(0, 0, 6, 4, 3, 2, nullptr);
  EXPECT_EQ(Touched(), 0);
  VgaScaleDest = nullptr;
  VgaScaleBitmap(0, 0, 6, 4, 3, 2, kSource.data());  // no destination: no crash
}

}  // namespace
