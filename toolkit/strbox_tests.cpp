// Text boxes in-process: their look, the view that follows the cursor leftwards, and boxes that
// go away or get messages while another edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/strbox.h"
#include "toolkit/stredit.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using namespace tktest;

// Hands StrBox messages straight to its handler and checks three things: the pixels drawn, the
// shared edit state, and what the box passes on to Record. Every box shares gStrEditor, the Caret
// statics and StrBox::editing, so the fixture starts in insert mode and clears both flags at the
// end, even after a test that stopped in mid-edit. Send goes round the message queue. Only the
// tests that deliver or reset queued messages involve ViewMgr.
class TextBoxes : public ToolkitTest {
 protected:
  TextBoxes() { gStrEditor.insert = 1; }
  ~TextBoxes() override {
    StrBox::editing = 0;
    Caret::on = 0;
  }
  void Send(StrBox& box, int act, int buttons = 0, int key = 0) {
    Message msg(&box, act, nullptr, static_cast<BYTE>(buttons), key);
    box.sHandler(&msg);
  }
  void Type(StrBox& box, const std::string& keys) {
    for (char c : keys) Send(box, ACT_KEY, 0, c);
  }
  // Walks the global callback list and adds 1 for each node that calls ShowCaret. 0 means that
  // nothing blinks the caret, and 2 would mean that it was registered twice.
  int Registered() {
    int n = 0;
    for (ListNode* node = ObjMgr::InterCList.ObjHead; node; node = node->next)
      n += static_cast<InterCs*>(node)->InterC == Caret::ShowCaret;
    return n;
  }
};

TEST_F(TextBoxes, ShowsAPlainOutlineARaisedRingAndItsTextFromTheLeft) {
  UseTestFont();
  StrBox box(100, 100, 160, 110, 7, "AB", Record);
  EXPECT_EQ(box.identify(), ID_STRBOX);
  // Cleared first, so that the check below can only pass if CSetDefaultHand really sets the
  // handler.
  box.sHandler = nullptr;
  EXPECT_EQ(box.CSetDefaultHand(), 1);
  EXPECT_EQ(box.sHandler, &StrBox::CStrBoxHand);

  box.CShowObject();
  EXPECT_EQ(Pixel(130, 100), Outline());
  EXPECT_EQ(Pixel(130, 110), Outline());
  // The ring lies one pixel outside the box: rows 99 and 111 around a box that spans 100 to 110.
  EXPECT_EQ(Pixel(130, 99), Light());
  EXPECT_EQ(Pixel(130, 111), Dark());
  const int y = V_CENTERMSGY(100, 110);
  EXPECT_EQ(Pixel(102, y), TextColour()) << "'A' starts at x1 + 2";
  EXPECT_EQ(Pixel(101, y), Background());
  EXPECT_EQ(box.CShowName(), 102 + 8 + 5);

  ViewMgr vm;
  Deliver(vm);
  // The drawn message is left out of this list but present in the next one, so the first check
  // shows that nothing else arrived.
  EXPECT_EQ(ReceivedBut5(), std::vector<Got>{});
  EXPECT_EQ(Received(), (std::vector<Got>{{7, ACT_DRAWN, 0, 0, nullptr}}))
      << "drawn once more by the box, then passed on";

  StrBox empty(100, 130, 160, 140, 8, nullptr, nullptr);
  EXPECT_EQ(empty.CStr(), nullptr);
  EXPECT_EQ(empty.CShowName(), 103);
}

TEST_F(TextBoxes, RestoringAnswersTheOutlineColourOnlyWhenItRestored) {
  StrBox box(100, 100, 160, 110, 7, "AB", nullptr);
  EXPECT_EQ(box.CRestoreOutLine(), 0);
  // A background of palette index 0 must not read as "nothing restored".
  DefColors[0] = 0;
  box.CHighLiteOutLine();
  EXPECT_EQ(box.CRestoreOutLine(), Outline());
  EXPECT_EQ(Pixel(130, 100), Outline());
  EXPECT_EQ(Pixel(130, 99), Light());
}

TEST_F(TextBoxes, AClickStartsAnEditToo) {
  // The caller's own array. The edit must work on a copy, so this text still reads "AB" at the
  // end.
  char given[] = "AB";
  StrBox box(100, 100, 160, 110, 7, given, Record);
  Send(box, ACT_MOUSE, MB_PRESSED | MB_LEFT);
  EXPECT_EQ(StrBox::editing, 0) << "a press alone does not";
  Send(box, ACT_MOUSE, MB_RELEASED | MB_LEFT);
  EXPECT_EQ(StrBox::editing, 1);
  EXPECT_EQ(box.CStr(), StrBox::EditPool);
  // The edit starts with the cursor behind the last character, which is why the 'C' typed next is
  // appended.
  EXPECT_EQ(gStrEditor.CPos(), 2);
  Type(box, "C");
  // Abandoning ends the edit but keeps what was typed: the box now answers "ABC" from a string
  // other than the caller's.
  Send(box, ACT_ABANDON);
  EXPECT_EQ(StrBox::editing, 0);
  ASSERT_NE(box.CStr(), nullptr);
  EXPECT_NE(box.CStr(), given);
  EXPECT_EQ(std::string(box.CStr()), "ABC");
  EXPECT_EQ(std::string(given), "AB");
  EXPECT_EQ(ReceivedBut5(), (std::vector<Got>{{7, ACT_MOUSE, 0x11, 0, nullptr},
                                              {7, ACT_MOUSE, 0x81, 0, nullptr},
                                              {7, ACT_KEY, 0, 'C', nullptr}}))
      << "the abandoned press that ended the edit is not passed on";
}

