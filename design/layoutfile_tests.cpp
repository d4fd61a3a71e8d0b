// Reading layout files into the slots: what the numbers and lines of a file do when they are
// missing, far off, or describe objects smaller than a drawing makes.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "design/design_test_support.h"
#include "design/layoutfile.h"

namespace {

class LayoutFile : public design_testing::DesignTest {
 protected:
  // Loads the text (lines end in "\n", read as DOS text) and returns what went to stdout.
  std::string Load(const std::string& text) {
    Write("in.lay", text);
    testing::internal::CaptureStdout();
    ::Load("IN.LAY");
    return testing::internal::GetCapturedStdout();
  }
  std::array<int, 4> Rect(int slot) {
    const ScrObj* o = ObjSlots[slot].ObjPtr;
    return {o->x1(), o->y1(), o->x2(), o->y2()};
  }
};

TEST_F(LayoutFile, WithBaseZeroARefusedObjectLeavesSlotZerosTextsAlone) {
  EXPECT_EQ(Load("$0\n.nfirst\n:  200 Button\n@OFFX+8, OFFY+8, OFFX+40, OFFY+40\n#0\n~\n"
                 ".nsecond\n#0\n~\n"),
            "Error in CreateObject, bug!.\n");
  EXPECT_EQ(CustomBaseID, 0);
  ASSERT_NE(ObjSlots[0].ObjPtr, nullptr);
  EXPECT_EQ(ObjSlots[0].ObjPtr->ObjID, 0);
  EXPECT_STREQ(ObjSlots[0].name, "first");
  EXPECT_EQ(ObjSlots[1].ObjPtr, nullptr);
}

TEST_F(LayoutFile, AnEndLineBeforeAnyPositionOrNumberUsesTheStartingValues) {
  EXPECT_EQ(Load(":  201 ChkBox\n~\n"), "");
  ASSERT_NE(ObjSlots[0].ObjPtr, nullptr);
  EXPECT_EQ(ObjSlots[0].ObjPtr->identify(), ID_CHECKBOX);
  EXPECT_EQ(Rect(0), (std::array<int, 4>{0, 20, 0, 20})) << "the canvas's corner, a point";
}

TEST_F(LayoutFile, ObjectsSmallerThanADrawingMakesAreCreatedAsDescribed) {
  Load(
      ":  200 Button\n@OFFX+10, OFFY+10, OFFX+12, OFFY+11\n#300\n~\n"
      "@OFFX+60, OFFY+60, OFFX+20, OFFY+20\n#301\n~\n");
  ASSERT_NE(ObjSlots[1].ObjPtr, nullptr);
  EXPECT_EQ(Rect(0), (std::array<int, 4>{10, 30, 12, 31}));
  EXPECT_EQ(Rect(1), (std::array<int, 4>{60, 80, 20, 40})) << "corners as the file has them";
}

TEST_F(LayoutFile, IdentifiersAreCountedFromTheBaseWithoutWrapping) {
  const std::string object = ":  101 ScrObj\n@OFFX+8, OFFY+8, OFFX+40, OFFY+40\n";
  struct Case {
    std::string base;
    long long id;
    int slot;  // -1: refused
  };
  const Case cases[] = {
      {"$300", 300, 0},     {"$300", 799, 499},
      {"$300", 800, -1},    {"$300", 65836, -1},  // 16 bits would make it 300
      {"$300", -65000, 0},   // below the base (16 bits would make it 536): the first free slot
      {"$300", 299, 0},      // below the base: the first free slot
      {"$65535", 65535, 0},  // a base that reads back as -1
      {"$65535", 65536, 1}, {"$65535", 131071, -1},
      {"$-1", 65536, 1},    {"$40000", 40499, 499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base + " #" + std::to_string(c.id));
    ResetToolkitStatics();
    const std::string out = Load(c.base + "\n" + object + "#" + std::to_string(c.id) + "\n~\n");
    EXPECT_EQ(out, c.slot < 0 ? "Error in CreateObject, bug!.\n" : "");
    for (int i = 0; i < kSlots; ++i)
      EXPECT_EQ(ObjSlots[i].ObjPtr != nullptr, i == c.slot) << "slot " << i;
  }
  // The base is 16 bits, saved as it counts identifiers.
  ResetToolkitStatics();
  Load("$65535\n" + object + "#65535\n~\n" + object + "#65536\n~\n");
  EXPECT_EQ(CustomBaseID, -1);
  Save("OUT.LAY");
  EXPECT_EQ(Read("out.lay"),
            "$65535\r\n:  101 ScrObj\r\n@OFFX+8, OFFY+8, OFFX+40, OFFY+40\r\n#65535\r\n~\r\n"
            ":  101 ScrObj\r\n@OFFX+8, OFFY+8, OFFX+40, OFFY+40\r\n#65536\r\n~\r\n");
}

TEST_F(LayoutFile, ATextLongerThanAFieldIsCutTo255Characters) {
  Load(".n" + std::string(300, 'n') + "\n!2" + std::string(256, 'c') +
       "\n:  101 ScrObj\n@OFFX+8, OFFY+8, OFFX+40, OFFY+40\n#300\n~\n");
  ASSERT_NE(ObjSlots[0].ObjPtr, nullptr);
  EXPECT_EQ(std::string(ObjSlots[0].name), std::string(255, 'n'));
  EXPECT_EQ(std::string(ObjSlots[0].comment2), std::string(255, 'c'));
  EXPECT_EQ(ObjSlots[1].ObjPtr, nullptr) << "the tails are no lines of their own";
}

// The most the process's resident memory has been since the mark was reset, in KiB.
long PeakKiB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return bool(clear);
}

