// kelvane with its drives given by PC_DRIVES, started in a folder below a drive's directory: it
// starts there, as it starts in its working directory on a C: that is the host's root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

TEST(KelvaneRemappedDrive, StartsInItsFolderOnTheDriveAndLoadsFromThere) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const std::string drive = p.dir.substr(0, p.dir.size() - 1);
  const std::string start = p.dir + "Art Work/hero frames/";
  fs::create_directories(start);
  WriteFile(start + "A.PBM", PatternPbm(2, 6, 100));
  WriteFile(p.dir + "ROOT.PBM", PatternPbm(2, 6, 40));
  const std::string elsewhere = MakeWorkDir();
  struct Case {
    const char* what;
    std::string drives;
  };
  const Case cases[] = {
      {"C: is the program's folder", "C=" + drive},
      {"C: is elsewhere, D: the program's folder", "C=" + elsewhere + ";D=" + drive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Options options;
    options.env = {{"PC_DRIVES", c.drives}};
    // The start folder lists ..\ .\ A.PBM; the drive's root would list ARTWOR~1\ ROOT.PBM.
    const auto run = RunKelvaneIn(
        p, start, Click("left", kLoad) + "shot list.png\n" + ChooseRow(2) + Park() + "shot a.png\n",
        options);
    ASSERT_EQ(run.exit_code, 3) << run.out << run.err;
    EXPECT_EQ(run.err, "") << "its ini, palette, font and icons beside it";
    const auto list = Shot(run, "list.png");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(RowHasText(list, k), k < 3) << "row " << k;
    const auto a = Shot(run, "a.png");
    EXPECT_EQ(ViewPixel(a, 0, 0, 0), PbmPixel(PatternPbm(2, 6, 100), 0, 0)) << "A.PBM loaded";
    EXPECT_EQ(ViewPixel(a, 0, 7, 5), PbmPixel(PatternPbm(2, 6, 100), 7, 5));
  }
}

}  // namespace
}  // namespace kelvane_test
