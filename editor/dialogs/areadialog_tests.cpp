// The area selection in-process: the values it opens with, the limits of its steps, its answer,
// and a dialog that cannot be built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/dialogs/areadialog.h"
#include "editor/state/alloc.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/toolkit_test_support.h"

namespace {

class AreaDialogTest : public tktest::ToolkitTest {
 protected:
  ~AreaDialogTest() override {
    editoralloc::FailAfter(-1);
    if (SSDlg) Close();
    tktest::ResetToolkit();
  }
  bool Area(int16_t x, int16_t y, int16_t w, int16_t h, int maxW = 64, int maxH = 64) {
    X = x, Y = y, W = w, H = h;
    return SELECTSPRITEAREA(&requester, ACT_AREA_REQUEST, &frame, &preview, sprite.data(),
                            capture.data(), &X, &Y, &W, &H, maxW, maxH, nullptr);
  }
  // A right click on one of the dialog's buttons: one step.
  void Step(WORD id) {
    Object* button = SSDlg->CGetObject(id);
    ASSERT_NE(button, nullptr);
    Message press(button, ACT_MOUSE, nullptr, MB_PRESSED | MB_RIGHT, 0);
    button->CCallHandler(&press);
    Message release(button, ACT_MOUSE, nullptr, MB_RELEASED | MB_RIGHT, 0);
    button->CCallHandler(&release);
  }
  // The dialog's loop has ended: everything goes, and the answer is queued to the requester.
  void Close() {
    Message closed(SSDlg->CGetObject(kAreaOkId), ACT_CLOSED, SSDlg, 0, 0);
    SSDLGHANDLER(&closed);
  }
  // The answers queued to the requester.
  std::vector<int> Answers() {
    std::vector<int> acts;
    while (Message* msg = ViewMgr::AdvanceMsg()) {
      if (msg->ToObj == &requester) acts.push_back(msg->actId);
      delete msg;
    }
    return acts;
  }

  int16_t X = 0, Y = 0, W = 0, H = 0;
  ScrObj requester{0, 0, 1, 1, tktest::Record, 1};
  ScrObj frame{1, 73, 129, 201, nullptr, 300};
  ScrObj preview{0, 0, 65, 65, nullptr, 303};
  std::vector<BYTE> sprite = std::vector<BYTE>(2 + 64 * 64, 9);
  std::vector<BYTE> capture = std::vector<BYTE>(2 + 64 * 64);
};

TEST_F(AreaDialogTest, OpensWithTheValuesAdjustedIntoTheLimits) {
  struct Case {
    int16_t x, y, w, h;
    int16_t want_x, want_y, want_w, want_h;
  } cases[] = {
      {1, 1, 2, 0, 1, 1, 4, 1},        // at least 4 x 1
      {1, 1, 80, 70, 1, 1, 64, 64},    // at most the limits
      {60, 1, 8, 4, 56, 1, 8, 4},      // too far right: one column short of the last place
      {1, 62, 4, 8, 1, 56, 4, 8},      // the same downwards
      {-3, 0, 16, 16, 1, 1, 16, 16},   // before the first column
      {64, 64, 64, 64, 1, 1, 64, 64},  // the whole sprite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) +
                 " x " + std::to_string(c.h));
    ASSERT_TRUE(Area(c.x, c.y, c.w, c.h));
    EXPECT_EQ(X, c.want_x);
    EXPECT_EQ(Y, c.want_y);
    EXPECT_EQ(W, c.want_w);
    EXPECT_EQ(H, c.want_h);
    Close();
  }
}

TEST_F(AreaDialogTest, TheStepsStopAtTheLimits) {
  struct Case {
    const char* what;
    int16_t x, y, w, h;
    WORD button;
    int16_t want_x, want_y, want_w, want_h;
  } cases[] = {
      {"+ would pass the right edge", 2, 1, 60, 8, kAreaWPlusId, 2, 1, 60, 8},
      {"+ up to it", 1, 1, 60, 8, kAreaWPlusId, 1, 1, 64, 8},
      {"the height grows to maxH - Y + 1", 1, 60, 8, 4, kAreaHPlusId, 1, 60, 8, 5},
      {"and no further", 1, 60, 8, 5, kAreaHPlusId, 1, 60, 8, 5},
      {"- stops at 4", 1, 1, 4, 8, kAreaWMinusId, 1, 1, 4, 8},
      {"- stops at 1", 1, 1, 8, 1, kAreaHMinusId, 1, 1, 8, 1},
      {"width steps by 4", 1, 1, 12, 8, kAreaWMinusId, 1, 1, 8, 8},
      {"< stops at 1", 1, 5, 8, 8, kAreaLeftId, 1, 5, 8, 8},
      {"^ stops at 1", 5, 1, 8, 8, kAreaUpId, 5, 1, 8, 8},
      {"> up to the last place", 56, 1, 8, 8, kAreaRightId, 57, 1, 8, 8},
      {"> no further", 57, 1, 8, 8, kAreaRightId, 57, 1, 8, 8},
      {"v", 1, 56, 8, 8, kAreaDownId, 1, 57, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Area(c.x, c.y, c.w, c.h));
    ASSERT_EQ(X, c.x);
    Step(c.button);
    EXPECT_EQ(X, c.want_x);
    EXPECT_EQ(Y, c.want_y);
    EXPECT_EQ(W, c.want_w);
    EXPECT_EQ(H, c.want_h);
    Close();
  }
}

