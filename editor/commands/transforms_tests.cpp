// The resize command in-process: the size dialog's answer, and a dialog that cannot open.
#include <gtest/gtest.h>

#include "editor/commands/transforms.h"
#include "editor/dialogs/areadialog.h"
#include "editor/state/alloc.h"
#include "editor/views/views_test_support.h"
#include "toolkit/dialog.h"

namespace {

class ResizeTest : public viewtest::ViewsTest {
 protected:
  ~ResizeTest() override { editoralloc::FailAfter(-1); }
  void Send(Object* to, int act, BYTE buttons = 0) {
    Message msg(to, act, nullptr, buttons, 0);
    to->CCallHandler(&msg);
  }
  // The size dialog closed with OK or cancel (which the dialog passes on to its OK button),
  // then its loop ends: its objects go and the answer is queued.
  void Answer(int act) {
    Send(SSDlg->CGetObject(kAreaOkId), act);
    Send(SSDlg->CGetObject(kAreaOkId), ACT_CLOSED);
    Deliver(vm);
  }
  Button resize{301, 205, 318, 222, RESIZESPRITE, kResizeId};
};

TEST_F(ResizeTest, ADialogThatCannotOpenLeavesNoResizeWaitingForIt) {
  editoralloc::FailAfter(0);
  Send(&resize, ACT_MOUSE, MB_RELEASED | MB_LEFT);
  editoralloc::FailAfter(-1);
  ASSERT_EQ(SSDlg, nullptr);
  Send(&resize, ACT_MOUSE, MB_RELEASED | MB_LEFT);
  ASSERT_NE(SSDlg, nullptr) << "the next click is heard";
  Answer(ACT_CANCEL);
  EXPECT_EQ(SSDlg, nullptr);
  Send(&resize, ACT_MOUSE, MB_RELEASED | MB_RIGHT);
  ASSERT_NE(SSDlg, nullptr) << "and the one after an answer";
  Answer(ACT_CANCEL);
}

TEST_F(ResizeTest, OKResizesTheSlotOfTheClickedSideAndUndoTakesItBack) {
  Load(1, viewtest::Pattern(8, 4));
  Send(&resize, ACT_MOUSE, MB_RELEASED | MB_RIGHT);
  ASSERT_NE(SSDlg, nullptr);
  Send(SSDlg->CGetObject(kAreaWPlusId), ACT_MOUSE, MB_RELEASED | MB_RIGHT);
  Send(SSDlg->CGetObject(kAreaHPlusId), ACT_MOUSE, MB_RELEASED | MB_RIGHT);
  Answer(ACT_OK);
  EXPECT_EQ(box304.width, 12);
  EXPECT_EQ(box304.height, 5);
  EXPECT_EQ(box303.width, 32) << "the left slot stays";
  const viewtest::Sprite shown = Shown(box304);
  EXPECT_EQ(shown.at(7, 3), viewtest::Pattern(8, 4).at(7, 3));
  EXPECT_EQ(shown.at(8, 0), 0) << "new columns of colour 0";
  EXPECT_EQ(shown.at(0, 4), 0);
  grid1.CUndo();
  Deliver(vm);
  EXPECT_EQ(box304.width, 8);
  EXPECT_EQ(box304.height, 4);
}

}  // namespace
