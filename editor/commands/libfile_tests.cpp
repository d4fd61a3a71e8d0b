// L/S in-process: the paths it builds, the directory it gives back when its dialog cannot open
// or is cancelled, and a save that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/commands/libfile.h"
#include "editor/dialogs/filedialog.h"
#include "editor/sprites/sprlist.h"
#include "editor/state/alloc.h"
#include "editor/views/views_test_support.h"
#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/fileutil.h"
#include "toolkit/strbox.h"

namespace {

namespace fs = std::filesystem;

TEST(LibFilePath, OneBackslashBetweenDirectoryAndNameAndNoneAfterADirectory) {
  struct Case {
    const char* dir;
    const char* name;
    const char* path;  // LIBFILEPATH
    const char* back;  // LIBFILEDIR of that path
  } cases[] = {
      {"C:\\SPRITES", "HERO.SLB", "C:\\SPRITES\\HERO.SLB", "C:\\SPRITES"},
      {"C:\\", "HERO.SLB", "C:\\HERO.SLB", "C:\\"},
      {"D:\\A\\B", "X", "D:\\A\\B\\X", "D:\\A\\B"},
  };
  for (const Case& c : cases) {
    char path[96], dir[96];
    ASSERT_TRUE(LIBFILEPATH(c.dir, c.name, path, sizeof path));
    EXPECT_STREQ(path, c.path);
    LIBFILEDIR(path, dir);
    EXPECT_STREQ(dir, c.back) << "what CHDIR takes: the root keeps its backslash";
  }
  char dir[8];
  LIBFILEDIR("LIB.SLB", dir);
  EXPECT_STREQ(dir, "") << "no directory to change to";
  char small[12];
  EXPECT_FALSE(LIBFILEPATH("C:\\SPRITES", "HERO.SLB", small, sizeof small)) << "nothing cut";
}

// Drive D: a fresh directory with SUB in it, D:\ current, the directory stack empty.
class LibFileTest : public viewtest::ViewsTest {
 protected:
  LibFileTest() {
    m.machine().disk().map_drive('D', scratch_.str());
    fs::create_directory(scratch_.path() / "SUB");
    dos::setdisk(3);
    dos::chdir("D:\\");
    while (PopDir(nullptr)) {
    }
    PanelLib.DeleteAll();
    delete[] PanelLib.fileName;
    PanelLib.fileName = nullptr;
    vm.CRegObject(&ls);
  }
  ~LibFileTest() override {
    editoralloc::FailAfter(-1);
    if (FileDlg) Close();
    PanelLib.DeleteAll();
    delete[] PanelLib.fileName;
    PanelLib.fileName = nullptr;
  }
  void Send(int act, BYTE buttons) {
    Message msg(&ls, act, nullptr, buttons, 0);
    LIBLOADSAVE(&msg);
  }
  void Close() {
    Message closed(FileOkButton, ACT_CLOSED, FileDlg, 0, 0);
    FILEDIALOGHANDLER(&closed);
    Deliver(vm);
  }
  std::string Cwd() {
    char dir[dos::MAXPATH + 1] = "";
    return dos::getcwd(dir, sizeof dir) ? dir : "";
  }
  pc::testing::ScratchDir scratch_{"libfile"};
  Button ls{297, 16, 318, 25, LIBLOADSAVE, kLibLoadSaveId, "L/S"};
};

TEST_F(LibFileTest, TheDialogOpensInTheLibrarysDirectoryAndTheStartOneComesBack) {
  PanelLib.SetFileName("D:\\SUB\\LIB.SLB");
  Send(ACT_MOUSE, MB_RELEASED | MB_LEFT);
  ASSERT_NE(FileDlg, nullptr);
  EXPECT_EQ(Cwd(), "D:\\SUB");
  EXPECT_STREQ(SelectedName, "LIB.SLB");
  EXPECT_STREQ(FileDlgTitle, "Load Sprite Library.");
  EXPECT_EQ(LibFileMode, kLoadLib);
  Close();
  Send(ACT_FILE_CANCELLED, 0);
  EXPECT_EQ(Cwd(), "D:\\");
  EXPECT_EQ(LibFileMode, kNoLibFile);
  EXPECT_EQ(PopDir(nullptr), 0) << "nothing left on the directory stack";

  // A dialog that cannot be built answers nothing: its directory comes back at once.
  editoralloc::FailAfter(0);
  Send(ACT_MOUSE, MB_RELEASED | MB_RIGHT);
  editoralloc::FailAfter(-1);
  EXPECT_EQ(FileDlg, nullptr);
  EXPECT_EQ(Cwd(), "D:\\");
  EXPECT_EQ(LibFileMode, kNoLibFile);
  EXPECT_EQ(PopDir(nullptr), 0);
}

TEST_F(LibFileTest, ASaveThatFailsSaysSoAndOneThatWorksDoesNot) {
  const BYTE sprite[2 + 4] = {1, 1, 9, 9, 9, 9};
  fs::create_directory(scratch_.path() / "dir.slb");
  // An empty library writes no record when it succeeds as when it fails: its failure is told
  // apart all the same.
  struct Case {
    const char* name;
    bool empty;
    bool fails;
  } cases[] = {{"DIR.SLB", true, true},
               {"EMPTY.SLB", true, false},
               {"DIR.SLB", false, true},
               {"GOOD.SLB", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.empty ? ", empty" : ""));
    if (!c.empty && PanelLib.count == 0) PanelLib.StoreSprite(sprite, "DOT");
    VgaFillRect(0, kStatusY, 320, 240, ActivePage, 0);
    Send(ACT_MOUSE, MB_RELEASED | MB_RIGHT);
    ASSERT_NE(FileDlg, nullptr);
    Close();
    std::snprintf(SelectedName, sizeof SelectedName, "%s", c.name);
    m.key(0x39, ' ');  // for the failure's key wait
    Send(ACT_FILE_CHOSEN, 0);
    EXPECT_EQ(Area(0, kStatusY, 100, kStatusY + 7) != std::vector<int>(101 * 8, 0), c.fails);
    EXPECT_EQ(dos::kbhit() != 0, !c.fails) << "the failure waited for its key";
    while (dos::kbhit()) dos::getch();
  }
  EXPECT_TRUE(fs::is_directory(scratch_.path() / "dir.slb"));
  EXPECT_EQ(fs::file_size(scratch_.path() / "empty.slb"), 4u);
  EXPECT_EQ(fs::file_size(scratch_.path() / "good.slb"), 4u + 18u + 6u);
}

