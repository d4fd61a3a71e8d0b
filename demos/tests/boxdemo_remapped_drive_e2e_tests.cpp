// boxdemo with drive C: given by PC_DRIVES, started in the demos folder below it: it reads its
// ini, data\standard.pal and ..\tool\SMALTHIN.FNT from there, as on a C: that is the host's root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demos/tests/demo_fixture.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace demo_test;

TEST(BoxdemoRemappedDrive, FindsItsFontAndPaletteFromItsStartFolder) {
  const std::string script = "move 250 150\nshot a.png\n";
  const auto usual = RunDemo("boxdemo", script);
  ASSERT_EQ(usual.exit_code, 3) << usual.err;

  const std::string demos = MakeDemoDir();
  const fs::path drive = fs::path(demos).parent_path();
  pc::testing::PlaceProgram(Program("boxdemo"), demos + "/boxdemo");
  e2e::Options options;
  options.dir = demos;
  options.env = {{"PC_DRIVES", "C=" + drive.string()}};
  const auto run = e2e::run(demos + "/boxdemo", script, options);
  ASSERT_EQ(run.exit_code, 3) << run.err;
  EXPECT_EQ(run.err, "") << "no \"Error opening\"";
  const auto a = e2e::read_png(run.dir + "/a.png"), b = e2e::read_png(usual.dir + "/a.png");
  EXPECT_EQ(a.index, b.index) << "the screen of a usual start";
  EXPECT_EQ(a.rgb, b.rgb) << "with the palette of data\\standard.pal";
}

}  // namespace
