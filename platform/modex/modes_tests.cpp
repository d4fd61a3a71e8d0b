/*
 * Calls the mode, double-buffer, flip and start functions and checks the kit's globals against the
 * emulated VGA's own state. Page offsets count plane bytes, a quarter of the logical width per
 * row, so the expected numbers follow from the width in force.
 */
#include "platform/modex/kit_test_support.h"

namespace {

using modex_test::KitTest;

class Modes : public KitTest {};

TEST_F(Modes, SetModeClearsMemoryAndGivesTheLogicalWidth) {
  VgaFillRect(0, 0, 320, 240, 0, 7);
  EXPECT_EQ(VgaSetMode(1, 600), 600);
  EXPECT_EQ(vga().mode, pc::VideoMode::modex);
  EXPECT_EQ(VgaLogicalWidth, 600);
  EXPECT_EQ(vga().logical_width, 600);
  EXPECT_EQ(count_colour(0, 0, 320, 240, 7), 0);
  EXPECT_EQ(VgaSetMode(1, 100), 320);  // never narrower than the screen
  EXPECT_EQ(VgaSetMode(1, 330), 336);  // the CRTC counts 8 pixels
  EXPECT_EQ(VgaSetMode(14, 320), -1);
  EXPECT_EQ(VgaSetMode(-1, 320), -1);
  VgaTextMode();
  EXPECT_EQ(vga().mode, pc::VideoMode::text);
}

TEST_F(Modes, DoubleBufferPagesAreAtMostHalfOfMemory) {
  EXPECT_EQ(VgaSetDoubleBuffer(256), 256);
  EXPECT_EQ(VgaVisiblePage, 0);
  EXPECT_EQ(VgaHiddenPage, 256 * 80);
  EXPECT_EQ(VgaSetDoubleBuffer(1000), 409);  // 819 rows of 80 bytes in a plane
  EXPECT_EQ(VgaHiddenPage, 409 * 80);
}

TEST_F(Modes, FlipAndStartShowTheirPageFromThePixelGivenOnceTheyReturn) {
  VgaSetMode(1, 600);
  // At 150 bytes a row a plane holds 436 rows, so 200 is below the limit of 218 and is kept.
  ASSERT_EQ(VgaSetDoubleBuffer(200), 200);
  VgaPageFlip(0, 0);
  EXPECT_EQ(VgaVisiblePage, 200 * 150);
  EXPECT_EQ(VgaHiddenPage, 0);
  EXPECT_EQ(vga().start_address, 200 * 150);
  VgaSetStart(7, 3);
  // x = 7 splits into byte 7 / 4 = 1 and panning 7 & 3 = 3.
  EXPECT_EQ(vga().start_address, 200 * 150 + 3 * 150 + 1);
  EXPECT_EQ(vga().pel_panning, 3);
}

}  // namespace
