/*
 * Runs DOS directory searches over real host files and checks what a mask and an attribute set
 * select, in which order, and what each hit reports. The fixture lays out one small tree before
 * each test, searched as D:\DIR, and its helper flattens a whole search into one string, so names,
 * order and directories are compared at once. Tests that change the tree or leave a search midway
 * step through findfirst and findnext themselves and watch blk.search, which is expected to be
 * null as soon as no entry remains.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cerrno>
#include <ctime>

#include "platform/pc/dos.h"
#include "platform/pc/dos_test_dir.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;

class DosFind : public DosDirTest {
 protected:
  // Later tests read back the sizes of b.slb (2) and README (6). "long name.slb" loses its space
  // and keeps six characters, giving LONGNA~1.SLB; the names with a leading dot are the hidden
  // entries, with the aliases CACHE~1 and HIDDEN~1.
  void SetUp() override {
    fs::create_directories(host("dir/sub"));
    fs::create_directories(host("dir/Alpha"));
    fs::create_directories(host("dir/.cache"));
    put("dir/b.slb", "bb");
    put("dir/A.SLB", "a");
    put("dir/README", "readme");
    put("dir/long name.slb", "");
    put("dir/.hidden", "");
    put("dir/x.pbm", "");
  }
  // Every name that a search finds, in order, with a '/' after directories.
  static std::string found(const char* mask, int attrib) {
    dos::ffblk blk;
    std::string names;
    for (int r = dos::findfirst(mask, &blk, attrib); r == 0; r = dos::findnext(&blk)) {
      names += std::string(names.empty() ? "" : " ") + blk.ff_name;
      if (blk.ff_attrib & dos::FA_DIREC) names += "/";
    }
    // This also holds for a mask that matches nothing, when the loop body never runs.
    EXPECT_EQ(blk.search, nullptr) << "the search is freed at its end";
    return names;
  }
};

TEST_F(DosFind, MasksAndAttributesSelectAsDosDid) {
  struct Case {
    const char* mask;
    int attrib;
    const char* names;
  };
  // The attributes add to the plain files rather than filter them, and a hidden directory needs
  // both bits: CACHE~1 shows up only with FA_HIDDEN and FA_DIREC together. The order is that of
  // the DOS names: .cache would sort first by host name, yet CACHE~1 follows B.SLB.
  const Case cases[] = {
      {"D:\\DIR\\*.SLB", 0, "A.SLB B.SLB LONGNA~1.SLB"},
      {"D:\\DIR\\*.*", 0, "A.SLB B.SLB LONGNA~1.SLB README X.PBM"},
      {"D:\\DIR\\*.*", dos::FA_DIREC, "./ ../ A.SLB ALPHA/ B.SLB LONGNA~1.SLB README SUB/ X.PBM"},
      {"D:\\DIR\\*.*", dos::FA_HIDDEN, "A.SLB B.SLB HIDDEN~1 LONGNA~1.SLB README X.PBM"},
      {"D:\\DIR\\*.*", dos::FA_HIDDEN | dos::FA_DIREC,
       "./ ../ A.SLB ALPHA/ B.SLB CACHE~1/ HIDDEN~1 LONGNA~1.SLB README SUB/ X.PBM"},
      {"D:\\DIR\\*", 0, "README"},
      {"D:\\DIR\\*", dos::FA_DIREC, "./ ../ ALPHA/ README SUB/"},
      {"D:\\DIR\\?.SLB", 0, "A.SLB B.SLB"},
      {"d:/dir/b.slb", 0, "B.SLB"},
      {"D:\\DIR\\SUB", dos::FA_DIREC, "SUB/"},
      {"D:\\DIR\\SUB", 0, ""},
      {"D:\\DIR\\SUB\\*.*", dos::FA_DIREC, "./ ../"},
      {"D:\\*.*", dos::FA_DIREC, "DIR/"},  // no "." or ".." at the root
      {"D:\\DIR\\NOPE.*", 0, ""},
      {"D:\\NODIR\\*.*", dos::FA_DIREC, ""},
      {"D:\\DIR\\", dos::FA_DIREC, ""},
      {"Q:\\*.*", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.mask, c.attrib), c.names) << c.mask;
}

TEST_F(DosFind, RelativeMasksSearchTheCurrentDirectory) {
  ASSERT_EQ(dos::chdir("D:\\DIR"), 0);
  EXPECT_EQ(found("D:*.SLB", 0), "A.SLB B.SLB LONGNA~1.SLB");
  // Drives count from 0 for A:, so 3 is D:. Until here the mask had to name the drive; from here
  // on it may leave it out.
  dos::setdisk(3);
  EXPECT_EQ(found("*.PBM", 0), "X.PBM");
  EXPECT_EQ(found("SUB\\..\\*.PBM", 0), "X.PBM");
}

TEST_F(DosFind, EntriesCarrySizeTimeAndAttributes) {
  std::tm tm{};
  tm.tm_year = 2021 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 4;
  tm.tm_hour = 5;
  tm.tm_min = 6;
  tm.tm_sec = 9;
  // A negative value lets mktime work out whether daylight saving applies, so the local hour stays
  // 5.
  tm.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
  ASSERT_EQ(::utimes(host("dir/README").c_str(), times), 0);
  // Taking away write permission is what should show up as FA_RDONLY below.
  fs::permissions(host("dir/A.SLB"), fs::perms::owner_read);

  dos::ffblk blk;
  ASSERT_EQ(dos::findfirst("D:\\DIR\\README", &blk, 0), 0);
  EXPECT_EQ(blk.ff_fsize, 6);
  // Years count from 1980 and months from 1: 2021 gives 41, and tm_mon 2 gives 3.
  EXPECT_EQ(blk.ff_fdate, (41 << 9) | (3 << 5) | 4);
  // DOS keeps seconds in units of two, so 9 seconds become 4.
  EXPECT_EQ(blk.ff_ftime, (5 << 11) | (6 << 5) | 4);
  EXPECT_EQ(blk.ff_attrib, dos::FA_ARCH);
  ASSERT_EQ(dos::findfirst("D:\\DIR\\A.SLB", &blk, 0), 0);
  EXPECT_EQ(blk.ff_attrib, dos::FA_ARCH | dos::FA_RDONLY);
  ASSERT_EQ(dos::findfirst("D:\\DIR\\SUB", &blk, dos::FA_DIREC), 0);
  EXPECT_EQ(blk.ff_attrib, dos::FA_DIREC);
  EXPECT_EQ(blk.ff_fsize, 0);
}

// Links are what they point to; pipes are system entries.
TEST_F(DosFind, LinksAndPipesAreFoundAsWhatTheyAre) {
  fs::create_directory_symlink(host("dir/sub"), host("dir/linkdir"));
  fs::create_symlink(host("dir/b.slb"), host("dir/link.slb"));
  // Its target does not exist, so DANGLE.SLB is expected in neither list below, not even among the
  // system entries.
  fs::create_symlink(host("dir/nothing"), host("dir/dangle.slb"));
  ASSERT_EQ(::mkfifo(host("dir/pipe.slb").c_str(), 0644), 0);
  EXPECT_EQ(found("D:\\DIR\\*.SLB", 0), "A.SLB B.SLB LINK.SLB LONGNA~1.SLB");
  EXPECT_EQ(found("D:\\DIR\\*.SLB", dos::FA_SYSTEM), "A.SLB B.SLB LINK.SLB LONGNA~1.SLB PIPE.SLB");
  // A mask without a dot leaves the extension field blank, so LINK.SLB and LONGNA~1.SLB do not
  // match although they begin with L.
  EXPECT_EQ(found("D:\\DIR\\L*", dos::FA_DIREC), "LINKDIR/");
  dos::ffblk blk;
  ASSERT_EQ(dos::findfirst("D:\\DIR\\LINK.SLB", &blk, 0), 0);
  EXPECT_EQ(blk.ff_fsize, 2) << "the size of the file it points to";
}

// An entry is looked at when the search hands it out: one removed meanwhile is passed over, one
// that became a directory is not handed out as a file, and one that grew shows its new size.
TEST_F(DosFind, EntriesAreAsTheyAreWhenHandedOut) {
  dos::ffblk blk;
  ASSERT_EQ(dos::findfirst("D:\\DIR\\*.*", &blk, 0), 0);
  EXPECT_STREQ(blk.ff_name, "A.SLB");
  // The search has handed out only A.SLB so far, so these changes hit entries that are still to
  // come.
  fs::remove(host("dir/b.slb"));
  fs::remove(host("dir/README"));
  fs::create_directory(host("dir/README"));
  put("dir/x.pbm", "grown");
  std::string rest;
  while (dos::findnext(&blk) == 0)
    rest += std::string(blk.ff_name) + ":" + std::to_string(blk.ff_fsize) + " ";
  EXPECT_EQ(rest, "LONGNA~1.SLB:0 X.PBM:5 ");
  EXPECT_EQ(blk.search, nullptr);

  ASSERT_EQ(dos::findfirst("D:\\DIR\\*.SLB", &blk, 0), 0);
  // B.SLB is gone by now, so after A.SLB only the long name is left to keep the search open.
  ASSERT_NE(blk.search, nullptr);
  fs::remove(host("dir/long name.slb"));  // the last one
  EXPECT_EQ(dos::findnext(&blk), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(blk.search, nullptr) << "freed all the same";
}

// What DOS keeps for a search is its own, as its file table is: free memory stays as it was
// while a search is under way, whatever the size of the directory.
TEST_F(DosFind, ASearchInProgressTakesNoneOfTheProgramsMemory) {
  const unsigned long before = dos::farcoreleft();
  dos::ffblk blk;
  // Both attributes together make the search hold as many names as this directory can give.
  ASSERT_EQ(dos::findfirst("D:\\DIR\\*.*", &blk, dos::FA_DIREC | dos::FA_HIDDEN), 0);
  ASSERT_NE(blk.search, nullptr);
  EXPECT_EQ(dos::farcoreleft(), before);
  while (dos::findnext(&blk) == 0) {
  }
  // The search was charged nothing, so freeing it at its end must not raise the figure either.
  EXPECT_EQ(dos::farcoreleft(), before);
}

TEST_F(DosFind, AStoppedOrRestartedSearchIsSafe) {
  dos::ffblk blk;
  ASSERT_EQ(dos::findfirst("D:\\DIR\\*.*", &blk, 0), 0);
  ASSERT_NE(blk.search, nullptr);
  // The copy holds the same search pointer, which the restart below leaves stale.
  dos::ffblk copy = blk;
  ASSERT_EQ(dos::findfirst("D:\\DIR\\*.PBM", &blk, 0), 0) << "restarting frees the old search";
  EXPECT_STREQ(blk.ff_name, "X.PBM");
  // X.PBM is the only match, so the search is over as soon as it is handed out.
  EXPECT_EQ(blk.search, nullptr);
  // Cleared first, so that ENOENT can only come from the call on the stale copy.
  errno = 0;
  EXPECT_EQ(dos::findnext(&copy), -1) << "a stale copy finds nothing and frees nothing";
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(dos::findnext(&blk), -1);
}

}  // namespace
}  // namespace pc::testing
