// The Load and Save buttons in-process: which slot a click means, and what the file dialog is
// asked with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/commands/files.h"
#include "editor/dialogs/filedialog.h"
#include "editor/views/views_test_support.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/strbox.h"

namespace {

class LoadSaveTest : public viewtest::ViewsTest {
 protected:
  // Closes a dialog the test left open while the two buttons, one of which it was opened with,
  // still exist.
  ~LoadSaveTest() override {
    if (FileDlg) Close();
  }
  // Calls the button's handler directly, so its effects can be checked as soon as this returns.
  void Click(Button& b, BYTE buttons) {
    Message msg(&b, ACT_MOUSE, nullptr, buttons, 0);
    b.CCallHandler(&msg);
  }
  // Passes the dialog's handler a closing message in place of a real click on OK; FileDlg must be
  // null afterwards for the last check to hold.
  void Close() {
    Message closed(FileOkButton, ACT_CLOSED, FileDlg, 0, 0);
    FILEDIALOGHANDLER(&closed);
    Deliver(vm);
  }
  Button load{1, 205, 18, 222, PBMLOADSAVE, kLoadId};
  Button save{21, 205, 38, 222, PBMLOADSAVE, kSaveId};
};

TEST_F(LoadSaveTest, EveryButtonClicksTheRightOneMeansTheRightSlot) {
  std::memcpy(box303.name, "LEFT.PBM", 9);
  // The handler copies the name into a zeroed buffer one byte longer, which supplies the
  // terminator.
  std::memcpy(box304.name, "ABCDEFGHIJKLMN", 14);  // 14 characters, no terminator
  // The middle button stands for the left slot: MB_RELEASED | MB_MIDDLE on Save gives "Save left
  // Sprite" and LEFT.PBM.
  struct Case {
    bool load;
    BYTE buttons;
    const char* title;
    const char* proposed;
  } cases[] = {
      {true, MB_RELEASED | MB_LEFT, "Load left Sprite", "LEFT.PBM"},
      {true, MB_RELEASED | MB_RIGHT, "Load right Sprite", "ABCDEFGHIJKLMN"},
      {false, MB_RELEASED | MB_MIDDLE, "Save left Sprite", "LEFT.PBM"},
      {false, MB_RELEASED | MB_RIGHT, "Save right Sprite", "ABCDEFGHIJKLMN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Click(c.load ? load : save, c.buttons);
    ASSERT_NE(FileDlg, nullptr);
    EXPECT_STREQ(FileDlgTitle, c.title);
    EXPECT_STREQ(FileMask, "*.pbm");
    EXPECT_STREQ(SelectedName, c.proposed) << "the slot's name is proposed";
    EXPECT_STREQ(FileNameBox->CStr(), c.proposed);
    Close();
  }
  // Without MB_RELEASED the handler returns before it picks a slot.
  Click(load, MB_PRESSED | MB_LEFT);
  EXPECT_EQ(FileDlg, nullptr) << "a press alone opens nothing";
}

}  // namespace