// Lines of 12 MiB, written piecewise so that the test holds none of them: the reader keeps the
// first part of each, as of a long text, and goes on with the next line. DOS line ends, lone
// CRs among them, read as a text stream reads them.
TEST_F(LayoutFile, EndlessLinesAreReadInBoundedMemory) {
  {
    std::ofstream out(dir_ / "in.lay", std::ios::binary);
    const std::string piece(1 << 20, 'n'), nuls(1 << 20, '\0'), blanks(1 << 20, ' ');
    out << ".n";
    for (int i = 0; i < 12; ++i) out << piece;
    out << "\r\n";
    for (int i = 0; i < 12; ++i) out << nuls;
    out << "\r\n@OFFX+8, OFFY+8, OFFX+40, OFFY+40";
    for (int i = 0; i < 12; ++i) out << blanks;
    out << "+1\r\n:  200 Button\r\n!1one\r\r\n!2\rtwo\r\n#300\r\n~";
  }
  if (!ResetPeak()) GTEST_SKIP() << "the peak of resident memory cannot be reset here";
  const long before = PeakKiB();
  testing::internal::CaptureStderr();
  ::Load("IN.LAY");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "load: string too short.\n");
  EXPECT_LT(PeakKiB() - before, 4096) << "KiB held while reading";
  ASSERT_NE(ObjSlots[0].ObjPtr, nullptr);
  EXPECT_EQ(ObjSlots[0].ObjPtr->identify(), ID_BUTTON);
  EXPECT_EQ(std::string(ObjSlots[0].name), std::string(255, 'n'));
  EXPECT_STREQ(ObjSlots[0].comment1, "one\r");
  EXPECT_STREQ(ObjSlots[0].comment2, "\rtwo");
  EXPECT_EQ(Rect(0), (std::array<int, 4>{8, 28, 40, 60})) << "no number read past the part kept";
}

TEST(ScanPosition, TheNumbersAfterTheFirstFourPlusSigns) {
  struct Case {
    const char* line;
    std::array<int16_t, 4> want;
  };
  const Case cases[] = {
      {"@OFFX+12, OFFY+12, OFFX+52, OFFY+52", {12, 32, 52, 72}},
      {"@OFFX+-8, OFFY+-30, OFFX+0, OFFY+0", {-8, -10, 0, 20}},
      {"@OFFX+1, OFFY+2, OFFX+3, OFFY+4, OFFZ+5", {1, 22, 3, 24}},
      {"@+ 7,+\t8,+9 ,+10", {7, 28, 9, 30}},
      {"@OFFX+1, OFFY+, OFFX+3", {1, -1, 3, -1}},  // a plus sign without a number: unchanged
      {"@no plus signs", {-1, -1, -1, -1}},
      {"@+70000,+-32788,+3,+1", {70000 - 65536, -32768, 3, 21}},  // 16 bits, as they are held
  };
  for (const Case& c : cases) {
    std::array<int16_t, 4> v = {-1, -1, -1, -1};
    ScanPosition(c.line, &v[0], &v[1], &v[2], &v[3]);
    EXPECT_EQ(v, c.want) << c.line;
  }
}

}  // namespace
