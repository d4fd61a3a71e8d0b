/*
 * Checks that fnsplit cuts a path into drive, directory, name and extension with matching flags,
 * and that fnmerge joins such parts again, adding the separators they lack. One test runs a table
 * of paths through the split; the other merges by hand, then feeds a split straight into a merge
 * to show that the two agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/dos.h"

namespace {

TEST(DosFnsplit, SplitsAsTheRunTimeLibraryDid) {
  struct Case {
    const char* path;
    const char *drive, *dir, *name, *ext;
    int flags;
  };
  const int D = dos::DRIVE, P = dos::DIRECTORY, F = dos::FILENAME, E = dos::EXTENSION,
            W = dos::WILDCARDS;
  // A dot counts as an extension only after the last separator, so "a/b.c/d" has none, while the
  // bare dot of "NAME." is one and sets the flag. LONGFILENAME.TEXT is cut to 8 characters and to
  // a dot plus 3.
  const Case cases[] = {
      {"C:\\TOOLS\\KELVANE.EXE", "C:", "\\TOOLS\\", "KELVANE", ".EXE", D | P | F | E},
      {"KELVANE", "", "", "KELVANE", "", F},
      {"C:KELVANE.EXE", "C:", "", "KELVANE", ".EXE", D | F | E},
      {"..\\TOOL\\*.FNT", "", "..\\TOOL\\", "*", ".FNT", W | P | F | E},
      {"C:\\DIR\\..", "C:", "\\DIR\\..", "", "", D | P},
      {".", "", ".", "", "", P},
      {"a/b.c/d", "", "a/b.c/", "d", "", P | F},
      {"C:\\", "C:", "\\", "", "", D | P},
      {"NAME.", "", "", "NAME", ".", F | E},
      {"LONGFILENAME.TEXT", "", "", "LONGFILE", ".TEX", F | E},
      {"", "", "", "", "", 0},
  };
  for (const Case& c : cases) {
    char drive[dos::MAXDRIVE], dir[dos::MAXDIR], name[dos::MAXFILE], ext[dos::MAXEXT];
    EXPECT_EQ(dos::fnsplit(c.path, drive, dir, name, ext), c.flags) << c.path;
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  // Null buffers are skipped, and the flags come out the same.
  EXPECT_EQ(dos::fnsplit("D:\\X\\Y.Z", nullptr, nullptr, nullptr, nullptr), D | P | F | E);
}

TEST(DosFnsplit, MergeBuildsThePathAndRefusesWhatDoesNotFit) {
  char path[dos::MAXPATH];
  dos::fnmerge(path, "C:", "\\TOOLS", "KELVANE", "EXE");
  EXPECT_STREQ(path, "C:\\TOOLS\\KELVANE.EXE");
  // The reverse of the call above: the drive lacks its colon and gains one, while the backslash
  // and the dot are already there and are not doubled.
  dos::fnmerge(path, "D", "SUB\\", "A", ".B");
  EXPECT_STREQ(path, "D:SUB\\A.B");
  dos::fnmerge(path, nullptr, nullptr, "A", nullptr);
  EXPECT_STREQ(path, "A");

  char drive[dos::MAXDRIVE], dir[dos::MAXDIR], name[dos::MAXFILE], ext[dos::MAXEXT];
  dos::fnsplit("C:\\TOOL\\SMALTHIN.FNT", drive, dir, name, ext);
  dos::fnmerge(path, drive, dir, name, ext);
  EXPECT_STREQ(path, "C:\\TOOL\\SMALTHIN.FNT");

  // The directory is 72 characters long; with drive, name and extension the path comes to 2 + 72 +
  // 8 + 4 = 86, too long for MAXPATH.
  const std::string deep = "\\" + std::string(70, 'D') + "\\";
  dos::fnmerge(path, "C:", deep.c_str(), "LONGNAME", ".EXT");
  EXPECT_STREQ(path, "") << "a cut path would name another file";
}

}  // namespace
