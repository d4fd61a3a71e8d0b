// kelvane's planar-bitmap files end to end: Load and Save through the file dialog and the area
// selection, the files they write, and the files they refuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

constexpr int kLeftColor = 8;  // the left drawing colour and the frames
constexpr int kCursor = 28;

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

TEST(KelvaneFiles, ASavedSpriteIsInTheFileByteForByteAndLoadsIntoTheRightSlot) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  // Slot 0 gets a stroke over cells 3..6 of row 5 and a pixel at (30, 20).
  const std::string paint = "drag left " + std::to_string(CellX(0, 3)) + " " +
                            std::to_string(CellY(5)) + " " + std::to_string(CellX(0, 6)) + " " +
                            std::to_string(CellY(5)) + "\n" +
                            Click("left", CellX(0, 30), CellY(20));
  // A middle click saves the left slot as a left click does. In the listing of the right
  // click's Load dialog, ..\ and .\ come first: HERO.PBM is row 2.
  const auto run = RunKelvaneIn(
      p, dir,
      paint + SaveAs("middle", "HERO.PBM") + LoadRow("right", 2) + "shot loaded.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  std::vector<uint8_t> pixels(32 * 32, 0);
  for (int x = 3; x <= 6; ++x) pixels[5 * 32 + x] = kLeftColor;
  pixels[20 * 32 + 30] = kLeftColor;
  EXPECT_EQ(ReadBytes(dir + "hero.pbm"), Pbm(8, 32, pixels)) << "a new file in lower case";
  EXPECT_EQ(Files(dir), std::vector<std::string>{"hero.pbm"}) << "nothing else is left behind";

  const auto s = Shot(run, "loaded.png");
  int differ = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) differ += ViewPixel(s, 1, x, y) != pixels[y * 32 + x];
  EXPECT_EQ(differ, 0) << "the right slot shows the file";
  EXPECT_EQ(CellColor(s, 1, 4, 5), kLeftColor) << "and so does its grid";
  EXPECT_EQ(CellColor(s, 1, 30, 20), kLeftColor);
  EXPECT_EQ(CellColor(s, 1, 2, 5), 0);
}

TEST(KelvaneFiles, AnAreaNarrowerThanTheSpriteIsSavedAtItsSizeAndKeptForTheNextSave) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  const auto big = PatternPbm(16, 64);
  ASSERT_EQ(big.size(), 4098u) << "the largest sprite, a file of exactly 4098 bytes";
  WriteFile(dir + "BIG.PBM", big);
  // Right clicks step once each: width 32 -> 20, height 32 -> 30, the place two columns right
  // and one row down. The second save takes the area as the first one left it.
  const std::string change = Click("right", kWidthMinus) + Click("right", kWidthMinus) +
                             Click("right", kWidthMinus) + Click("right", kHeightMinus) +
                             Click("right", kHeightMinus) + Click("right", kAreaRight) +
                             Click("right", kAreaRight) + Click("right", kAreaDown);
  const auto run = RunKelvaneIn(p, dir,
                                LoadRow("left", 2) + "shot big.png\n" +
                                    SaveAs("left", "PART.PBM", change + "shot area.png\n") +
                                    SaveAs("left", "AGAIN.PBM") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  const auto shown = Shot(run, "big.png");
  EXPECT_EQ(ViewPixel(shown, 0, 63, 63), PbmPixel(big, 63, 63)) << "the 64 x 64 sprite loaded";
  EXPECT_EQ(shown.at(kViews[0].x2, 30), kLeftColor) << "its frame lies on the box's outline";

  std::vector<uint8_t> pixels;
  for (int y = 1; y <= 30; ++y)
    for (int x = 2; x <= 21; ++x) pixels.push_back(PbmPixel(big, x, y));
  const auto want = Pbm(5, 30, pixels);
  ASSERT_EQ(want.size(), 602u) << "V_BMPSIZE(20, 30)";
  EXPECT_EQ(ReadBytes(dir + "part.pbm"), want);
  EXPECT_EQ(ReadBytes(dir + "again.pbm"), want);

  // While it is chosen the area is outlined in the frame and shown alone in the preview.
  const auto area = Shot(run, "area.png");
  const int fx = kAreaFrame.x1, fy = kAreaFrame.y1;
  EXPECT_EQ(area.at(fx + 3, fy + 2 + 10), kLeftColor) << "the outline's left edge at X = 3";
  EXPECT_EQ(area.at(fx + 3 + 19, fy + 2 + 10), kLeftColor) << "and its right edge, 20 wide";
  EXPECT_EQ(area.at(fx + 1 + 40, fy + 1 + 40), PbmPixel(big, 40, 40)) << "the sprite in it";
  const int left = (65 - 20) / 2, top = (65 - 30) / 2;  // the preview box's corner
  EXPECT_EQ(area.at(left + 1, top + 1), PbmPixel(big, 2, 1));
  EXPECT_EQ(area.at(left + 20, top + 30), PbmPixel(big, 21, 30));
  EXPECT_EQ(area.at(left, 5), kLeftColor) << "a guide line";
}

