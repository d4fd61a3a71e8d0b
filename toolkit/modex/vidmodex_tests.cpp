// Start, restart and stop of the Mode X screen, the system colours and the user font.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "platform/pc/testing/scratch_test.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/test_fonts.h"
#include "toolkit/modex/vidmodex.h"

namespace fs = std::filesystem;

namespace {

// Runs in a fresh host directory (the current directory of C:) with no font loaded and the
// program directory unknown, so the font is looked for as "SMALTHIN.FNT" there.
class VidModex : public pc::testing::ScratchTest {
 protected:
  VidModex() : ScratchTest("vidmodex") {
    delete[] UserFont;
    UserFont = nullptr;
    UserFontSize = 0;
    ProgDir = nullptr;
    v_ResetColors();
  }
  void WriteFont(const fs::path& path, const std::vector<BYTE>& bytes) {
    std::ofstream(dir_ / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  pc::Machine& machine() { return machine_->machine(); }
};

TEST_F(VidModex, InitStartsTheScreenWithTheUserFontFromProgDir) {
  fs::create_directory(dir_ / "tool");
  WriteFont("tool/smalthin.fnt", vidtest::ProportionalFont());
  char cwd[dos::MAXPATH];
  ASSERT_NE(dos::getcwd(cwd, sizeof cwd), nullptr);
  std::string prog_dir = std::string(cwd) + "\\TOOL\\";
  ProgDir = prog_dir.data();
  DefColors[8] = 0x1F3;

  EXPECT_EQ(vormel_Init(), 0);
  EXPECT_EQ(machine().vga.mode, pc::VideoMode::modex);
  EXPECT_EQ(machine().vga.width, 320);
  EXPECT_EQ(machine().vga.height, 240);
  EXPECT_EQ(VgaHiddenPage - VgaVisiblePage, 256 * 320 / 4) << "two pages of 256 rows";
  EXPECT_EQ(ActivePage, VgaVisiblePage);
  EXPECT_EQ(VgaCursorColor, 0xF3);
  ASSERT_NE(UserFont, nullptr);
  EXPECT_EQ(UserFontSize, vidtest::ProportionalFont().size());
  EXPECT_EQ(VgaFontHeight, 2);
  EXPECT_EQ(VgaFontWidth, 0);

  vormel_DeInit();
  EXPECT_EQ(machine().vga.mode, pc::VideoMode::text);
  ProgDir = nullptr;
}

TEST_F(VidModex, RestartReusesTheFontInMemory) {
  WriteFont("smalthin.fnt", vidtest::FixedFont());
  vormel_Init();
  BYTE* font = UserFont;
  vormel_DeInit();
  fs::remove(dir_ / "smalthin.fnt");

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(vormel_Init(), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the file is not read again";
  EXPECT_EQ(UserFont, font);
  EXPECT_EQ(VgaFontHeight, 3);
  EXPECT_EQ(VgaFontWidth, 6);
}

TEST_F(VidModex, UnusableFontFilesLeaveTheRomFontAndSaySo) {
  struct Case {
    const char* what;
    bool exists;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {"missing", false, {}},
      {"empty", true, {}},
      {"shorter than the header", true, {'A', 0, 8}},
      {"header only", true, {'A', 0, 8, 8}},
      {"fixed, short first record", true, {'A', 0, 8, 8, 1, 2, 3, 4, 5, 6, 7}},
      {"proportional, no advance", true, {'A', 0, 2, 0, 0xFF, 0xFF}},
  };
  const std::string message = "SMALTHIN.FNT : Load failed.";
  const int width = static_cast<int>(message.size()) * 8 - 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    delete[] UserFont;
    UserFont = nullptr;
    fs::remove(dir_ / "smalthin.fnt");
    if (c.exists) WriteFont("smalthin.fnt", c.bytes);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(vormel_Init(), 0);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.exists ? "" : "Error opening SMALTHIN.FNT.\n");
    EXPECT_EQ(UserFont, nullptr);
    EXPECT_EQ(VgaFontHeight, 8);
    EXPECT_EQ(VgaFontWidth, 8);

    // The message: text colour on the background, as wide as the text, 8 rows at (0, 225).
    int text_pixels = 0;
    for (int y = 225; y < 233; ++y) {
      for (int x = 0; x < width; ++x) {
        int p = VgaGetPixel(x, y, VgaVisiblePage);
        ASSERT_TRUE(p == DefColors[1] || p == DefColors[0]) << x << "," << y << ": " << p;
        text_pixels += p == DefColors[1];
      }
      EXPECT_EQ(VgaGetPixel(width, y, VgaVisiblePage), 0) << "past the text";
    }
    EXPECT_GT(text_pixels, 100);
    EXPECT_EQ(VgaGetPixel(0, 224, VgaVisiblePage), 0);
    EXPECT_EQ(VgaGetPixel(0, 233, VgaVisiblePage), 0);
    vormel_DeInit();
  }
}

TEST_F(VidModex, ResetColorsSetsTheFirstSixRoles) {
  for (WORD& c : DefColors) c = 99;
  v_ResetColors();
  const WORD expected[12] = {3, 6, 1, 4, 2, 5, 99, 99, 99, 99, 99, 99};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(DefColors[i], expected[i]) << i;
}

// The Ctrl-Break handler is installed by the first start of the process only, so this runs in
// a process of its own.
TEST_F(VidModex, CtrlBreakHandlerIsInstalledOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vormel_Init();
        bool first = machine().ctrl_break_handler == v_CtrlBreak && v_CtrlBreak() == 1;
        vormel_DeInit();
        machine().ctrl_break_handler = nullptr;
        vormel_Init();
        bool again = machine().ctrl_break_handler != nullptr;
        // The child ends here, so its fixture's directory is removed by hand.
        fs::remove_all(dir_);
        std::exit(first && !again ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
