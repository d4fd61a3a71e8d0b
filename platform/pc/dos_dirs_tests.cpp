/*
 * Exercises the DOS directory calls on a C: drive that stays put and a D: drive holding a
 * long-named directory. Directories are changed through dos::chdir and read back through two
 * helpers that turn a failure into "errno N", so a failed call shows up in the string comparison.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/pc/dos.h"
#include "platform/pc/dos_test_dir.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;

class DosDirs : public DosDirTest {
 protected:
  void SetUp() override {
    fs::create_directories(host("Art Work/sub"));
    // C:'s directory depends on where the tests are run, so it is recorded here, not spelled out.
    c_at_start_ = cwd();
  }
  static std::string cwd() {
    char buf[dos::MAXPATH];
    return dos::getcwd(buf, sizeof buf) ? buf : "errno " + std::to_string(errno);
  }
  static std::string curdir(int drive) {
    // Drives count from 1 here, with 0 for the current one, but from 0 in getdisk and setdisk: D:
    // is 4 here and 3 there.
    char buf[dos::MAXDIR];
    return dos::getcurdir(drive, buf) == 0 ? buf : "errno " + std::to_string(errno);
  }
  std::string c_at_start_;
};

TEST_F(DosDirs, EachDriveKeepsItsOwnCurrentDirectory) {
  EXPECT_EQ(dos::getdisk(), 2);
  EXPECT_EQ(dos::chdir("D:\\ART WORK\\SUB"), 0) << "the long name works too";
  EXPECT_EQ(dos::getdisk(), 2) << "chdir leaves the current drive";
  EXPECT_EQ(cwd(), c_at_start_);
  EXPECT_EQ(curdir(4), "ARTWOR~1\\SUB");

  EXPECT_EQ(dos::setdisk(3), 4);
  EXPECT_EQ(dos::getdisk(), 3);
  EXPECT_EQ(cwd(), "D:\\ARTWOR~1\\SUB");
  EXPECT_EQ(curdir(0), "ARTWOR~1\\SUB");
  EXPECT_EQ(dos::chdir(".."), 0);
  EXPECT_EQ(cwd(), "D:\\ARTWOR~1");
  // From ARTWOR~1 this goes into SUB, then up twice to the root.
  EXPECT_EQ(dos::chdir("sub\\..\\.."), 0);
  EXPECT_EQ(cwd(), "D:\\");
  EXPECT_EQ(curdir(4), "");
  EXPECT_EQ(dos::chdir("ARTWOR~1"), 0);

  EXPECT_EQ(dos::setdisk(2), 4);
  EXPECT_EQ(cwd(), c_at_start_);
  EXPECT_EQ(curdir(4), "ARTWOR~1");
}

TEST_F(DosDirs, AbsentDrivesAndMissingDirectoriesChangeNothing) {
  ASSERT_EQ(dos::chdir("D:\\ARTWOR~1"), 0);
  EXPECT_EQ(dos::setdisk(16), 4) << "the number of drives, whatever is asked";
  EXPECT_EQ(dos::getdisk(), 2);
  errno = 0;
  EXPECT_EQ(dos::chdir("Q:\\"), -1);
  EXPECT_EQ(errno, ENODEV);
  char dir[dos::MAXDIR];
  EXPECT_EQ(dos::getcurdir(17, dir), -1);
  for (const char* bad :
       {"D:\\NOPE", "D:\\..", "D:\\ARTWOR~1\\..\\..", "", "D:\\ARTWOR~1\\SUB\\X"}) {
    EXPECT_EQ(dos::chdir(bad), -1) << bad;
  }
  put("Art Work/file.txt", "");
  // The path resolves, as the file exists; change_dir's own directory check refuses it.
  EXPECT_EQ(dos::chdir("D:\\ARTWOR~1\\FILE.TXT"), -1) << "a file is not a directory";
  EXPECT_EQ(curdir(4), "ARTWOR~1");
  EXPECT_EQ(cwd(), c_at_start_);
}

TEST_F(DosDirs, GetcwdRespectsTheCallersBuffer) {
  ASSERT_EQ(dos::chdir("D:\\ARTWOR~1\\SUB"), 0);
  dos::setdisk(3);
  // The path has 15 characters, so with its terminator it needs 16 bytes.
  char small[15];
  errno = 0;
  EXPECT_EQ(dos::getcwd(small, sizeof small), nullptr);
  EXPECT_EQ(errno, ERANGE);
  char exact[16];
  EXPECT_STREQ(dos::getcwd(exact, sizeof exact), "D:\\ARTWOR~1\\SUB");
  char* owned = dos::getcwd(nullptr, dos::MAXPATH);
  ASSERT_NE(owned, nullptr);
  EXPECT_STREQ(owned, "D:\\ARTWOR~1\\SUB");
  std::free(owned);
}

}  // namespace
}  // namespace pc::testing