TEST_F(LibFileTest, WithoutALibraryFileNoOtherDialogsNameIsProposed) {
  std::snprintf(SelectedName, sizeof SelectedName, "%s", "HERO.PBM");  // a sprite save's
  Send(ACT_MOUSE, MB_RELEASED | MB_RIGHT);
  ASSERT_NE(FileDlg, nullptr);
  EXPECT_STREQ(SelectedName, "");
  EXPECT_STREQ(FileNameBox->CStr(), "*.slb") << "the mask, as the sprite dialog shows its own";
  Close();
  Send(ACT_FILE_CANCELLED, 0);
}

TEST_F(LibFileTest, ARequestThatNeverAnsweredEndsWhereverTheUserIsNow) {
  fs::create_directory(scratch_.path() / "OTHER");
  // L/S from D:\, into SUB, and F12: the dialog's loop ends without an answer, in SUB.
  Send(ACT_MOUSE, MB_RELEASED | MB_LEFT);
  ASSERT_NE(FileDlg, nullptr);
  dos::chdir("D:\\SUB");
  Close();
  EXPECT_EQ(Cwd(), "D:\\SUB");
  // A sprite dialog moves on to OTHER; the next L/S opens there and comes back there.
  dos::chdir("D:\\OTHER");
  Send(ACT_MOUSE, MB_RELEASED | MB_LEFT);
  ASSERT_NE(FileDlg, nullptr);
  EXPECT_EQ(Cwd(), "D:\\OTHER");
  dos::chdir("D:\\SUB");
  Close();
  Send(ACT_FILE_CANCELLED, 0);
  EXPECT_EQ(Cwd(), "D:\\OTHER");
  EXPECT_EQ(PopDir(nullptr), 0) << "nothing left on the directory stack";

  // Left unanswered at the editor's end: the start directory comes back from below it.
  ASSERT_NE(PushDir(), nullptr);
  Send(ACT_MOUSE, MB_RELEASED | MB_LEFT);
  dos::chdir("D:\\SUB");
  Close();
  ENDLIBFILEREQUEST();
  EXPECT_EQ(Cwd(), "D:\\SUB") << "no directory change for a request that is over";
  ASSERT_EQ(PopDir(nullptr), 1);
  EXPECT_EQ(Cwd(), "D:\\OTHER");
  EXPECT_EQ(PopDir(nullptr), 0);
}

}  // namespace
