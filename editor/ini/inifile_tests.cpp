// The editor's ini reader on fixture files in a scratch program directory, and the shipped
// KELVANE.INI and STANDARD.PAL of the run tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/ini/inifile.h"
#include "platform/pc/dos.h"
#include "platform/pc/testing/scratch_test.h"
#include "platform/pc/vga.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/vidinter.h"

namespace fs = std::filesystem;

namespace {

constexpr WORD kUntouched = 999;  // no value the reader stores: it stores palette indices
// The smallest usable font file: its header alone (first code, unused, height, width).
const std::string kFont("\x20\0\x08\x06", 4);

// A number line with `number` at column 20, the rest padded with a label.
std::string NumberLine(const std::string& number, const std::string& label = "colour") {
  std::string line = "~" + label;
  line.resize(20, ' ');
  return line + number + "\n";
}

// Twelve number lines for entries 0..11 with the values first, first + 1, ...
std::string Numbers(int count, int first = 20) {
  std::string text;
  for (int i = 0; i < count; ++i) text += NumberLine(std::to_string(first + i));
  return text;
}

// Each test runs with the program directory a fresh host directory (the current directory of
// C:), no font loaded, a zero palette and every colour marked untouched.
class IniFile : public pc::testing::ScratchTest {
 protected:
  IniFile() : ScratchTest("kv") {
    char cwd[dos::MAXPATH];
    EXPECT_NE(dos::getcwd(cwd, sizeof cwd), nullptr);
    prog_dir_ = std::string(cwd) + "\\";
    ProgDir = prog_dir_.data();
    delete[] UserFont;
    UserFont = nullptr;
    UserFontSize = 0;
    std::memset(RawPalData, 0, sizeof RawPalData);
    RawPalPtr = nullptr;
    std::fill(std::begin(DefColors), std::end(DefColors), kUntouched);
  }
  ~IniFile() override {
    ProgDir = nullptr;
    delete[] UserFont;
    UserFont = nullptr;
    UserFontSize = 0;
  }

