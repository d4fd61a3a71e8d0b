// Push buttons and check boxes: rings, faces, press feedback and toggling.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/button.h"
#include "toolkit/chkbox.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using namespace tktest;

// Checks push buttons and check boxes by reading back drawn pixels and the message log. Most tests
// skip the dispatcher: a hand-built message goes straight into Button::CAction or the box's own
// handler, so result and drawing can be compared after one step. The last check-box test sends
// mouse input through a view manager instead. The press state is static and shared by all buttons,
// so the order of Act calls within a test matters: a release or a move away means something
// different after a press.
class Buttons : public ToolkitTest {
 protected:
  // The four ring pixels at the middle of the top and bottom edges: inner top, inner bottom,
  // outer top, outer bottom.
  std::vector<int> Rings(const Button& b) {
    // Mid-edge samples stay clear of the corners, where the last line drawn decides the colour.
    // For the fixture's button x is 120 and the rows read are 100, 120, 99 and 121.
    const int x = (b.x1() + b.x2()) / 2;
    return {Pixel(x, b.y1()), Pixel(x, b.y2()), Pixel(x, b.y1() - 1), Pixel(x, b.y2() + 1)};
  }
  // These three lists follow the order of Rings. Light over dark reads as raised and dark over
  // light as sunken, so Over is a sunken inner ring inside a raised outer one.
  std::vector<int> Raised() { return {Light(), Dark(), Light(), Dark()}; }
  std::vector<int> Over() { return {Dark(), Light(), Light(), Dark()}; }
  std::vector<int> Held() { return {Dark(), Light(), Dark(), Light()}; }
  BYTE Act(int act, int buttons, BYTE chk = 1) {
    Message msg(&button, act, nullptr, static_cast<BYTE>(buttons), 0);
    return Button::CAction(&msg, chk);
  }
  // One pixel wider than the button on all sides, so a change in the outer ring alone still makes
  // two shots differ.
  std::vector<int> Shot() {
    return Area(button.x1() - 1, button.y1() - 1, button.x2() + 1, button.y2() + 1);
  }

  Button button{100, 100, 140, 120, Record, 1, "AAC"};
};

TEST_F(Buttons, RingsShowNormalOverAndHeld) {
  button.CShowObject();
  EXPECT_EQ(Rings(button), Raised());
  // The corners: light top-left, dark bottom-right, the other two light (drawn last).
  EXPECT_EQ(Pixel(100, 100), Light());
  EXPECT_EQ(Pixel(140, 120), Dark());
  EXPECT_EQ(Pixel(140, 100), Light());
  EXPECT_EQ(Pixel(100, 120), Light());

  button.CHighLiteOutLine();
  EXPECT_EQ(Rings(button), Over());
  // The press changes just the outer ring here, because the highlight has already sunk the inner
  // one. The release raises the outer ring again and leaves the inner one sunken.
  EXPECT_EQ(Act(0, 0x11), 0x10);
  EXPECT_EQ(Rings(button), Held());
  EXPECT_EQ(Act(0, 0x81), 0x80) << "a completed click";
  EXPECT_EQ(Rings(button), Over());
  EXPECT_EQ(Act(ACT_ABANDON, 0), 0);
  EXPECT_EQ(Rings(button), Raised());
  EXPECT_EQ(ScrObj::HighLite, nullptr);
  EXPECT_EQ(Speaker(), (std::vector<unsigned>{10000, 0})) << "the refusal beep";
}

