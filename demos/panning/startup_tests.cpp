// Start-up and shut-down of the panning back end: the wide screen, the palette and the font as
// the files in the current directory give them, and what it does when they are missing or cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demos/panning/panning_test_support.h"

namespace {

using pantest::PanningTest;

// A palette whose entries all differ from the BIOS's: entry i is (i % 64, 63 - i % 64, 7).
std::vector<BYTE> TestPalette(int bytes) {
  std::vector<BYTE> pal(static_cast<size_t>(bytes));
  for (int i = 0; i < bytes; ++i) {
    const int entry = i / 3, part = i % 3;
    pal[static_cast<size_t>(i)] = static_cast<BYTE>(part == 0   ? entry % 64
                                                    : part == 1 ? 63 - entry % 64
                                                                : 7);
  }
  return pal;
}

// Proportional, first code 'A', 2 rows: 'A' and 'B', each 3 pixels wide, all bits set.
const std::vector<BYTE> kTwoGlyphs = {'A', 0, 2, 0, 0x07, 0x07, 3, 0x07, 0x07, 3};

class Startup : public PanningTest {
 protected:
  std::array<uint8_t, 768>& Dac() { return m().machine().vga.dac.rgb6; }
};

TEST_F(Startup, OpensTheWideScreenWithTheFilesOfTheCurrentDirectory) {
  PutBytes("demos/data/standard.pal", TestPalette(768));
  PutBytes("tool/smalthin.fnt", kTwoGlyphs);
  put("demos/kelvane.ini", "[SysColors]\n~a                  11\n");

  EXPECT_EQ(vormel_Init(), 0);
  EXPECT_EQ(m().machine().vga.mode, pc::VideoMode::modex);
  EXPECT_EQ(VgaLogicalWidth, vidpan::kLogicalWidth);
  EXPECT_EQ(ActivePage, VgaVisiblePage);
  EXPECT_EQ(DefColors[0], 11) << "the ini file's colours";
  EXPECT_EQ(DefColors[1], 6);
  ASSERT_NE(UserFont, nullptr);
  EXPECT_EQ(VgaFontHeight, 2) << "the user font is current";
  EXPECT_EQ(VgaCharWidth('B'), 3);
  const auto pal = TestPalette(768);
  EXPECT_TRUE(std::equal(pal.begin(), pal.end(), Dac().begin()));

  vormel_DeInit();
  EXPECT_EQ(m().machine().vga.mode, pc::VideoMode::text);
  EXPECT_EQ(UserFont, nullptr) << "the font is freed at the end";
}

TEST_F(Startup, WritesOnlyThePaletteEntriesTheFileHoldsWhole) {
  struct Case {
    int bytes;
    int entries;  // written from 0 on
  };
  for (const Case c :
       {Case{0, 0}, Case{10, 3}, Case{767, 255}, Case{800, 256}, Case{200000, 256}}) {
    SCOPED_TRACE(c.bytes);
    Dac().fill(0x2A);
    PutBytes("demos/data/standard.pal", TestPalette(c.bytes));
    EXPECT_EQ(v_LoadPalette(), c.entries);
    const auto pal = TestPalette(c.bytes);
    for (int i = 0; i < 768; ++i)
      ASSERT_EQ(Dac()[static_cast<size_t>(i)],
                i < 3 * c.entries ? pal[static_cast<size_t>(i)] : 0x2A)
          << "byte " << i;
  }
}

TEST_F(Startup, WithoutThePaletteFileTheColourRegistersStay) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(vormel_Init(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error opening ..\\tool\\SMALTHIN.FNT.\nError opening data\\standard.pal.\n");
  EXPECT_EQ(Dac(), pc::Dac{}.rgb6) << "the colours the mode set gave";
}

TEST_F(Startup, ACutFontIsNeverReadPastItsEnd) {
  // Three glyphs promised by the codes used, two in the file: 'C' has no record.
  PutBytes("tool/smalthin.fnt", kTwoGlyphs);
  vormel_Init();
  ASSERT_EQ(VgaFontHeight, 2);
  EXPECT_EQ(__PRINTMSG(10, 10, 9, 0, 0, "ACB"), 16) << "'C' advances by nothing";
  for (int x = 10; x < 16; ++x) EXPECT_EQ(Pixel(x, 10), 9) << x;
  EXPECT_EQ(Pixel(16, 10), 0);
}

TEST_F(Startup, AFontFileTooShortForItsHeaderLeavesTheRomFont) {
  for (const std::vector<BYTE>& file : {std::vector<BYTE>{}, std::vector<BYTE>{'A', 0, 2}}) {
    PutBytes("tool/smalthin.fnt", file);
    EXPECT_EQ(v_LoadUserFont(), 0);
    EXPECT_EQ(UserFont, nullptr);
  }
  vormel_Init();
  EXPECT_EQ(VgaFontWidth, 8) << "the ROM 8x8 font";
  EXPECT_EQ(VgaFontHeight, 8);
}

}  // namespace
