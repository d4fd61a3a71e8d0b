/*
 * Runs the software cursor against the emulated mouse driver and judges it by its effect on video
 * memory. The tests place the mouse, snapshot the planes while no cursor is drawn, and then count
 * the bytes that differ: a shown cursor must account for exactly its own pixels, a hidden one for
 * none. Mouse positions reach the kit's variables only through the driver, so a test has to let
 * the event handler run or make the kit reread the driver.
 */
#include <array>

#include "platform/modex/kit_test_support.h"
#include "platform/pc/dos.h"
#include "platform/pc/machine.h"

namespace {

using modex_test::KitTest;
using modex_test::Planes;

constexpr std::array<BYTE, 14> kArrow = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F,
                                         0xFF, 0x1F, 0x1B, 0x31, 0x30, 0x60, 0x60};
// The set bits of each row of kArrow, 54 in all.
constexpr int kArrowPixels = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 5 + 4 + 3 + 2 + 2 + 2;

class Mouse : public KitTest {
 protected:
  Mouse() {
    // A picture whose every pixel differs from its neighbours, so a misplaced restore shows.
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) VgaPutPixel(x, y, 0, (x * 7 + y * 13) % 200 + 1);
    // The picture uses colours 1..200 only, so 250 and 251 can come from nothing but the cursor,
    // and each pixel it sets counts as a change.
    VgaCursorColor = 250;
  }
  void move(int x, int y) {
    m.move(x, y);
    // The handler runs at safe points; without this one VgaMouseX and VgaMouseY would still hold
    // the old position.
    m.machine().safe_point();
  }
};

TEST_F(Mouse, InitFindsTheDriverAndLeavesTheCursorHidden) {
  const Planes before = planes();
  EXPECT_NE(VgaMouseInit(), 0);
  EXPECT_EQ(changed_since(before), 0);
  move(400, 300);  // the kit's range is 0..320 by 0..240
  EXPECT_EQ(VgaMouseX, 320);
  EXPECT_EQ(VgaMouseY, 240);
  // Ratio 4/8: 16 pixels are 8 horizontal and 16 vertical mickeys.
  dos::Regs in, out;
  in.ax = 0x0B;
  dos::int86(0x33, in, out);
  move(100, 100);
  // Each read reports the motion since the previous one, so the first two results are dropped and
  // only the step from 100 to 116 is measured: 16 * 4 / 8 = 8 across, 16 * 8 / 8 = 16 down.
  dos::int86(0x33, in, out);
  move(116, 116);
  dos::int86(0x33, in, out);
  EXPECT_EQ(static_cast<int16_t>(out.cx), 8);
  EXPECT_EQ(static_cast<int16_t>(out.dx), 16);
}

TEST_F(Mouse, ShowDrawsTheArrowAndHideRestoresThePictureExactly) {
  ASSERT_NE(VgaMouseInit(), 0);
  move(100, 50);
  const Planes before = planes();
  VgaMouseShow();
  VgaMouseShow();  // idempotent: the second must not keep the cursor as the background
  EXPECT_EQ(count_colour(100, 50, 108, 64, 250), kArrowPixels);
  EXPECT_EQ(VgaGetPixel(100, 50, 0), 250);
  // The arrow's top row has only bit 0 set, so the pixel beside the tip still shows the picture.
  EXPECT_EQ(VgaGetPixel(101, 50, 0), before[101 % 4][50 * 80 + 101 / 4]);
  EXPECT_EQ(changed_since(before), kArrowPixels);
  VgaMouseHide();
  EXPECT_EQ(changed_since(before), 0);
  VgaMouseHide();
  EXPECT_EQ(changed_since(before), 0);
}

TEST_F(Mouse, AShownCursorFollowsTheMouseAndButtonsAsTheDriverDeliversThem) {
  ASSERT_NE(VgaMouseInit(), 0);
  move(10, 10);
  const Planes before = planes();
  VgaMouseShow();
  move(150, 80);
  EXPECT_EQ(VgaMouseX, 150);
  EXPECT_EQ(VgaMouseY, 80);
  EXPECT_EQ(count_colour(150, 80, 158, 94, 250), kArrowPixels);
  EXPECT_EQ(changed_since(before), kArrowPixels);  // nothing left behind at (10, 10)
  m.press(2);
  dos::kbhit();  // button changes arrive at the program's input polls
  EXPECT_EQ(VgaMouseButtons, 2);
  VgaMouseHide();
  EXPECT_EQ(changed_since(before), 0);
}