  void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // An ini file as DOS writes text: every "\n" becomes CR LF.
  void WriteIni(const std::string& text) {
    std::string dos;
    for (char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteBytes("kelvane.ini", dos);
  }
  // Runs the reader; returns what it printed on the console.
  std::string Read() {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ReadIniFile();
    err_ = ::testing::internal::GetCapturedStderr();
    return ::testing::internal::GetCapturedStdout();
  }
  std::vector<int> Colors() const { return {std::begin(DefColors), std::end(DefColors)}; }

  std::string prog_dir_;
  std::string err_;  // READFILE's messages
};

// ---- sections and value lines ---------------------------------------------------------------

TEST_F(IniFile, SectionLinesMatchInAnyCaseAsAPrefix) {
  WriteBytes("PAL.PAL", std::string(768, '\x01'));
  struct Case {
    const char* section;
    bool opens;
  };
  for (Case c : {Case{"[SysColors]\n", true}, Case{"[syscolors]\n", true},
                 Case{"[SYSCOLORS] and a note\n", true}, Case{"[SysColor]\n", false},
                 Case{"SysColors]\n", false}, Case{" [SysColors]\n", false}}) {
    SCOPED_TRACE(c.section);
    std::fill(std::begin(DefColors), std::end(DefColors), kUntouched);
    WriteIni(std::string(c.section) + "`]PAL.PAL\n" + Numbers(12) + "[SysFont]\n`]FONT.FNT\n");
    std::string out = Read();
    if (c.opens) {
      EXPECT_EQ(out.find("[SysColors]"), std::string::npos) << out;
      EXPECT_EQ(DefColors[11], 31);
      EXPECT_EQ(RawPalPtr, RawPalData);
    } else {
      EXPECT_NE(out.find("Can't find section [SysColors]\n"), std::string::npos) << out;
      EXPECT_EQ(DefColors[0], kUntouched);
    }
  }
}

TEST_F(IniFile, CrLfAndLfLineEndsGiveTheSameValues) {
  WriteBytes("PAL.PAL", std::string(768, '\x02'));
  WriteBytes("FONT.FNT", kFont);
  const std::string text = "[SysColors]\n`]PAL.PAL\n" + Numbers(12) + "[SysFont]\n`]FONT.FNT\n";
  for (bool crlf : {true, false}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    delete[] UserFont;
    UserFont = nullptr;
    std::fill(std::begin(DefColors), std::end(DefColors), kUntouched);
    if (crlf)
      WriteIni(text);
    else
      WriteBytes("kelvane.ini", text);
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(err_, "");
    EXPECT_EQ(Colors(), std::vector<int>({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(RawPalData[767], 2);
    ASSERT_NE(UserFont, nullptr);
    EXPECT_EQ(UserFontSize, 4);
  }
}

TEST_F(IniFile, MissingAndShortFilesSayWhatIsMissingAndKeepTheRest) {
  RawPalData[5] = 9;
  DefColors[8] = 3;
  struct Case {
    const char* name;
    const char* ini;  // null: no ini file at all
    std::string out;
  };
  const Case cases[] = {
      {"no file", nullptr, "Error opening ini file: " + prog_dir_ + "kelvane.ini\n"},
      {"empty", "", "Can't find section [SysColors]\nError! Can't find section [SysFont]\n"},
      {"sections only", "[SysColors]\n[SysFont]\n",
       "Can't find palette file name.\nError! Can't find font file name.\n"},
      {"section, no line end", "[SysColors]",
       "Can't find section [SysColors]\nError! Can't find section [SysFont]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "kelvane.ini");
    if (c.ini) WriteIni(c.ini);
    EXPECT_EQ(Read(), c.out);
    EXPECT_EQ(DefColors[0], kUntouched);
    EXPECT_EQ(DefColors[8], 3);
    EXPECT_EQ(RawPalData[5], 9);
    EXPECT_EQ(UserFont, nullptr);
  }
}

TEST_F(IniFile, WithoutAProgramDirectoryTheIniIsLookedForInTheCurrentOne) {
  ProgDir = nullptr;
  EXPECT_EQ(Read(), "Error opening ini file: kelvane.ini\n");
  WriteIni("[SysColors]\n`PAL.PAL\n~x                  7\n");
  WriteBytes("PAL.PAL", std::string(768, '\x03'));
  EXPECT_EQ(Read(), "Error! Can't find section [SysFont]\n");
  EXPECT_EQ(RawPalData[0], 3);
  EXPECT_EQ(DefColors[0], 7);
}

TEST_F(IniFile, ValueLineIsTheRestOfTheLineAndTheLastLineLosesItsLastCharacter) {
  fs::create_directory(dir_ / "sub");
  WriteBytes("sub/pal.pal", std::string(768, '\x04'));
  WriteBytes("FONT.FNT", kFont);
  // Without ']' the value is a path relative to the current directory; the font's value is
  // the file's last line, with no line end, so its last character is cut.
  WriteIni("[SysColors]\n`sub\\PAL.PAL\n" + Numbers(12) + "[SysFont]\n`]FONT.FNTX");
  EXPECT_EQ(Read(), "");
  EXPECT_EQ(RawPalData[0], 4);
  ASSERT_NE(UserFont, nullptr);
  EXPECT_EQ(UserFontSize, 4);
  EXPECT_EQ(UserFont[0], 0x20);
}

TEST_F(IniFile, ColorsWithoutAValueLineTakeTheNextOneOfTheFile) {
  WriteBytes("FONT.FNT", std::string(768, '\x05'));
  WriteIni("[SysColors]\n" + Numbers(3, 50) + "[SysFont]\n`]FONT.FNT\n" + Numbers(12));
  EXPECT_EQ(Read(), "");
  EXPECT_EQ(RawPalData[0], 5) << "the font file was taken as the palette";
  EXPECT_EQ(DefColors[0], 20) << "the numbers before the value line are skipped";
  EXPECT_EQ(DefColors[11], 31);
  EXPECT_NE(UserFont, nullptr);
}

// ---- the palette file -----------------------------------------------------------------------

TEST_F(IniFile, PaletteFileOfAnySizeUpTo768ReplacesTheStartOfThePalette) {
  WriteIni("[SysColors]\n`]PAL.PAL\n" + Numbers(12) + "[SysFont]\n`]FONT.FNT\n");
  WriteBytes("FONT.FNT", kFont);
  for (size_t bytes : {size_t{768}, size_t{10}, size_t{0}}) {
    SCOPED_TRACE(bytes);
    std::memset(RawPalData, 0x3F, sizeof RawPalData);
    WriteBytes("PAL.PAL", std::string(bytes, '\x07'));
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(RawPalPtr, RawPalData);
    EXPECT_EQ(std::count(RawPalData, RawPalData + 768, 7), static_cast<long>(bytes));
    if (bytes < 768) {
      EXPECT_EQ(RawPalData[bytes], 0x3F) << "the rest keeps its old bytes";
    }
  }
}

TEST_F(IniFile, PaletteFileThatCannotBeReadPrintsBothLinesAndColoursAreStillRead) {
  WriteBytes("FONT.FNT", kFont);
  WriteBytes("BIG.PAL", std::string(769, '\x07'));
  struct Case {
    const char* value;
    std::string err;  // READFILE's own message
  };
  const std::string too_long(80, 'N');
  const Case cases[] = {
      {"]BIG.PAL", ""},
      {"]NOPE.PAL", "Error opening " + prog_dir_ + "NOPE.PAL.\n"},
      // A name longer than DOS allows is refused whole, not cut to 80 characters.
      {too_long.c_str(), "Error opening " + too_long + ".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::memset(RawPalData, 0x11, sizeof RawPalData);
    RawPalPtr = RawPalData;
    DefColors[0] = kUntouched;
    WriteIni(std::string("[SysColors]\n`") + c.value + "\n" + Numbers(12) +
             "[SysFont]\n`]FONT.FNT\n");
    EXPECT_EQ(Read(), std::string("Warning: RawPalPtr != RawPalData!\nError: read file ") +
                          c.value + " failed.\n");
    EXPECT_EQ(err_, c.err);
    EXPECT_EQ(RawPalPtr, nullptr);
    EXPECT_EQ(std::count(RawPalData, RawPalData + 768, 0x11), 768) << "palette untouched";
    EXPECT_EQ(DefColors[0], 20);
  }
}

// ---- number lines ---------------------------------------------------------------------------

TEST_F(IniFile, TwoPassesFillEightThenUpToTwelveColours) {
  WriteBytes("PAL.PAL", std::string(768, '\0'));
  const int U = kUntouched;
  struct Case {
    const char* name;
    std::string numbers;
    std::vector<int> colors;
  };
  const Case cases[] = {
      {"7 lines: no second pass",
       Numbers(7) + "[~SysColors]\n" + Numbers(5, 40),
       {20, 21, 22, 23, 24, 25, 26, U, U, U, U, U}},
      {"8 lines to the end of the file", Numbers(8), {20, 21, 22, 23, 24, 25, 26, 27, U, U, U, U}},
      {"12 lines", Numbers(12), {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
      {"14 lines: the last two ignored",
       Numbers(14),
       {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
      {"8, the end line, then the second pass",
       Numbers(8) + "[~SysColors]\n" + Numbers(4, 40),
       {20, 21, 22, 23, 24, 25, 26, 27, U, 40, 41, 42}},
      {"9 and the end line: the second pass stops at once",
       Numbers(9) + "[~SysColors]\n",
       {20, 21, 22, 23, 24, 25, 26, 27, 28, U, U, U}},
      {"the end line is case-sensitive",
       Numbers(4) + "[~syscolors]\n" + Numbers(8, 40),
       {20, 21, 22, 23, 40, 41, 42, 43, 44, 45, 46, 47}},
      {"other lines are skipped, sections too",
       Numbers(5) + "; note\n[SysFont]\n`]FONT.FNT\n" + Numbers(7, 40),
       {20, 21, 22, 23, 24, 40, 41, 42, 43, 44, 45, 46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(DefColors), std::end(DefColors), kUntouched);
    WriteIni("[SysColors]\n`]PAL.PAL\n" + c.numbers);
    Read();
    EXPECT_EQ(Colors(), c.colors);
  }
}

TEST_F(IniFile, NumbersAreReadAtColumn20AndStoredAsPaletteIndices) {
  WriteBytes("PAL.PAL", std::string(768, '\0'));
  WriteIni("[SysColors]\n`]PAL.PAL\n" +
           NumberLine("300") +  // an index past the palette: its low byte
           NumberLine("-1") + NumberLine("65535") +
           "~short\n" +  // no number at column 20: 0, and the line still counts
           NumberLine("abc") + NumberLine("   +12 and a note") +
           "~1234567890123456789012\n" +  // the digits from column 20 on only
           NumberLine("9") + NumberLine("255") + NumberLine("256") + NumberLine("-256") +
           NumberLine("7"));
  EXPECT_EQ(Read(), "Error! Can't find section [SysFont]\n");
  EXPECT_EQ(Colors(), std::vector<int>({300 & 0xFF, 255, 255, 0, 0, 12, 12, 9, 255, 0, 0, 7}));
}

// ---- the font -------------------------------------------------------------------------------

TEST_F(IniFile, FontIsReadOnceAndAFailedReadLeavesItToTheVideoStart) {
  WriteBytes("PAL.PAL", std::string(768, '\0'));
  WriteIni("[SysColors]\n`]PAL.PAL\n" + Numbers(12) + "[SysFont]\n`]NOPE.FNT\n");
  EXPECT_EQ(Read(), "Error reading font file: ]NOPE.FNT\n");
  EXPECT_EQ(err_, "Error opening " + prog_dir_ + "NOPE.FNT.\n");
  EXPECT_EQ(UserFont, nullptr);

  WriteBytes("A.FNT", kFont + "xxxxxxxx");
  WriteIni("[SysColors]\n`]PAL.PAL\n" + Numbers(12) + "[sysfont]\n`]A.FNT\n");
  EXPECT_EQ(Read(), "");
  ASSERT_NE(UserFont, nullptr);
  EXPECT_EQ(UserFontSize, 12);
  const BYTE* font = UserFont;

  // A later start-up (after the DOS shell) takes the ini's new colours and palette but keeps
  // the font, even when the ini no longer names one.
  WriteBytes("PAL.PAL", std::string(768, '\x09'));
  WriteIni("[SysColors]\n`]PAL.PAL\n" + Numbers(12, 100));
  EXPECT_EQ(Read(), "");
  EXPECT_EQ(UserFont, font);
  EXPECT_EQ(UserFontSize, 12);
  EXPECT_EQ(DefColors[0], 100);
  EXPECT_EQ(RawPalData[0], 9);
}

// ---- the shipped files ----------------------------------------------------------------------

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Relative luminance of a 6-bit DAC colour, for the contrast of two colours.
double Luminance(const BYTE* rgb) {
  double l[3];
  for (int i = 0; i < 3; ++i) {
    double c = rgb[i] / 63.0;
    l[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
double Contrast(const BYTE* a, const BYTE* b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ShippedIni : public IniFile {
 protected:
  ShippedIni() {
    const char* tree = std::getenv("RUN_TREE");
    EXPECT_NE(tree, nullptr) << "RUN_TREE names the build's run tree";
    if (tree) tool_ = fs::path(tree) / "tool";
  }
  fs::path tool_;
};

TEST_F(ShippedIni, ReadsWithoutAMessageAndSetsAllTwelveColours) {
  for (const char* name : {"KELVANE.INI", "STANDARD.PAL", "SMALTHIN.FNT"})
    fs::copy_file(tool_ / name, dir_ / name);
  EXPECT_EQ(Read(), "");
  EXPECT_EQ(err_, "");
  for (int i = 0; i < 12; ++i) EXPECT_LT(DefColors[i], 256) << "entry " << i << " not set";
  EXPECT_EQ(RawPalPtr, RawPalData);
  ASSERT_NE(UserFont, nullptr);
  EXPECT_EQ(UserFontSize, fs::file_size(tool_ / "SMALTHIN.FNT"));

  // A DOS text file: every line ends with CR LF.
  const std::string ini = ReadHostFile(tool_ / "KELVANE.INI");
  ASSERT_FALSE(ini.empty());
  EXPECT_EQ(ini.back(), '\n');
  for (size_t i = ini.find('\n'); i != std::string::npos; i = ini.find('\n', i + 1))
    EXPECT_EQ(ini[i - 1], '\r') << "line end at " << i;
}

TEST_F(ShippedIni, PaletteIsTheVgaDefaultForTheEditorAndTheDemos) {
  const pc::Dac dac;
  const std::string want(dac.rgb6.begin(), dac.rgb6.end());
  EXPECT_EQ(ReadHostFile(tool_ / "STANDARD.PAL"), want);
  EXPECT_EQ(ReadHostFile(tool_.parent_path() / "demos" / "data" / "STANDARD.PAL"), want);
}

TEST_F(ShippedIni, EveryColourRoleShowsOnTheDefaultPalette) {
  for (const char* name : {"KELVANE.INI", "STANDARD.PAL", "SMALTHIN.FNT"})
    fs::copy_file(tool_ / name, dir_ / name);
  ASSERT_EQ(Read(), "");
  auto rgb = [](int entry) { return &RawPalData[DefColors[entry] * 3]; };
  auto same = [&](int a, int b) { return std::memcmp(rgb(a), rgb(b), 3) == 0; };
  // Background, text, edges, highlight and outline: six different colours.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) EXPECT_FALSE(same(a, b)) << "entries " << a << ", " << b;
  // The icon colours differ from the background and from each other; so does the cursor.
  const int icons[] = {6, 7, 9, 10, 11};
  for (int a : icons) {
    EXPECT_FALSE(same(a, 0)) << "icon colour " << a << " on the background";
    for (int b : icons) {
      if (a < b) {
        EXPECT_FALSE(same(a, b)) << "icon colours " << a << ", " << b;
      }
    }
  }
  EXPECT_FALSE(same(8, 0)) << "mouse cursor";
  // How far apart the slots' marks, the outlines and the slider bars look is judged on the
  // screen, as the eye judges it (kelvane_shipped_colours_e2e_tests).
  // The icons are recoloured value by value in this order (value 8 to entry 9, 10 to 11, 9 to
  // 10, 7 to 6, 1 to 7): a colour that an earlier value becomes must not be a value recoloured
  // later, or two of the icon's colours would end as one.
  const int order[][2] = {{8, 9}, {10, 11}, {9, 10}, {7, 6}, {1, 7}};
  for (size_t row = 0; row < 5; ++row)
    for (size_t later = row + 1; later < 5; ++later)
      EXPECT_NE(DefColors[order[row][1]], order[later][0])
          << "icon value " << order[row][0] << " would be recoloured again";
  // Texts are read on the background: the editor's text and the information panel's.
  for (int text : {1, 11}) EXPECT_GE(Contrast(rgb(text), rgb(0)), 4.5) << "entry " << text;
  // Lines and marks drawn on the background must stand out from it.
  for (int line : {3, 4, 5, 7}) EXPECT_GE(Contrast(rgb(line), rgb(0)), 2.5) << "entry " << line;
}

}  // namespace
