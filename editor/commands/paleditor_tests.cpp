// The palette editor in-process: a dialog that cannot be built whole is not built at all.
#include <gtest/gtest.h>

#include "editor/commands/paleditor.h"
#include "editor/state/alloc.h"
#include "editor/state/state.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/toolkit_test_support.h"

namespace {

class PaletteEditorTest : public tktest::ToolkitTest {
 protected:
  PaletteEditorTest() {
    SelectorObj = &selector;
    ColorListener = &listener;
  }
  ~PaletteEditorTest() override {
    editoralloc::FailAfter(-1);
    if (PalDlg) Close();
    SelectorObj = ColorListener = nullptr;
  }
  void Open() {
    Message open(&listener, ACT_PAL_OPEN, nullptr, MB_RELEASED | MB_RIGHT, 0);
    PALETTEEDITOR(&open);
  }
  // The dialog's loop has ended: the OK button, its requester, is told.
  void Close() {
    Message closed(PalDlg->CGetObject(kPalOkId), ACT_CLOSED, PalDlg, 0, 0);
    PALETTEEDITOR(&closed);
    while (Message* msg = ViewMgr::AdvanceMsg()) delete msg;
  }

  Button selector{269, 94, 318, 159, tktest::Record, kColorSelectorId};
  Button listener{270, 162, 317, 181, tktest::Record, kPaletteButtonId};
};

TEST_F(PaletteEditorTest, OpensWholeOrNotAtAll) {
  // The dialog, its 23 controls and the colour selector's copy.
  constexpr int kAllocations = 1 + kPalControlCount + 1;
  for (int n = 0; n <= kAllocations; ++n) {
    SCOPED_TRACE(n);
    editoralloc::FailAfter(n);
    Open();
    editoralloc::FailAfter(-1);
    if (n < kAllocations) {
      EXPECT_EQ(PalDlg, nullptr);
      EXPECT_EQ(ColorListener, &listener) << "the listener stays";
      EXPECT_EQ(ViewMgr::otoSender, nullptr) << "nothing is asked of a dialog that is not there";
      continue;
    }
    ASSERT_NE(PalDlg, nullptr);
    for (WORD id = kPalOkId; id <= kPalEmptyId; ++id) EXPECT_NE(PalDlg->CGetObject(id), nullptr);
    EXPECT_EQ(ColorListener, PalDlg->CGetObject(kPalSwatchId));
    Close();
    EXPECT_EQ(PalDlg, nullptr);
    EXPECT_EQ(ColorListener, &listener) << "given back when it closes";
  }
}

}  // namespace
