// The widgets' drawing seam on the Mode X kit: corners, the drawing page and saved blocks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/modex/modex.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/modex/vidmodex.h"

namespace {

class VidSeam : public ::testing::Test {
 protected:
  VidSeam() {
    VgaSetMode(1, 320);
    VgaSetDoubleBuffer(256);
    // Drawing goes to the hidden page here, so a call that drew on the visible one shows.
    ActivePage = VgaHiddenPage;
  }
  int Pixel(int x, int y) { return VgaGetPixel(x, y, ActivePage); }
  int Visible(int x, int y) { return VgaGetPixel(x, y, VgaVisiblePage); }

  pc::testing::TestMachine machine_;
};

TEST_F(VidSeam, FillAndFrameIncludeBothCorners) {
  vi_Fill(10, 10, 12, 11, 7);
  for (int y = 9; y <= 12; ++y)
    for (int x = 9; x <= 13; ++x)
      EXPECT_EQ(Pixel(x, y), x >= 10 && x <= 12 && y >= 10 && y <= 11 ? 7 : 0) << x << "," << y;

  vi_Frame(30, 40, 35, 44, 5);
  for (auto [x, y] : {std::pair{30, 40}, {35, 40}, {30, 44}, {35, 44}, {33, 40}, {30, 42}})
    EXPECT_EQ(Pixel(x, y), 5) << x << "," << y;
  EXPECT_EQ(Pixel(31, 41), 0) << "an outline only";
  EXPECT_EQ(Pixel(36, 44), 0);
  EXPECT_EQ(Pixel(30, 45), 0);

  vi_Line(50, 60, 54, 60, 3);
  EXPECT_EQ(Pixel(50, 60), 3);
  EXPECT_EQ(Pixel(54, 60), 3);
  EXPECT_EQ(Pixel(55, 60), 0);

  for (auto [x, y] : {std::pair{10, 10}, {30, 40}, {50, 60}})
    EXPECT_EQ(Visible(x, y), 0) << "drawn on the visible page";
}

TEST_F(VidSeam, SavedBlockComesBackElsewhere) {
  // A 5 x 3 block: its width rounds up to two 4-pixel columns.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) VgaPutPixel(21 + x, 30 + y, ActivePage, 1 + x + 5 * y);
  std::vector<BYTE> block(V_BMPSIZE(5, 3), 0xEE);
  vi_GetBlock(21, 30, 25, 32, block.data());
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[1], 3);

  vi_PutBlock(102, 50, block.data());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(102 + x, 50 + y), 1 + x + 5 * y) << x << "," << y;
  EXPECT_EQ(Visible(102, 50), 0);
}

TEST_F(VidSeam, MaskedFaceLeavesValueZeroAlone) {
  // One column of one row: pixels 8, 0, 9, 0.
  const BYTE face[] = {1, 1, 8, 0, 9, 0};
  vi_Fill(0, 0, 20, 3, 6);
  vi_PutFace(4, 0, face, 1);
  EXPECT_EQ(Pixel(4, 0), 8);
  EXPECT_EQ(Pixel(5, 0), 6);
  EXPECT_EQ(Pixel(6, 0), 9);
  EXPECT_EQ(Pixel(7, 0), 6);

  vi_PutFace(8, 1, face, 0);
  EXPECT_EQ(Pixel(9, 1), 0);
  EXPECT_EQ(Pixel(10, 1), 9);
}

}  // namespace
