// The colour reader: which lines of "kelvane.ini" set the seven system colours of the demos.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "demos/panning/panning_test_support.h"

namespace {

using pantest::PanningTest;

// No expected value in kCases is 99 except through this constant, so an entry that still holds it
// was not written by the reader.
constexpr WORD kUnset = 99;  // what entries 6 and 7 hold before the reader runs
using Seven = std::array<WORD, 7>;

// want lists DefColors[0] to DefColors[6]. An entry up to 5 that no value line sets holds its
// default; entry 6 has no default and keeps kUnset.
struct Case {
  const char* name;
  const char* ini;  // null: no file
  Seven want;
};

// Value lines as the editor's file writes them: the number from column 21 (offset 20).
const Case kCases[] = {
    {"no file: the defaults", nullptr, {3, 6, 1, 4, 2, 5, kUnset}},
    {"no section: the defaults",
     "~a                  11\n~b                  12\n",
     {3, 6, 1, 4, 2, 5, kUnset}},
    {"seven values, the eighth and later left alone",
     "; notes\n~x                  50\n[SysColors]\n`]STANDARD.PAL\n"
     "~a                  11\n~b                  12\n~c                  13\n"
     "~d                  14\n~e                  15\n~f                  16\n"
     "~g                  17\n~h                  18\n",
     {11, 12, 13, 14, 15, 16, 17}},
    {"the section line in any case, CR LF line ends",
     "[syscolors]\r\n~a                  21\r\n~b                  22\r\n",
     {21, 22, 1, 4, 2, 5, kUnset}},
    {"values under a later section still count",
     "[SysColors]\n~a                  31\n[~SysColors]\n[SysFont]\n~b                  32\n",
     {31, 32, 1, 4, 2, 5, kUnset}},
    {"letters at the column repeat the previous value, 0 before the first",
     "[SysColors]\n~a                  x\n~b                  41\n~c                  abc\n",
     {0, 41, 41, 4, 2, 5, kUnset}},
    // A short line must not pick up the "99" that the longer line before it left in the buffer.
    {"a line shorter than the column repeats the previous value",
     "[SysColors]\n~a                  51\n; note              99\n~b\n~c  \n",
     {51, 51, 51, 4, 2, 5, kUnset}},
    {"a line longer than a piece goes on in the next piece, which is no value line",
     "[SysColors]\n~a                  61 and a comment long enough for two pieces\n"
     "~b                  62\n",
     {61, 62, 1, 4, 2, 5, kUnset}},
    {"numbers are kept in 16 bits",
     "[SysColors]\n~a                  -1\n~b                  70000\n",
     {0xFFFF, 70000 & 0xFFFF, 1, 4, 2, 5, kUnset}},
    {"blanks before the number are skipped",
     "[SysColors]\n~a                    7\n",
     {7, 6, 1, 4, 2, 5, kUnset}},
};

// gtest finds this overload through the type of its argument and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class SysColors : public PanningTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SysColors, SetsTheSevenEntriesFromTheIniFile) {
  const Case& c = GetParam();
  // The fixture has made demos the current directory, and the reader opens the file by its bare
  // name there.
  if (c.ini) put("demos/kelvane.ini", c.ini);
  // Filled before the call, so that a colour left from earlier cannot pass for one the reader
  // wrote.
  for (WORD& v : DefColors) v = kUnset;
  // With the line "~a", 18 blanks, "61 and a comment...", the first piece is 29 characters and
  // ends after "61 and a "; the next starts with "comment", not '~', and is skipped. 70000 wraps
  // to 4464.
  v_ResetColors();
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(DefColors[i], c.want[static_cast<size_t>(i)]) << "entry " << i;
  // The case with eight value lines is the one that would reach this entry if the reader did not
  // stop after seven.
  EXPECT_EQ(DefColors[7], kUnset) << "entries past 6 are never touched";
}

INSTANTIATE_TEST_SUITE_P(Cases, SysColors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           // gtest allows only letters, digits and underscores here: "no file: the
                           // defaults" becomes "no_file__the_defaults". Two names must still
                           // differ after this replacement.
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