TEST(KelvaneFiles, TheDraggedAreaStaysOnTheSpriteAndTheMouseIsFreeAfterTheDrag) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  const auto big = PatternPbm(16, 64);
  WriteFile(dir + "BIG.PBM", big);
  // A drag puts the area's corner under the mouse: to (30, 100), X 29 and Y 27. The second
  // drag goes far past the sprite's corner, where the confined mouse stops the 32 x 32 area.
  const int fx = kAreaFrame.x1, fy = kAreaFrame.y1;
  const std::string first = "drag left 20 90 30 100\n" + Move(267, 150) + "shot freed.png\n";
  const std::string second = "drag left 20 90 200 230\n";
  const auto run = RunKelvaneIn(p, dir,
                                LoadRow("left", 2) + SaveAs("left", "MOVED.PBM", first) +
                                    SaveAs("left", "CORNER.PBM", second) + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  auto area = [&](int x0, int y0) {
    std::vector<uint8_t> pixels;
    for (int y = y0; y < y0 + 32; ++y)
      for (int x = x0; x < x0 + 32; ++x) pixels.push_back(PbmPixel(big, x, y));
    return Pbm(8, 32, pixels);
  };
  EXPECT_EQ(ReadBytes(dir + "moved.pbm"), area(30 - fx - 1, 100 - fy - 1));
  EXPECT_EQ(ReadBytes(dir + "corner.pbm"), area(32, 32)) << "X - 1 + W stays within 64";
  // The arrow again, away from the frame: its first two rows are one pixel and two.
  const auto freed = Shot(run, "freed.png");
  EXPECT_EQ(freed.at(267, 150), kCursor);
  EXPECT_EQ(freed.at(268, 151), kCursor);
  EXPECT_NE(freed.at(268, 150), kCursor);
}

// The status line's text of a shot: its text pixels, as a picture of what it says.
std::vector<int> StatusText(const e2e::Image& s) {
  std::vector<int> out;
  for (int y = kStatusLine.y1; y <= kStatusLine.y2; ++y)
    for (int x = kStatusLine.x1; x <= kStatusLine.x2; ++x) out.push_back(s.at(x, y) == kText);
  return out;
}

