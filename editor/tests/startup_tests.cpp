// The start-up helpers in-process: file-name parts, the icon recolouring, and the timer hook on
// a fatal exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "editor/state/state.h"
#include "platform/pc/dos.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/fileutil.h"
#include "toolkit/timer.h"
#include "toolkit/vidinter.h"

namespace {

TEST(FilenamePart, IsWhatFollowsTheLastBackslash) {
  struct Case {
    const char* path;
    const char* part;
  } cases[] = {{"C:\\TOOLS\\ICONS.SLB", "ICONS.SLB"},
               {"ICONS.SLB", "ICONS.SLB"},
               {"C:\\TOOLS\\", ""},
               {"", ""},
               {"C:ICONS.SLB", "C:ICONS.SLB"}};
  for (const Case& c : cases) EXPECT_STREQ(FILENAMEPART(c.path), c.part) << c.path;
  EXPECT_EQ(FILENAMEPART(static_cast<const char*>(nullptr)), nullptr);
  char path[] = "C:\\A\\B.PBM";
  EXPECT_EQ(FILENAMEPART(path), path + 5) << "a pointer into the text, not a copy";
}

TEST(Recolor, ReplacesOneValueInThePixelsOnly) {
  // 2 columns x 1 row; the header bytes are 2 and 1 and must stay.
  std::vector<BYTE> pbm = {2, 1, 1, 2, 1, 0, 9, 1, 1, 7};
  RECOLORBMP(pbm.data(), 1, 0x105);
  EXPECT_EQ(pbm, (std::vector<BYTE>{2, 1, 5, 2, 5, 0, 9, 5, 5, 7})) << "the low byte of `to`";
  RECOLORBMP(pbm.data(), 2, 2);
  EXPECT_EQ(pbm[3], 2);
}

TEST(Recolor, IconRowsApplyInOrderSoAValueCanMoveTwice) {
  for (int i = 0; i < 12; ++i) DefColors[i] = static_cast<WORD>(40 + i);
  DefColors[9] = 10;  // 8 -> 10 in the first row, then 10 -> [11] in the second
  std::vector<std::vector<BYTE>> icons;
  for (int i = 0; i < kIconCount; ++i) icons.push_back({1, 1, 8, 10, 9, 7});
  for (int i = 0; i < kIconCount; ++i) ToolIcons[i] = icons[static_cast<size_t>(i)].data();
  RECOLORICONS();
  for (const auto& icon : icons)
    EXPECT_EQ(icon, (std::vector<BYTE>{1, 1, 51, 51, 50, 46})) << "each icon once";
}

// The hook on INT 08h must not outlive the program: a fatal exit while it is installed (the
// re-initialisation after the DOS shell) takes it off on the way out.
void CheckHookAtExit() {
  static dos::isr_t before = dos::getvect(0x08);
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit([] {
      const bool clean = !Timer::IsInstalled() && dos::getvect(0x08) == before;
      std::fprintf(stderr, clean ? "timer unhooked\n" : "timer still hooked\n");
    });
  }
}

TEST(StartUpDeathTest, AMissingIconLibraryAfterTheTimerIsHookedUnhooksIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        pc::testing::TestMachine m;
        CheckHookAtExit();
        SETPROGDIR("C:\\NO\\SUCH\\DIR\\KELVANE.EXE");
        Timer::CInstallTimer(1, 0xFFFF);
        LOADICONS(1);
      },
      testing::ExitedWithCode(235), "timer unhooked");
}

}  // namespace