TEST_F(TextBoxes, MovingLeftOfTheFirstShownCharacterScrollsBackOneAKey) {
  UseTestFont();
  // Room for 40 pixels of text: five of the 8-pixel 'A's.
  StrBox box(100, 100, 144, 110, 7, "AAAAAAAAAA", nullptr);
  Send(box, ACT_OVER);
  EXPECT_EQ(StrBox::PixelLen, 40);
  EXPECT_EQ(StrBox::fptrAt, 5) << "the tail that fits";
  std::vector<int> firstShown;
  // The cursor starts at 10 with character 5 shown first. Five keys bring it to 5 without moving
  // the view; the sixth goes to 4 and takes the view along, and the eighth ends at 2.
  for (int i = 0; i < 8; ++i) {
    Send(box, ACT_KEY, 0, KEY_LEFT);
    firstShown.push_back(StrBox::fptrAt);
  }
  EXPECT_EQ(firstShown, (std::vector<int>{5, 5, 5, 5, 5, 4, 3, 2}));
  EXPECT_EQ(Caret::x, 102) << "the caret stays on the first shown character";
  Send(box, ACT_KEY, 0, KEY_HOME);
  EXPECT_EQ(StrBox::fptrAt, 0);
  EXPECT_EQ(StrBox::fptr, StrBox::EditPool);
  // Back at position 10 with the view from 5, the caret stands five 8-pixel characters after the
  // text start: 102 + 40 = 142.
  Send(box, ACT_KEY, 0, KEY_END);
  EXPECT_EQ(StrBox::fptrAt, 5);
  EXPECT_EQ(Caret::x, 142);
  Send(box, ACT_LEFT);
}

TEST_F(TextBoxes, AMessageForAnotherBoxLeavesTheEditAlone) {
  StrBox a(100, 100, 160, 110, 1, "AB", nullptr);
  StrBox b(100, 130, 160, 140, 2, "C", Record);
  Send(a, ACT_OVER);
  // Box b never began an edit, so its messages must neither end a's edit nor type into the shared
  // pool. They go on to b's own receiver instead.
  Send(b, ACT_LEFT);
  Send(b, ACT_KEY, 0, 'x');
  EXPECT_EQ(StrBox::editing, 1);
  EXPECT_EQ(a.CStr(), StrBox::EditPool);
  EXPECT_EQ(std::string(a.CStr()), "AB");
  EXPECT_EQ(std::string(b.CStr()), "C");
  EXPECT_EQ(ReceivedBut5(),
            (std::vector<Got>{{2, ACT_LEFT, 0, 0, nullptr}, {2, ACT_KEY, 0, 'x', nullptr}}));
  Send(a, ACT_LEFT);
  EXPECT_EQ(std::string(a.CStr()), "AB");
}

TEST_F(TextBoxes, ABoxDestroyedInMidEditStopsTheCaret) {
  {
    // The inner block destroys the box while its caret is still registered. The destructor has to
    // end the edit, or ShowCaret would go on blinking for a box that is gone.
    StrBox doomed(100, 100, 160, 110, 1, "AB", nullptr);
    Send(doomed, ACT_OVER);
    EXPECT_EQ(Registered(), 1);
  }
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(Caret::on, 0);
  EXPECT_EQ(StrBox::editing, 0);

  StrBox next(100, 130, 160, 140, 2, "C", nullptr);
  Send(next, ACT_OVER);
  EXPECT_EQ(next.CStr(), StrBox::EditPool) << "the next box can edit";
  EXPECT_EQ(Registered(), 1);
  Send(next, ACT_LEFT);
}

TEST_F(TextBoxes, AResetLeavesNothingOfAProgramForTheNext) {
  // Given a program that ends mid-edit, with messages queued and its caret on the callbacks
  StrBox box(100, 100, 160, 110, 7, "AB", Record);
  Send(box, ACT_OVER);
  ASSERT_TRUE(StrBox::editing);
  ViewMgr::CSendMsg(&box, ACT_KEY, nullptr, 0, 'x');
  ASSERT_EQ(Registered(), 1);
  // When the toolkit is reset, the next program finds it as a fresh one would
  ResetToolkitStatics();
  EXPECT_FALSE(StrBox::editing);
  EXPECT_FALSE(Caret::on);
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(ViewMgr::otoSender, nullptr);
  EXPECT_EQ(CurrentMgr, nullptr);
}

}  // namespace