TEST_F(Buttons, ActionResultsAndWhatTheyDraw) {
  // Given the button shown and, when held is set, pressed with the left button first.
  struct Case {
    const char* name;
    bool held;
    int act, buttons;
    BYTE chk;
    BYTE result, pending;
    // Whether pixels changed, so a redraw that gives the same picture counts as false.
    bool draws;
  } cases[] = {
      {"press again while held", true, 0, 0x11, 1, 0x10, 0x10, false},
      {"right press, left only", false, 0, 0x12, 1, 0, 0, false},
      {"right joins a left press", true, 0, 0x13, 1, 0, 0, true},
      {"any button counts", false, 0, 0x12, 0, 0x10, 0x10, true},
      {"no buttons", false, 0, 0, 0, 1, 1, true},
      {"no buttons, left only", false, 0, 0, 1, 0, 0, false},
      {"held press moved off", true, ACT_LEFT, 0, 1, 0, 0, true},
      {"left without a press", false, ACT_LEFT, 0, 1, 0, 0, false},
      {"mouse over", false, ACT_OVER, 0, 1, 0, 0, false},
      {"key", false, ACT_KEY, 0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    ResetToolkit();
    button.CShowObject();
    // The press must come before the snapshot, or its own ring change would be taken for drawing
    // done by the tested message.
    if (c.held) Act(0, 0x11);
    const std::vector<int> before = Shot();
    EXPECT_EQ(Act(c.act, c.buttons, c.chk), c.result) << c.name;
    EXPECT_EQ(Button::pending, c.pending) << c.name;
    EXPECT_EQ(Shot() != before, c.draws) << c.name;
  }

  ResetToolkit();
  button.CShowObject();
  Act(0, 0x11);
  // Adding the right button turns 0x11 into 0x13, which ends the hold without completing a click.
  Act(0, 0x13);
  EXPECT_EQ(Rings(button), Over()) << "the outer ring raised again, the inner still sunken";
}

TEST_F(Buttons, CaptionFaceOrNeither) {
  UseTestFont();
  // "AAC" is 17 pixels: centred without V_CENTERMSGX's + 1.
  Button narrow(10, 30, 46, 44, nullptr, 2, "AAC");
  // (46 - 10 - 17) / 2 is 9 in whole numbers, giving 10 + 9 = 19; with the extra 1 it would be 20.
  EXPECT_EQ(narrow.CCenterMsgX(), 19);
  EXPECT_EQ(narrow.CCenterMsgY(), V_CENTERMSGY(30, 44));

  button.CShowObject();
  // The area starts one pixel inside the rectangle, so ring pixels cannot be counted as caption.
  const std::vector<int> inside = Area(101, 101, 139, 119);
  EXPECT_GT(std::count(inside.begin(), inside.end(), TextColour()), 0) << "the caption";

  // A face of one column and two rows, 5 11 7 0 / 8 0 9 10, put masked at (+3, +4).
  static const BYTE face[] = {1, 2, 5, 8, 11, 0, 7, 9, 0, 10};
  // Both a caption and a face are given, to show that the face wins.
  Button faced(200, 100, 240, 120, nullptr, 3, "AAC", face, 3, 4, 1);
  faced.CShowObject();
  EXPECT_EQ(Pixel(203, 104), 5);
  EXPECT_EQ(Pixel(205, 104), 7);
  // The fourth pixel of the second row: 200 + 3 + 3 across and 100 + 4 + 1 down.
  EXPECT_EQ(Pixel(206, 105), 10);
  EXPECT_EQ(Pixel(204, 105), Background()) << "value 0 is transparent";
  const std::vector<int> faceInside = Area(201, 101, 239, 119);
  EXPECT_EQ(std::count(faceInside.begin(), faceInside.end(), TextColour()), 0) << "no caption";

  Button bare(200, 150, 240, 170);
  // Filling with another colour first proves that showing the button clears its inside, even with
  // nothing to put there.
  vi_Fill(200, 150, 240, 170, 9);
  bare.CShowObject();
  const std::vector<int> bareInside = Area(201, 151, 239, 169);
  EXPECT_EQ(std::count(bareInside.begin(), bareInside.end(), Background()),
            static_cast<long>(bareInside.size()));
  EXPECT_EQ(bare.CShowName(), 202);
}

TEST_F(Buttons, ShowingRestoresAnotherHighlightAndQueuesDrawn) {
  ScrObj other(10, 10, 30, 30, Record, 7);
  other.CHighLiteOutLine();
  button.CShowObject();
  EXPECT_EQ(Pixel(20, 10), Outline());
  EXPECT_EQ(ScrObj::HighLite, nullptr);
  ViewMgr vm;
  // The drawn notice is queued, not handled on the spot, so it takes a view manager to bring it to
  // Record.
  Deliver(vm);
  EXPECT_EQ(Received(), (std::vector<Got>{{1, ACT_DRAWN, 0, 0, nullptr}}));
}

class CheckBoxes : public ToolkitTest {
 protected:
  // Calls through the box's handler pointer, which also proves that the constructor installed it.
  void Send(int act, int buttons) {
    Message msg(&box, act, nullptr, static_cast<BYTE>(buttons), 0);
    box.sHandler(&msg);
  }
  // Both diagonals cross here, so this one pixel tells whether the cross is drawn.
  int Centre() { return Pixel(60, 60); }
  CheckBox box{50, 50, 70, 70, 4};
};

TEST_F(CheckBoxes, OnlyACompletedLeftClickToggles) {
  box.CShowObject();
  // A right release, a left press, a release with both buttons and a left bit without the release
  // flag: the handler compares the whole value, so none of them toggles.
  for (int buttons : {0x82, 0x11, 0x83, 0x01}) {
    Send(0, buttons);
    EXPECT_EQ(box.CStatus(), 0) << std::hex << buttons;
  }
  Send(ACT_KEY, 0x81);
  EXPECT_EQ(box.CStatus(), 0);
  Send(0, 0x81);
  EXPECT_EQ(box.CStatus(), 1);
  EXPECT_EQ(Centre(), HighColour());
  Send(0, 0x81);
  EXPECT_EQ(box.CStatus(), 0);
  EXPECT_EQ(Centre(), Background());
}

TEST_F(CheckBoxes, UpdateKeepsTheValueAndTheCrossMeetsTheCorners) {
  box.CUpdate(5);
  EXPECT_EQ(box.CStatus(), 5);
  EXPECT_EQ(Centre(), HighColour());
  EXPECT_EQ(Pixel(51, 51), HighColour());
  EXPECT_EQ(Pixel(69, 51), HighColour());
  EXPECT_EQ(Pixel(50, 50), Outline()) << "the outline goes over the cross";
  EXPECT_EQ(Pixel(70, 70), Outline());
  // At column 55 the diagonals pass through rows 55 and 65, so row 60 must stay clear.
  EXPECT_EQ(Pixel(55, 60), Background());
  // Any non-zero state counts as on, so a click takes 5 to 0 and not to 1.
  Send(0, 0x81);
  EXPECT_EQ(box.CStatus(), 0);

  box.CSetHandler(nullptr);
  EXPECT_EQ(box.CSetDefaultHand(), 1);
  EXPECT_EQ(box.sHandler, &CheckBox::CChkBoxHand);
}

TEST_F(CheckBoxes, AClickThroughTheViewManagerToggles) {
  ViewMgr vm(0, 0, 319, 239);
  vm.CRegObject(&box);
  m.move(60, 60);
  Look(vm);
  m.press(1);
  Look(vm);
  m.release(1);
  Look(vm);
  EXPECT_EQ(box.CStatus(), 1);
}

}  // namespace