TEST_F(AreaDialogTest, AHeldLeftButtonStepsOnceATickAndTheReleaseStepsToo) {
  Timer::CInstallTimer(1, 0xFFFF);
  ASSERT_TRUE(Area(1, 1, 4, 8));
  Object* plus = SSDlg->CGetObject(kAreaWPlusId);
  auto send = [&](BYTE buttons) {
    Message msg(plus, ACT_MOUSE, nullptr, buttons, 0);
    plus->CCallHandler(&msg);
  };
  RepeatTimer.start();
  send(MB_PRESSED | MB_LEFT);
  EXPECT_EQ(W, 4) << "no tick yet";
  m.ticks(1);
  send(MB_PRESSED | MB_LEFT);
  send(MB_PRESSED | MB_LEFT);
  EXPECT_EQ(W, 8) << "one step for the tick";
  m.ticks(3);
  send(MB_PRESSED | MB_LEFT);
  EXPECT_EQ(W, 12) << "one step however many ticks";
  send(MB_RELEASED | MB_LEFT);
  EXPECT_EQ(W, 16) << "and one for the release";
  send(MB_PRESSED | MB_RIGHT);
  EXPECT_EQ(W, 16) << "a held right button does not repeat";
}

TEST_F(AreaDialogTest, ASizeRequestHasNoPlaceToMoveAndItsAnswerComesAfterTheClose) {
  int16_t w = 32, h = 32;
  ASSERT_TRUE(SELECTSPRITESIZE(&requester, ACT_AREA_REQUEST, &w, &h, 64, 64, "Size?"));
  EXPECT_FALSE(SELECTSPRITESIZE(&requester, ACT_AREA_REQUEST, &w, &h, 64, 64, "Size?"))
      << "one at a time";
  Object* right = SSDlg->CGetObject(kAreaRightId);
  Message press(right, ACT_MOUSE, nullptr, MB_PRESSED | MB_RIGHT, 0);
  right->CCallHandler(&press);
  EXPECT_EQ(Button::pending, 0) << "not even the pressed look";
  Step(kAreaWPlusId);
  Step(kAreaHMinusId);
  EXPECT_EQ(w, 36);
  EXPECT_EQ(h, 31);
  EXPECT_EQ(SSDlg->CGetObject(kAreaFrameId), nullptr);

  // Cancel: the requester hears of it once the dialog's loop has ended, and finds the values
  // as the user left them.
  Message cancel(SSDlg, ACT_CANCEL, nullptr, 0, 0);
  SSDLGHANDLER(&cancel);
  EXPECT_EQ(Answers(), std::vector<int>{}) << "nothing yet";
  Close();
  EXPECT_EQ(SSDlg, nullptr);
  EXPECT_EQ(Answers(), std::vector<int>{ACT_AREA_CANCEL});
  EXPECT_EQ(w, 36);

  ASSERT_TRUE(SELECTSPRITESIZE(&requester, ACT_AREA_REQUEST, &w, &h, 64, 64, nullptr));
  Message ok(SSDlg, ACT_OK, nullptr, 0, 0);
  SSDLGHANDLER(&ok);
  Close();
  EXPECT_EQ(Answers(), std::vector<int>{ACT_AREA_OK});
}

TEST_F(AreaDialogTest, ADialogThatCannotBeBuiltOpensNothingAndAnswersNothing) {
  // The frame and preview copies, the dialog and its 16 controls.
  for (int n = 0; n < 18; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
    editoralloc::FailAfter(n);
    EXPECT_FALSE(Area(1, 1, 8, 8));
    editoralloc::FailAfter(-1);
    EXPECT_EQ(SSDlg, nullptr);
    EXPECT_EQ(Answers(), std::vector<int>{});
  }
  EXPECT_TRUE(Area(1, 1, 8, 8)) << "with memory it opens";
}

}  // namespace
