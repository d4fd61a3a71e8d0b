// design with drive C: given by PC_DRIVES, started in a folder below it: it starts there, finds
// its graphics driver from there and saves there, as on a C: that is the host's root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "design/tests/design_fixture.h"
#include "platform/pc/testing/scratch_dir.h"

namespace design_test {
namespace {

namespace fs = std::filesystem;

TEST(DesignRemappedDrive, FindsItsDriverFromItsStartFolderAndSavesThere) {
  struct Case {
    const char* what;
    const char* quennet_ini;  // null: none
    const char* driver_in;    // below the start folder
  };
  const Case cases[] = {
      {"the driver in the start folder", nullptr, ""},
      {"quennet.ini names a folder of it", "DRIVERS\r\n", "drivers/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignDir drive;  // its own EGAVGA.BGI, at the drive's root, is not the one found
    drive.put(std::string("tool/") + c.driver_in + "EGAVGA.BGI", drive.get("EGAVGA.BGI"));
    if (c.quennet_ini) drive.put("tool/quennet.ini", c.quennet_ini);
    fs::remove(drive.host("EGAVGA.BGI"));
    pc::testing::PlaceProgram(DESIGN, drive.host("tool/design"));

    e2e::Options options;
    options.dir = drive.host("tool").string();
    options.env = {{"PC_DRIVES", "C=" + drive.str()}};
    const auto run =
        e2e::run(drive.host("tool/design").string(),
                 Park() + Drag(10, 30, 50, 70) + SaveAs("HERE.LAY") + "key F12\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, std::string("path: |") + (c.quennet_ini ? "DRIVERS" : "") + "|\n")
        << "no question for the driver";
    EXPECT_TRUE(run.has("mode 18"));
    EXPECT_EQ(drive.get("tool/here.lay").substr(0, 6), "$300\r\n");
    EXPECT_FALSE(fs::exists(drive.host("here.lay")));
  }
}

}  // namespace
}  // namespace design_test
