// The layout editor's mouse functions on the emulated driver: the show/hide switch, the reset
// with its arrow, status, presses and releases per button, and the version's BCD.
#include <gtest/gtest.h>

#include "design/mouse/mousefun.h"
#include "platform/pc/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/testing/test_machine.h"

namespace {

class Mouse : public ::testing::Test {
 protected:
  Mouse() {
    tm.machine().mouse.mode_changed(640, 480);
    Hidden = 1;
  }
  pc::MouseDriver& driver() { return tm.machine().mouse; }
  // Button changes reach the driver at the program's next input poll.
  void Deliver() { dos::kbhit(); }
  pc::testing::TestMachine tm;
};

TEST_F(Mouse, HidingTwiceIsUndoneByOneShow) {
  mouse_reset(nullptr);
  ASSERT_TRUE(driver().cursor_shown());
  mouse_hide();
  mouse_hide();
  EXPECT_FALSE(driver().cursor_shown());
  EXPECT_EQ(Hidden, 1);
  mouse_show();
  EXPECT_TRUE(driver().cursor_shown()) << "the second hide must not reach the driver";
  EXPECT_EQ(Hidden, 0);
  mouse_show();
  mouse_hide();
  EXPECT_FALSE(driver().cursor_shown()) << "nor a second show";
}

TEST_F(Mouse, ResetAnswersThePresentDriverShowsTheArrowAndReadsThePosition) {
  int16_t buttons = 0;
  EXPECT_EQ(mouse_reset(&buttons), -1);
  EXPECT_EQ(buttons, 3);
  EXPECT_EQ(mouse_reset(nullptr), -1) << "no count wanted";
  EXPECT_EQ(Hidden, 0);
  EXPECT_EQ(horz_pos, 320);
  EXPECT_EQ(vert_pos, 240);

  // The arrow over a black screen: the XOR mask's pixels in white, from the hot spot (2, 0).
  pc::Frame frame;
  frame.width = 640;
  frame.height = 480;
  frame.colours = 16;
  frame.index.assign(640 * 480, 0);
  driver().overlay_cursor(frame);
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 16; ++col) {
      const bool lit = (gcursor_default.cursor_mask[row] & (0x8000 >> col)) != 0;
      EXPECT_EQ(frame.index[static_cast<size_t>(240 + row) * 640 + 318 + col], lit ? 15 : 0)
          << "row " << row << " column " << col;
    }

  pc::MouseDriver& d = driver();
  d.installed = false;
  EXPECT_EQ(mouse_reset(&buttons), 0) << "no driver";
  d.installed = true;
}

TEST_F(Mouse, StatusKeepsPositionAndButtons) {
  mouse_reset(nullptr);
  tm.move(17, 401);
  tm.press(2);
  Deliver();
  EXPECT_EQ(mouse_status(), 2);
  EXPECT_EQ(horz_pos, 17);
  EXPECT_EQ(vert_pos, 401);
  EXPECT_EQ(m2, 2);
}

TEST_F(Mouse, PressAndReleaseReportTheButtonAskedAbout) {
  mouse_reset(nullptr);
  struct Case {
    uint8_t held;    // the driver's button bit held down
    int16_t button;  // asked about
    int16_t status;  // whether that one is down
  };
  const Case cases[] = {
      {1, MOUSE_LEFT_BUTTON, 1},   {1, MOUSE_RIGHT_BUTTON, 0},
      {2, MOUSE_RIGHT_BUTTON, 1},  {2, MOUSE_LEFT_BUTTON, 0},
      {4, MOUSE_MIDDLE_BUTTON, 1}, {4, MOUSE_RIGHT_BUTTON, 0},
      {2, MOUSE_MIDDLE_BUTTON, 0}, {1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "held " << int{c.held} << ", asked " << c.button);
    tm.move(100 + c.button, 50);
    tm.press(c.held);
    Deliver();
    int16_t status = -1, count = -1, x = -1, y = -1;
    mouse_press(c.button, &status, &count, &x, &y);
    EXPECT_EQ(status, c.status);
    const bool same = c.held == (1 << c.button);
    EXPECT_EQ(count, same ? 1 : 0);
    if (same) {
      EXPECT_EQ(x, 100 + c.button);
      EXPECT_EQ(y, 50);
    }
    mouse_release(c.button, &status, &count, &x, &y);
    EXPECT_EQ(count, 0) << "not released yet";
    tm.release(c.held);
    Deliver();
    mouse_release(c.button, &status, &count, &x, &y);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, same ? 1 : 0);
    for (int16_t b : {MOUSE_LEFT_BUTTON, MOUSE_RIGHT_BUTTON, MOUSE_MIDDLE_BUTTON}) {
      mouse_press(b, &status, &count, &x, &y);  // every count back to 0
      mouse_release(b, &status, &count, &x, &y);
    }
  }
}

TEST_F(Mouse, VersionIsReadFromTwoBcdBytes) {
  int16_t major = 0, minor = 0, type = 0, irq = -1;
  mouse_getversion(&major, &minor, &type, &irq);
  EXPECT_EQ(major, 6);
  EXPECT_EQ(minor, 26);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(irq, 0);
}

}  // namespace
