// kelvane against hostile files in its program directory: FIFOs and devices in place of its
// files, and a run tree that may not be written. Each must start (or fail) at once with its
// message, and leave every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "editor/tests/kelvane_fixture.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

// Every entry of a directory with its bytes (or its kind): what a run must leave unchanged.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  // Keyed by name, so the order in which the directory is listed has no effect on a comparison.
  // Subdirectories are not entered, and permissions and times are not recorded.
  std::map<std::string, std::string> all;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Links have to be tested first, because the other two tests follow them. A link is recorded
    // by its target, so one to /dev/zero is never read.
    if (e.is_symlink()) {
      all[name] = "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_fifo()) {
      // The kind is enough here: opening a FIFO that has no writer would block the test itself.
      all[name] = "fifo";
    } else if (e.is_regular_file()) {
      all[name] = ReadText(e.path().string());
    }
  }
  return all;
}

void MakeFifo(const std::string& path) {
  // mkfifo fails when the name is taken, as kelvane.ini and icons.slb are. Removing a name that
  // does not exist, such as pipe.pal, is no error.
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

void LinkToZero(const std::string& path) {
  // Reading /dev/zero never reaches an end, so a program that reads such a file to its end would
  // not come back.
  fs::remove(path);
  fs::create_symlink("/dev/zero", path);
}

// A bad palette or ini file costs a message and the program still starts, so F12 ends it with 0.
// Without its icon library it stops by itself with 235.
TEST(KelvaneHostileFiles, NonRegularFilesAreRefusedAtOnceAndNothingChanges) {
  struct Case {
    const char* what;
    void (*prepare)(const ProgramDir&);
    int code;          // after F12, when it starts
    const char* says;  // in the program's standard output
  } cases[] = {
      {"a FIFO named as the palette",
       [](const ProgramDir& p) {
         // The ini names the palette in upper case and the FIFO is made in lower case, so the
         // program has to find it whatever the case. The leading ] places it in p.dir.
         std::ofstream(p.dir + "kelvane.ini", std::ios::binary) << IniText("]PIPE.PAL");
         MakeFifo(p.dir + "pipe.pal");
       },
       0, "Error: read file ]PIPE.PAL failed."},
      {"/dev/zero named as the palette",
       [](const ProgramDir& p) {
         std::ofstream(p.dir + "kelvane.ini", std::ios::binary) << IniText("]ZERO.PAL");
         LinkToZero(p.dir + "zero.pal");
       },
       0, "Error: read file ]ZERO.PAL failed."},
      {"a FIFO in place of the ini file",
       [](const ProgramDir& p) { MakeFifo(p.dir + "kelvane.ini"); }, 0, "Error opening ini file"},
      {"/dev/zero in place of the ini file",
       [](const ProgramDir& p) { LinkToZero(p.dir + "kelvane.ini"); }, 0, "Error opening ini file"},
      {"a FIFO in place of the icon library",
       [](const ProgramDir& p) { MakeFifo(p.dir + "icons.slb"); }, 235, "Error opening lib."},
      {"/dev/zero in place of the icon library",
       [](const ProgramDir& p) { LinkToZero(p.dir + "icons.slb"); }, 235, "Error opening lib."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
    c.prepare(p);
    // Taken after prepare, so that the FIFO or link is itself part of what must still be there
    // afterwards.
    const auto before = Snapshot(p.dir);
    e2e::Options o;
    o.env["PC_SETTLE_MS"] = "3000";  // a hang shows as a timeout, well before the usual 10 s
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunKelvane(p, e2e::Script().key("F12"), o);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exit_code, c.code) << run.out << run.err;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    // The bound lies below the 3 s of PC_SETTLE_MS, so a run that was ended by that timeout cannot
    // pass.
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(Snapshot(p.dir), before);
  }
}

TEST(KelvaneHostileFiles, AReadOnlyRunTreeStartsAsAWritableOne) {
  // The reference: the same program directory, writable.
  const ProgramDir writable = MakeProgramDir(SlbFile(TestIcons()));
  // Both runs use the same script, so a difference in output or picture can come only from the
  // permissions or the directory.
  const e2e::Script look = e2e::Script().shot("s.png").key("F12");
  const auto reference = RunKelvane(writable, look);
  ASSERT_EQ(reference.exit_code, 0) << reference.out;

  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  for (const auto& e : fs::directory_iterator(p.dir)) {
    fs::permissions(e.path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // With the directory itself closed to writing, no file can be created or removed in it, beyond
  // the files being read-only.
  fs::permissions(p.dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto before = Snapshot(p.dir);
  const auto run = RunKelvane(p, look);
  // Write permission comes back before the checks, since the files in a directory without it could
  // not be removed when the tests end.
  fs::permissions(p.dir, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out, reference.out);
  const e2e::Image shot = e2e::read_png(run.dir + "/s.png");
  const e2e::Image expected = e2e::read_png(reference.dir + "/s.png");
  EXPECT_EQ(shot.index, expected.index);
  EXPECT_EQ(shot.rgb, expected.rgb) << "the read-only palette file was loaded";
  EXPECT_EQ(Snapshot(p.dir), before);
}

TEST(KelvaneHostileFiles, AReadOnlySpriteFileLoads) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const std::string dir = MakeWorkDir();
  std::vector<uint8_t> pixels(8 * 4);
  // The values run from 40 to 71, each once and none of them 0, so a pixel that is missing or in
  // the wrong place shows.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(40 + i);
  WriteFile(dir + "RO.PBM", Pbm(2, 4, pixels));
  fs::permissions(dir + "RO.PBM", fs::perms::owner_read | fs::perms::group_read);
  // The listing holds ..\ and .\ first: RO.PBM is row 2.
  const auto run = RunKelvaneIn(p, dir, LoadRow("left", 2) + "shot loaded.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto s = Shot(run, "loaded.png");
  // The list runs row by row, 8 pixels to a row: (3, 2) is entry 19, with the value 59. Counting
  // the differences gives one failure message instead of up to 32.
  int differ = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) differ += ViewPixel(s, 0, x, y) != pixels[size_t(y * 8 + x)];
  EXPECT_EQ(differ, 0) << "the left slot shows the read-only file";
}

}  // namespace
}  // namespace kelvane_test