TEST_F(Mouse, WindowSetPosAndPollGoThroughTheDriver) {
  ASSERT_NE(VgaMouseInit(), 0);
  VgaMouseWindow(10, 20, 50, 60);
  move(200, 5);
  EXPECT_EQ(VgaMouseX, 50);
  EXPECT_EQ(VgaMouseY, 20);
  VgaMouseShow();
  // No safe point is needed here: the call ends in VgaMousePoll, which rereads the driver and
  // redraws the cursor.
  VgaMouseSetPos(30, 40);
  EXPECT_EQ(VgaMouseX, 30);
  EXPECT_EQ(VgaMouseY, 40);
  EXPECT_EQ(VgaGetPixel(30, 40, 0), 250);
  EXPECT_NE(VgaGetPixel(50, 20, 0), 250);
}

TEST_F(Mouse, NewShapeAndColourRedrawAShownCursor) {
  ASSERT_NE(VgaMouseInit(), 0);
  move(60, 60);
  const Planes before = planes();
  VgaMouseShow();
  // The other 13 rows are zero, so one changed pixel proves that the old arrow was erased before
  // the new shape was drawn.
  const std::array<BYTE, 14> dot = {0x01};
  VgaMouseCursor(dot.data(), 251);
  EXPECT_EQ(VgaCursorColor, 251);
  EXPECT_EQ(changed_since(before), 1);
  EXPECT_EQ(VgaGetPixel(60, 60, 0), 251);
  VgaMouseCursor(kArrow.data(), 250);
  VgaMouseHide();
  EXPECT_EQ(changed_since(before), 0);
}

TEST_F(Mouse, PageFlipTakesTheCursorToTheNewVisiblePage) {
  ASSERT_EQ(VgaSetDoubleBuffer(240), 240);
  ASSERT_NE(VgaMouseInit(), 0);
  move(20, 20);
  // The snapshot spans both pages, so the last check also covers what the flip did to the page
  // going out of view.
  const Planes before = planes();
  VgaMouseShow();
  const WORD old_page = VgaVisiblePage;
  VgaPageFlip(0, 0);
  EXPECT_EQ(VgaHiddenPage, old_page);
  EXPECT_NE(VgaVisiblePage, old_page);
  EXPECT_EQ(vga().start_address, VgaVisiblePage);  // latched by the time the flip returns
  EXPECT_EQ(count_colour(20, 20, 28, 34, 250, VgaVisiblePage), kArrowPixels);
  EXPECT_EQ(count_colour(20, 20, 28, 34, 250, old_page), 0);
  VgaMouseHide();
  EXPECT_EQ(changed_since(before), 0);
}

TEST_F(Mouse, TheCursorIsCutAtThePageEdgesInsteadOfWrapping) {
  ASSERT_EQ(VgaSetDoubleBuffer(240), 240);
  ASSERT_NE(VgaMouseInit(), 0);
  move(316, 234);
  const Planes before = planes();
  VgaMouseShow();
  // Rows 234..239 and columns 316..319 only: no pixel at the left of the next row, none on
  // the hidden page below.
  const int visible = 1 + 2 + 3 + 4 + 4 + 4;
  // Row 239 of the arrow has six bits set, of which the four in columns 316..319 remain. Row 240
  // would already be the first row of the hidden page, 240 * 80 bytes in.
  EXPECT_EQ(count_colour(316, 234, 320, 240, 250), visible);
  EXPECT_EQ(changed_since(before), visible);
  VgaMouseHide();
  EXPECT_EQ(changed_since(before), 0);
}

TEST_F(Mouse, OffRemovesTheHandlerAndNoDriverMeansNoCursor) {
  ASSERT_NE(VgaMouseInit(), 0);
  move(40, 40);
  VgaMouseShow();
  VgaMouseOff();
  const Planes before = planes();
  move(90, 90);
  // With the handler removed the move goes unseen, and VgaMouseShow refuses to draw because the
  // driver flag is cleared.
  EXPECT_EQ(VgaMouseX, 40);
  VgaMouseShow();
  EXPECT_EQ(changed_since(before), 0);

  m.machine().mouse.installed = false;
  EXPECT_EQ(VgaMouseInit(), 0);
  VgaMouseShow();
  VgaMousePoll();
  EXPECT_EQ(changed_since(before), 0);
}

}  // namespace
