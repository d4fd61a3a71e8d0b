// The file dialog in-process: the order and the limit of its list, the scroll bar's arithmetic,
// and a dialog that cannot be built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/dialogs/filedialog.h"
#include "editor/state/alloc.h"
#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "toolkit/button.h"
#include "toolkit/toolkit_test_support.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory, drive D: and current.
class FileDialogTest : public tktest::ToolkitTest {
 protected:
  FileDialogTest() {
    m.machine().disk().map_drive('D', root_.string());
    dos::setdisk(3);
    dos::chdir("D:\\");
  }
  ~FileDialogTest() override { editoralloc::FailAfter(-1); }
  void File(const std::string& name) { scratch_.put(name, "x"); }
  void Dir(const std::string& name) { fs::create_directory(root_ / name); }
  std::vector<std::string> Listed(int16_t count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.emplace_back(FileList[i].name);
    return names;
  }
  pc::testing::ScratchDir scratch_{"fdlg"};
  const fs::path& root_ = scratch_.path();
};

TEST_F(FileDialogTest, ListsDirectoriesFirstThenTheMatchingFilesByteByByte) {
  Dir("SUB");
  Dir("ALPHA");
  Dir("SUB/DEEP");
  File("B.SLB");
  File("A.SLB");
  File("C.PBM");
  File(".HIDDEN.SLB");
  // The root of a drive has no ..\ nor .\.
  EXPECT_EQ(Listed(SCANDIR("*.slb")),
            (std::vector<std::string>{"ALPHA\\", "SUB\\", "A.SLB", "B.SLB"}));
  ASSERT_EQ(dos::chdir("D:\\SUB"), 0);
  EXPECT_EQ(Listed(SCANDIR("*.slb")), (std::vector<std::string>{"..\\", ".\\", "DEEP\\"}))
      << "..\\ before .\\ in plain byte order";
  EXPECT_EQ(FileList[0].attr & dos::FA_DIREC, dos::FA_DIREC);
  EXPECT_EQ(SCANDIR("*.xyz"), 3) << "the directories whatever the mask";
}

TEST_F(FileDialogTest, TheListStopsAt512Entries) {
  for (int i = 0; i < 20; ++i) Dir("D" + std::to_string(100 + i));
  for (int i = 0; i < 600; ++i) File("F" + std::to_string(1000 + i) + ".PBM");
  ASSERT_EQ(SCANDIR("*.pbm"), kFileListSize);
  EXPECT_STREQ(FileList[19].name, "D119\\");
  EXPECT_STREQ(FileList[20].name, "F1000.PBM");
  EXPECT_STREQ(FileList[511].name, "F1491.PBM");
  EXPECT_EQ(SCANDIR("F1599.*"), 21) << "a search cut short leaves the next one whole";
}

// The thumb as the scroll bar draws it: rows of its left column in the outline colour.
struct Thumb {
  int y = -1, height = -1;
};

class ScrollBarTest : public FileDialogTest {
 protected:
  ScrollBarTest() {
    vm.CRegObject(&bar);
    Send(ACT_DRAWN, 0);  // the first message measures the track: 72 rows from y 120
  }
  ~ScrollBarTest() override {
    ViewMgr::CSetHoldRepeat(1);
    FileCount = FileTop = 0;
  }
  void Send(int act, BYTE buttons, int mouseY = 0) {
    objMouseY = static_cast<int16_t>(mouseY);
    objMouseX = 184;
    Message msg(&bar, act, nullptr, buttons, 0);
    FILESCROLLBAR(&msg);
  }
  Thumb Drawn() {
    Thumb t;
    for (int y = 119; y <= 192; ++y)
      if (Pixel(181, y) == tktest::Outline()) {
        if (t.y < 0) t.y = y;
        t.height = y - t.y;
      }
    return t;
  }
  ViewMgr vm{0, 0, 319, 239};
  Button bar{180, 119, 189, 192, FILESCROLLBAR, kFileScrollBarId};
};

TEST_F(ScrollBarTest, TheThumbStandsForTheShownPartOfTheList) {
  struct Case {
    int16_t count, top;
    int y, height;
  } cases[] = {
      {0, 0, 120, 71},     // an empty list: the whole track
      {10, 0, 120, 71},    // all of it shown
      {11, 0, 120, 65},    // 72 x 10 / 11
      {11, 1, 126, 65},    // 120 + 72 / 11
      {512, 0, 120, 1},    // 720 / 512
      {512, 502, 190, 1},  // 120 + 502 x 72 / 512: past 16 bits on the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " entries from " + std::to_string(c.top));
    FileCount = c.count;
    FileTop = c.top;
    Send(ACT_DRAWN, 0);
    const Thumb t = Drawn();
    EXPECT_EQ(t.y, c.y);
    EXPECT_EQ(t.height, c.height) << "the thumb drawn before is erased";
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbScrollsTheWholeListAndLetsTheMouseGoAtTheEnd) {
  FileCount = 512;
  Send(ACT_DRAWN, 0);
  Send(ACT_MOUSE, MB_PRESSED | MB_LEFT, 121);  // on the thumb, rows 120 and 121
  EXPECT_EQ(ViewMgr::HoldRepeat, 0) << "held messages only when the mouse moves";
  EXPECT_EQ(FileTop, 7) << "the grab is one row short of the mouse: (121 - 120) x 512 / 72";
  Send(ACT_MOUSE, MB_PRESSED | MB_LEFT, 156);
  EXPECT_EQ(FileTop, 256) << "half way: (156 - 120) x 512 / 72";
  Send(ACT_MOUSE, MB_PRESSED | MB_LEFT, 191);
  EXPECT_EQ(FileTop, 502) << "the last ten entries";
  Send(ACT_MOUSE, MB_RELEASED | MB_LEFT, 191);
  EXPECT_EQ(ViewMgr::HoldRepeat, 1);

  FileCount = 10;  // a thumb that fills the track does not move
  FileTop = 0;
  Send(ACT_MOUSE, MB_PRESSED | MB_LEFT, 150);
  EXPECT_EQ(ViewMgr::HoldRepeat, 1);
  EXPECT_EQ(FileTop, 0);
}

TEST_F(FileDialogTest, ADialogThatCannotBeBuiltShowsItAndAnswersNothing) {
  Button owner(0, 0, 10, 10, tktest::Record, 7);
  // The dialog and its 17 objects, one allocation each: any one failing leaves nothing.
  for (int n = 0; n < 18; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
    VgaFillRect(0, 0, 320, 8, ActivePage, tktest::Background());
    editoralloc::FailAfter(n);
    FILEDIALOG("*.pbm", &owner, ACT_FILE_REQUEST, "Load left Sprite");
    editoralloc::FailAfter(-1);
    EXPECT_EQ(FileDlg, nullptr);
    EXPECT_EQ(ViewMgr::otoSender, nullptr) << "nothing queued, no answer to come";
    EXPECT_NE(Area(0, 0, 40, 7), std::vector<int>(41 * 8, tktest::Background()))
        << "New Failed! at the top left";
  }
  FILEDIALOG("*.pbm", &owner, ACT_FILE_REQUEST, "Load left Sprite");
  ASSERT_NE(FileDlg, nullptr) << "with memory it opens";
  EXPECT_STREQ(FileDlgTitle, "Load left Sprite");
  Message closed(FileOkButton, ACT_CLOSED, FileDlg, 0, 0);
  FILEDIALOGHANDLER(&closed);
  EXPECT_EQ(FileDlg, nullptr);
  tktest::ResetToolkit();
}

}  // namespace
