// kelvane's saves in directories so deep that the whole path nears DOS's limit: the library,
// a sprite and a palette all save there, up to the longest path that DOS takes, and a path
// one character longer is refused with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/sprites/testing/sprite_bytes.h"
#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

constexpr int kLongest = 79;  // DOS's 80 characters hold the NUL

// Directories below C:\ (the program's directory, where it starts) whose DOS path is `length`
// characters: components of eight letters and a shorter last one. Their names, outermost first.
std::vector<std::string> Components(size_t length) {
  std::vector<std::string> parts;
  size_t at = 2;  // "C:"
  while (at < length) {
    const size_t n = std::min<size_t>(8, length - at - 1);
    parts.push_back(std::string(n, static_cast<char>('A' + parts.size())));
    at += 1 + n;
  }
  return parts;
}

// A file dialog at C:\ walked down into them: the first row at the root (it has no dots and no
// other directory), then row 2 below the dots of each.
std::string Enter(const std::vector<std::string>& parts) {
  std::string steps = Click("left", FileRow(0));
  for (size_t i = 1; i < parts.size(); ++i) steps += Click("left", FileRow(2));
  return steps;
}

TEST(KelvaneLongPaths, TheLibraryASpriteAndAPaletteSaveUpToTheLongestPathDosTakes) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  // 70 characters, and below it YY: 73, where \X.SLB makes the longest path and \XY.SLB one more.
  const std::vector<std::string> parts = Components(70);
  fs::path deep = p.dir;
  for (const std::string& part : parts) deep /= part;
  fs::create_directories(deep / "YY");
  std::string dos_dir = "C:";
  for (const std::string& part : parts) dos_dir += "\\" + part;
  ASSERT_EQ(dos_dir.size(), 70u);
  ASSERT_EQ((dos_dir + "\\YY\\X.SLB").size(), static_cast<size_t>(kLongest));

  e2e::Options options;
  options.env["PC_DRIVES"] = "C=" + p.dir.substr(0, p.dir.size() - 1);
  // A pixel in the left slot, put into the library; the sprite saved in the deep directory,
  // which stays current; there the library (76 characters), the palette, then the library in
  // YY (the longest path) and once more a character longer.
  const std::string sprite_save = Click("left", kSave) + Enter(parts) + ChooseName("HERO.PBM") +
                                  Click("left", kAreaOk) + Park();
  const std::string palette_save = Click("right", kPaletteMiddle) + Park() +
                                   Click("left", kPalSave) + ChooseName("MINE.PAL") + Park() +
                                   Click("left", kPalOk) + Park();
  const auto run = RunKelvaneIn(
      p, p.dir,
      Click("left", CellX(0, 1), CellY(1)) + Click("left", kLibPut) + Park() + sprite_save +
          "shot sprite.png\n" + SaveLibAs("X.SLB") + "shot lib70.png\n" + palette_save +
          "shot palette.png\n" + SaveLibAs("X.SLB", Click("left", FileRow(2))) +
          "shot longest.png\n" + SaveLibAs("XY.SLB") + "shot longer.png\nkey Space\nkey F12\n",
      options);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  // The status line keeps the cell that the pencil touched ("X: 1 Y: 1") until a failure.
  const auto sprite = Shot(run, "sprite.png");
  for (const char* shot : {"lib70.png", "palette.png", "longest.png"})
    EXPECT_TRUE(SameRegion(sprite, Shot(run, shot), kStatusLine)) << shot << ": no failure said";
  EXPECT_FALSE(SameRegion(sprite, Shot(run, "longer.png"), kStatusLine)) << "Save library failed.";

  EXPECT_EQ(fs::file_size(deep / "hero.pbm"), 2u + 4u * 8u * 32u);
  EXPECT_EQ(fs::file_size(deep / "mine.pal"), 768u);
  const std::string lib = ReadText((deep / "x.slb").string());
  EXPECT_EQ(lib.substr(0, 4), sprite_bytes::Lib(1)) << "one record";
  EXPECT_EQ(lib.size(), 4u + 18u + 2u + 4u * 8u * 32u);
  EXPECT_EQ(ReadText((deep / "YY" / "x.slb").string()), lib) << "at 79 characters";
  EXPECT_EQ(Files(deep.string()), (std::vector<std::string>{"YY", "hero.pbm", "mine.pal", "x.slb"}))
      << "no temporary file beside them";
  EXPECT_EQ(Files((deep / "YY").string()), std::vector<std::string>{"x.slb"})
      << "nothing of the refused save";
}

}  // namespace
}  // namespace kelvane_test
