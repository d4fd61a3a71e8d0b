// dorvick with its drives given by PC_DRIVES, started in a folder below a drive's directory: a
// library named bare is the one in that folder, and what it writes goes there, as on a C: that
// is the host's root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/e2e.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
namespace slb = sprite_bytes;

TEST(DorvickRemappedDrive, ListsAndSavesInItsStartFolder) {
  const pc::testing::ScratchDir drive("dvkdrive"), other("dvkother");
  pc::testing::PlaceProgram(DORVICK, drive.host("tool/dorvick"));
  const std::string lib = slb::Lib(2, slb::Record("hero.pbm", slb::Bitmap(1, 2, 'h')) +
                                          slb::Record("foe.pbm", slb::Bitmap(1, 1, 'f')));
  drive.put("Sprite Libraries/lib.slb", lib);
  drive.put("lib.slb", slb::Lib(1, slb::Record("root.pbm", slb::Bitmap(1, 1, 'r'))));
  fs::create_directory_symlink(drive.path(), other.host("link"));
  struct Case {
    const char* what;
    std::string drives;
    fs::path start;
  };
  const Case cases[] = {
      {"C: there", "C=" + drive.str(), drive.host("Sprite Libraries")},
      {"C: through a link", "C=" + other.str() + "/link", drive.host("Sprite Libraries")},
      {"started through a link", "C=" + drive.str(), other.host("link/Sprite Libraries")},
      {"C: elsewhere, D: there", "C=" + other.str() + ";D=" + drive.str(),
       drive.host("Sprite Libraries")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(drive.host("Sprite Libraries/hero.pbm"));
    e2e::Options options;
    options.dir = c.start.string();
    options.env = {{"PC_DRIVES", c.drives}};
    options.args = {"LIB.SLB", "HERO.PBM"};
    const auto run = e2e::run(drive.host("tool/dorvick").string(), "", options);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "    0: hero.pbm\n    1: foe.pbm\n");
    EXPECT_EQ(drive.get("Sprite Libraries/hero.pbm"), slb::Bitmap(1, 2, 'h'));
  }
  EXPECT_FALSE(fs::exists(drive.host("hero.pbm")));
}

}  // namespace
