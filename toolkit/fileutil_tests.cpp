/*
 * Checks the toolkit's file helpers from both sides: content is put on the host disk, read or
 * written through DOS names, and the results compared. Upper-case names for files created in lower
 * case make many of the tests cover the case-blind lookup as well. The directory stack, StartDir
 * and ProgDir are process-wide, so what one test leaves there reaches the next. Values such as
 * 0xEE and -7 fill output arrays beforehand, so that an untouched element can be told from a
 * stored one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_test.h"
#include "toolkit/fileutil.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh host directory, which is the current directory of drive C:.
class FileUtil : public pc::testing::ScratchTest {
 protected:
  FileUtil() : ScratchTest("fileutil") {}
  // The stack in fileutil.cpp outlives the test object, so entries left by a failed assertion
  // would take some of the five slots from the next test. This destructor runs before the base's,
  // so machine_ still exists while PopDir changes directory.
  ~FileUtil() override {
    while (PopDir(nullptr)) {
    }
  }

  std::string Cwd() {
    char buf[dos::MAXPATH];
    return dos::getcwd(buf, sizeof buf) ? buf : "";
  }
  FILE* OpenText(const std::string& name, const std::string& text) {
    Write(name, text);
    return dos::fopen(name.c_str(), "r");
  }
};

// The capacity is inclusive: 4098 bytes fill the buffer to its end, while 4099 is refused by the
// length check before a byte is read. An empty file succeeds with size 0, so failure shows in the
// null pointer and not in the size.
TEST_F(FileUtil, ReadFileIntoCallersBufferKeepsToItsCapacity) {
  struct Case {
    size_t file_bytes;
    bool fits;
  };
  for (Case c : {Case{4098, true}, Case{4099, false}, Case{0, true}}) {
    SCOPED_TRACE(c.file_bytes);
    Write("data.bin", std::string(c.file_bytes, 'x'));
    std::vector<BYTE> buf(4098, 0xEE);
    WORD size = 4098;
    BYTE* got = READFILE("DATA.BIN", size, buf.data());
    if (c.fits) {
      EXPECT_EQ(got, buf.data());
      EXPECT_EQ(size, c.file_bytes);
      EXPECT_EQ(std::count(buf.begin(), buf.end(), 'x'), static_cast<long>(c.file_bytes));
    } else {
      EXPECT_EQ(got, nullptr);
      EXPECT_EQ(std::count(buf.begin(), buf.end(), 0xEE), 4098) << "buffer touched";
    }
  }
}

TEST_F(FileUtil, ReadFileWithoutBufferReturnsExactBinaryCopy) {
  // The length 8 is given because the text holds a NUL. The carriage return, the 0x1A and the 0xFF
  // would show up a text-mode read, which may translate line ends or stop early.
  const std::string bytes("a\r\nb\x1a\0\xff\n", 8);
  Write("bin.dat", bytes);
  WORD size = 0;
  BYTE* got = READFILE("bin.dat", size, nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got), size), bytes);
  delete[] got;

  Write("empty.dat", "");
  size = 77;
  got = READFILE("EMPTY.DAT", size, nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(size, 0);
  delete[] got;
}

TEST_F(FileUtil, ReadFileRefusesFilesOf64KOrMore) {
  Write("max.dat", std::string(65535, 'm'));
  WORD size = 0;
  BYTE* got = READFILE("MAX.DAT", size, nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(size, 65535);
  delete[] got;

  // Cut to 16 bits these lengths would become 0 and 10, which look like valid small files. The
  // check on the full length has to come before the cast to WORD.
  for (size_t bytes : {65536u, 65536u + 10u}) {
    Write("big.dat", std::string(bytes, 'b'));
    size = 0xFFFF;
    std::vector<BYTE> buf(10);
    EXPECT_EQ(READFILE("BIG.DAT", size, nullptr), nullptr) << bytes;
    EXPECT_EQ(READFILE("BIG.DAT", size, buf.data()), nullptr) << bytes;
  }
}

TEST_F(FileUtil, ReadFileHeadTakesTheStartOfAFileOfAnySizeAndSaysItsLength) {
  // Past 16 bits, and past 32 (a sparse file: nothing of it is written).
  for (long bytes : {0L, 5L, 768L, 65535L, 65536L, 200000L, 0x100000005L}) {
    SCOPED_TRACE(bytes);
    // A thousand real bytes are more than the 768 asked for, so the part read is made of 'p' and
    // never of the zeros that resize_file adds behind them.
    Write("pal.dat", std::string(static_cast<size_t>(std::min(bytes, 1000L)), 'p'));
    fs::resize_file(dir_ / "pal.dat", static_cast<uintmax_t>(bytes));
    std::vector<BYTE> buf(769, 0xEE);
    long length = -7;
    EXPECT_EQ(READFILEHEAD("PAL.DAT", buf.data(), 768, length), std::min(bytes, 768L));
    EXPECT_EQ(length, bytes);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 'p'), std::min(bytes, 768L));
    EXPECT_EQ(buf[768], 0xEE) << "nothing past the capacity";
  }
  ::testing::internal::CaptureStderr();
  std::vector<BYTE> buf(4);
  long length = 0;
  EXPECT_EQ(READFILEHEAD("NOPE.PAL", buf.data(), 4, length), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error opening NOPE.PAL.\n");
}

TEST_F(FileUtil, ReadFileSaysWhatCouldNotBeOpened) {
  fs::create_directory(dir_ / "sub");
  for (const char* name : {"NOPE.FNT", "SUB"}) {
    WORD size = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(READFILE(name, size, nullptr), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error opening " + std::string(name) + ".\n");
  }
}

TEST_F(FileUtil, WriteFileCreatesOrTruncates) {
  // A hundred old bytes are there first, so a write that failed to truncate would leave 96 of them
  // behind the new four.
  Write("out.bin", std::string(100, 'o'));
  const BYTE bytes[] = {'\n', 'A', '\r', 0};
  EXPECT_EQ(WRITEFILE("OUT.BIN", bytes, 4), 4);
  EXPECT_EQ(Read("out.bin"), std::string("\nA\r\0", 4));

  EXPECT_EQ(WRITEFILE("NEW.BIN", bytes, 2), 2);
  EXPECT_EQ(Read("new.bin"), "\nA");

  EXPECT_EQ(WRITEFILE("NODIR\\X.BIN", bytes, 2), 0);
}

TEST_F(FileUtil, FileExist) {
  Write("here.txt", "x");
  EXPECT_EQ(FILEEXIST("HERE.TXT"), 1);
  EXPECT_EQ(FILEEXIST("here.txt"), 1);
  EXPECT_EQ(FILEEXIST("GONE.TXT"), 0);
}

TEST_F(FileUtil, DirectoryStackHoldsFiveAndPopsInReverse) {
  const std::string start = Cwd();
  std::vector<std::string> pushed;
  for (const char* sub : {"D1", "D2", "D3", "D4", "D5"}) {
    fs::create_directory(dir_ / sub);
    CHDIR((start + "\\" + sub).c_str());
    char* p = PushDir();
    ASSERT_NE(p, nullptr);
    pushed.push_back(p);
    EXPECT_EQ(pushed.back(), start + "\\" + sub);
  }
  EXPECT_EQ(PushDir(), nullptr) << "a sixth entry";

  CHDIR(start.c_str());
  char dest[dos::MAXPATH];
  for (int i = 4; i >= 0; --i) {
    ASSERT_EQ(PopDir(dest), 1);
    EXPECT_EQ(std::string(dest), pushed[i]);
    EXPECT_EQ(Cwd(), pushed[i]);
  }
  // The last pop ended in D1, so the start is made current again to let the check below notice a
  // stray change.
  CHDIR(start.c_str());
  EXPECT_EQ(PopDir(dest), 0);
  EXPECT_EQ(Cwd(), start) << "an empty pop changes nothing";
}

TEST_F(FileUtil, PopDirReturnsToTheDriveAsWell) {
  pc::testing::ScratchDir other("fileutil-d");
  machine_->machine().disk().map_drive('D', other.str());
  const std::string start = Cwd();
  ASSERT_NE(PushDir(), nullptr);

  // CHDIR turns the letter into a drive number, 'D' minus 'A' being 3, and C is 2 after the pop. A
  // pop that changed the directory without the drive would leave 3.
  CHDIR("D:\\");
  EXPECT_EQ(dos::getdisk(), 3);
  ASSERT_EQ(PopDir(nullptr), 1);
  EXPECT_EQ(dos::getdisk(), 2);
  EXPECT_EQ(Cwd(), start);
}

TEST_F(FileUtil, DropDirTakesTheTopEntryAndLeavesTheDirectory) {
  const std::string start = Cwd();
  fs::create_directory(dir_ / "A");
  fs::create_directory(dir_ / "B");
  CHDIR((start + "\\A").c_str());
  ASSERT_NE(PushDir(), nullptr);  // A, then B on top
  CHDIR((start + "\\B").c_str());
  ASSERT_NE(PushDir(), nullptr);
  CHDIR(start.c_str());
  EXPECT_EQ(DropDir(), 1);
  EXPECT_EQ(Cwd(), start) << "B dropped, no change of directory";
  char dest[dos::MAXPATH];
  ASSERT_EQ(PopDir(dest), 1);
  EXPECT_EQ(std::string(dest), start + "\\A") << "the entry below is the next";
  EXPECT_EQ(DropDir(), 0) << "empty";
  EXPECT_EQ(Cwd(), start + "\\A");
}

TEST_F(FileUtil, SetProgDirSplitsTheProgramPath) {
  struct Case {
    const char* path;
    const char* prog_dir;
  };
  // ProgDir runs up to and including the last separator, or the drive's colon when no backslash
  // follows, so the third path keeps two characters. The last path has a directory part of 69
  // characters: fnsplit returns less than the whole, and SETPROGDIR looks for the separator
  // itself.
  const Case cases[] = {
      {"C:\\TOOLS\\KELVANE.EXE", "C:\\TOOLS\\"},
      {"D:\\A\\B\\DORVICK", "D:\\A\\B\\"},
      {"C:KELVANE.EXE", "C:"},
      {"KELVANE.EXE", ""},
      // Longer than DOS's 66-character directory: kept whole, not cut into another one.
      {"C:\\WORK\\A-RATHER-LONG-CHECKOUT-NAME\\BUILD\\VIDFILES\\TOOLKIT\\MODEX\\TESTS\\VIDPROBE",
       "C:\\WORK\\A-RATHER-LONG-CHECKOUT-NAME\\BUILD\\VIDFILES\\TOOLKIT\\MODEX\\TESTS\\"},
  };
  const std::string start = Cwd();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SETPROGDIR(c.path);
    ASSERT_NE(ProgDir, nullptr);
    EXPECT_STREQ(ProgDir, c.prog_dir);
    ASSERT_NE(StartDir, nullptr);
    EXPECT_EQ(std::string(StartDir), start);
    char top[dos::MAXPATH];
    // Balances the push inside SETPROGDIR. PopDir copies the path to top before DropDir frees the
    // entry and clears StartDir, which held the same pointer.
    ASSERT_EQ(PopDir(top), 1);
    EXPECT_EQ(std::string(top), start) << "the start directory is on the stack";
    EXPECT_EQ(StartDir, nullptr) << "no pointer into the freed entry";
    delete[] ProgDir;  // a program sets it once and keeps it; the cases here set it again
    ProgDir = nullptr;
  }
}

TEST_F(FileUtil, GetMarkLineFindsKeysInAnyCase) {
  FILE* fp = OpenText("k.ini",
                      "; comment\r\n[Colors]\r\n1 2 3\r\n[sysfont]\r\nSMALL.FNT\r\n[Last]\r\n[end");
  ASSERT_NE(fp, nullptr);
  char line[512];
  char* text = GETMARKLINE('[', line, fp, "SysFont]");
  ASSERT_NE(text, nullptr);
  // GETMARKLINE removes a single character from the line's end, so this exact match also relies on
  // the text-mode stream having turned the CR LF pair into a newline.
  EXPECT_STREQ(text, "sysfont]");
  EXPECT_GE(text, line);
  EXPECT_LT(text, line + 512);
  // The position is after the line found: the next marker line comes next.
  text = GETMARKLINE('[', line, fp, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Last]");
  // Without a newline the last character goes all the same.
  text = GETMARKLINE('[', line, fp, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "en");
  EXPECT_EQ(GETMARKLINE('[', line, fp, nullptr), nullptr);
  std::fclose(fp);

  fp = OpenText("k2.ini", "[Colors]\n[Other]\n");
  EXPECT_EQ(GETMARKLINE('[', line, fp, "Palette"), nullptr);
  std::fclose(fp);
  EXPECT_EQ(GETMARKLINE('[', line, nullptr, nullptr), nullptr);
}

TEST_F(FileUtil, TheLineScannersStopAfterAMegabyteOfText) {
  // Two megabytes of NUL bytes, then a marker line: no ini or help file is that long, and a
  // scan of such a file ends instead of reading on.
  Write("huge.ini", std::string(2 << 20, '\0') + "[SysFont]\n");
  char line[512];
  FILE* fp = dos::fopen("HUGE.INI", "r");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(GETMARKLINE('[', line, fp, "SysFont"), nullptr);
  std::fclose(fp);
  int16_t values[3] = {};
  fp = dos::fopen("HUGE.INI", "r");
  EXPECT_EQ(GETMARKINTS('[', values, fp, 1, nullptr), 0);
  std::fclose(fp);
}

TEST_F(FileUtil, ReadFileReadsAReadOnlyFile) {
  Write("ro.pal", "colours");
  fs::permissions(dir_ / "ro.pal", fs::perms::owner_read);
  WORD size = 0;
  BYTE* data = READFILE("RO.PAL", size, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "colours");
  delete[] data;
}

// Marker lines with their numbers at column 20, as the ini files have them.
std::string MarkerLines(int count, int first_value, char marker = '#') {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char line[64];
    // The marker, "colour " and the padded index take 1 + 7 + 11 characters and the space one
    // more, so the value starts at column 20, counted from 0.
    std::snprintf(line, sizeof line, "%ccolour %-11d %d\r\n", marker, i, first_value + i);
    text += line;
  }
  return text;
}

TEST_F(FileUtil, GetMarkIntsStoresUpToNPlusOne) {
  struct Case {
    int lines;
    int stored;
    BOOL result;
  };
  // With n = 8, twelve lines stop at the ninth value, since the scan ends once more than n are
  // stored. Eight lines run to the end of the file and still succeed; seven are one too few.
  for (Case c : {Case{12, 9, 1}, Case{8, 8, 1}, Case{7, 7, 0}}) {
    SCOPED_TRACE(c.lines);
    FILE* fp =
        OpenText("c.ini", "[SysColors]\r\nnot a marker line\r\n" + MarkerLines(c.lines, 100));
    int16_t values[12];
    std::fill(std::begin(values), std::end(values), -7);
    EXPECT_EQ(GETMARKINTS('#', values, fp, 8, "[~SysColors]"), c.result);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(values[i], i < c.stored ? 100 + i : -7) << i;
    std::fclose(fp);
  }
}

TEST_F(FileUtil, GetMarkIntsEndsOnlyAtTheExactEndText) {
  // The marker is '[' here, so an end line that failed to end the scan would count as a value.
  struct Case {
    const char* end_line;
    int stored;
  };
  const Case cases[] = {
      {"[~SysColors]\r\n", 2},  {"[~SysColors]\n", 2},   {"[~SysColors]", 2},
      {"[~SysColors] \r\n", 5}, {"[~syscolors]\r\n", 5}, {"[~syscolors]", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end_line);
    // The two lines before the end line give 2 values. An end line that does not match is itself a
    // '[' line too short for column 20, so it stores a 0, and the two lines after it make 5.
    // Without a newline no lines are added, which leaves 3.
    std::string text = MarkerLines(2, 10, '[') + c.end_line;
    if (std::strchr(c.end_line, '\n')) text += MarkerLines(2, 12, '[');
    FILE* fp = OpenText("e.ini", text);
    int16_t values[9];
    std::fill(std::begin(values), std::end(values), -7);
    GETMARKINTS('[', values, fp, 8, "[~SysColors]");
    EXPECT_EQ(
        std::count_if(std::begin(values), std::end(values), [](int16_t v) { return v != -7; }),
        c.stored);
    std::fclose(fp);
  }
}

TEST_F(FileUtil, GetMarkIntsStoresZeroWhereNoNumberStands) {
  FILE* fp = OpenText("z.ini",
                      "#short\r\n"
                      "#colour             x\r\n"
                      "#colour             -42\r\n"
                      "#colour   12345678  7\r\n");
  // Four lines meet n = 4 exactly, so the fifth slot keeps its 9. The first two lines still take a
  // slot with 0, which keeps -42 and 7 at the index of their lines.
  int16_t values[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(GETMARKINTS('#', values, fp, 4, "[~SysColors]"), 1);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(values[2], -42);
  EXPECT_EQ(values[3], 7) << "only column 20 on counts";
  EXPECT_EQ(values[4], 9);
  std::fclose(fp);
}

TEST_F(FileUtil, CreateTempNameJoinsDirectoryAndName) {
  unsetenv("TEMP");
  unsetenv("TMP");
  char* name = CreateTempName("SPRHELPT.TMP");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), Cwd() + "\\SPRHELPT.TMP");
  EXPECT_EQ(CreateTempName("B.TMP"), name) << "one buffer for every call";

  // 95 characters and a backslash already make 96 without the terminating NUL, so the refusal
  // holds for whatever directory is current.
  EXPECT_EQ(CreateTempName(std::string(95, 'N').c_str()), nullptr) << "too long for 96 bytes";
}

}  // namespace