TEST(KelvaneFiles, ARefusedFileLeavesTheSlotAndItsNameWithTheFailureMessage) {
  auto with_size = [](std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size, 7);
    return bytes;
  };
  const auto good = PatternPbm(2, 8);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool loads;
  } cases[] = {
      {"shorter than its header", with_size(PatternPbm(2, 2), 10), false},
      {"over 4098 bytes", with_size(PatternPbm(16, 64, 20), 4099), false},
      {"0 x 0", {0, 0}, false},
      {"an empty file", {}, false},
      {"17 columns", with_size({17, 1}, 2 + 68), false},
      {"65 rows", with_size({1, 65}, 2 + 260), false},
      {"longer than its header", with_size(PatternPbm(1, 2, 30), 100), true},
  };
  const ProgramDir p = Standard();
  std::vector<int> message;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = MakeWorkDir();
    WriteFile(dir + "GOOD.PBM", good);
    WriteFile(dir + "OTHER.PBM", c.file);
    // GOOD.PBM is row 2, OTHER.PBM row 3. After the failure the program waits for a key: a
    // click meanwhile opens nothing.
    const auto run = RunKelvaneIn(
        p, dir,
        LoadRow("left", 2) + Click("left", kLoad) + "shot proposed.png\n" +
            Click("left", kFileCancel) + LoadRow("left", 3) + "shot result.png\n" +
            Click("left", kLoad) + Park() + "shot waiting.png\nkey Space\n" + Click("left", kLoad) +
            "shot again.png\n" + Click("left", kFileCancel) + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto result = Shot(run, "result.png"), waiting = Shot(run, "waiting.png");
    const auto proposed = Shot(run, "proposed.png"), again = Shot(run, "again.png");
    if (c.loads) {
      EXPECT_EQ(ViewPixel(result, 0, 3, 1), PbmPixel(c.file, 3, 1));
      EXPECT_EQ(result.at(kViews[0].x1 + 5, kViews[0].y1 + 3), kLeftColor) << "a 4 x 2 frame";
      EXPECT_FALSE(SameRegion(proposed, again, {72, 93, 176, 103})) << "its name is proposed";
      continue;
    }
    int differ = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) differ += ViewPixel(result, 0, x, y) != PbmPixel(good, x, y);
    EXPECT_EQ(differ, 0) << "the slot keeps its sprite";
    EXPECT_TRUE(SameRegion(proposed, again, {72, 93, 176, 103})) << "and its name";
    const auto text = StatusText(result);
    EXPECT_GT(std::count(text.begin(), text.end(), 1), 40) << "a message on the status line";
    if (message.empty()) message = text;
    EXPECT_EQ(text, message) << "the same message for every refusal";
    EXPECT_TRUE(SameRegion(result, waiting, kFileDialog)) << "no dialog while it waits";
    EXPECT_FALSE(SameRegion(result, again, kFileDialog)) << "a key ends the wait";
  }
}

TEST(KelvaneFiles, AFailedSaveSaysSoAndLeavesTheOldFile) {
  const ProgramDir p = Standard();
  const std::vector<uint8_t> old = PatternPbm(1, 1, 50);
  // The target lies in T, beside the files of the run itself.
  struct Case {
    const char* what;
    const char* name;
    void (*prepare)(const std::string& t);
  } cases[] = {
      {"a read-only file", "T\\OLD.PBM",
       [](const std::string& t) { fs::permissions(t + "OLD.PBM", fs::perms::owner_read); }},
      {"a directory of that name", "T\\SUB",
       [](const std::string& t) { fs::create_directory(t + "SUB"); }},
      {"a read-only directory", "T\\OLD.PBM",
       [](const std::string& t) {
         fs::permissions(t, fs::perms::owner_read | fs::perms::owner_exec);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "a read-only directory" && ::geteuid() == 0) {
      // The superuser writes into any directory: this one is no failure for it.
      continue;
    }
    const std::string dir = MakeWorkDir(), t = dir + "T/";
    fs::create_directory(t);
    WriteFile(t + "OLD.PBM", old);
    c.prepare(t);
    const auto before = Files(t);
    const auto run = RunKelvaneIn(p, dir,
                                  Click("left", CellX(0, 1), CellY(1)) + SaveAs("left", c.name) +
                                      "shot failed.png\n" + "key Space\n" +
                                      Click("left", CellX(0, 2), CellY(1)) + Park() +
                                      "shot on.png\n" + "key F12\n");
    fs::permissions(t, fs::perms::owner_all);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(ReadBytes(t + "OLD.PBM"), old) << "the old file as it was";
    EXPECT_EQ(Files(t), before) << "and nothing left beside it";
    const auto failed = Shot(run, "failed.png"), on = Shot(run, "on.png");
    const auto text = StatusText(failed);
    EXPECT_GT(std::count(text.begin(), text.end(), 1), 40) << "a message on the status line";
    EXPECT_EQ(ViewPixel(on, 0, 2, 1), kLeftColor) << "after a key the editor goes on";
    EXPECT_EQ(ViewPixel(on, 0, 1, 1), kLeftColor) << "with the sprite as it was";
  }
}

}  // namespace
}  // namespace kelvane_test
