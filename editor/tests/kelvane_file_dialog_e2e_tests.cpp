// kelvane's file dialog end to end: what it lists, how the user moves through directories,
// drives and masks and through a long list, what it refuses, and F12.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

constexpr int kLeftColor = 8;

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

// A 4 x 1 sprite that names its file: pixels `id` % 200 + 1, `id` / 200 + 1, 7, 9.
std::vector<uint8_t> Marked(int id) {
  return Pbm(1, 1, {static_cast<uint8_t>(id % 200 + 1), static_cast<uint8_t>(id / 200 + 1), 7, 9});
}
// Which marked sprite view slot `slot` shows, or -1.
int MarkIn(const e2e::Image& s, int slot) {
  if (ViewPixel(s, slot, 2, 0) != 7 || ViewPixel(s, slot, 3, 0) != 9) return -1;
  return (ViewPixel(s, slot, 1, 0) - 1) * 200 + ViewPixel(s, slot, 0, 0) - 1;
}

// Whether two shots list the same: the rows' insides (their outlines show the mouse).
bool SameList(const e2e::Image& a, const e2e::Image& b) {
  for (int k = 0; k < 10; ++k)
    if (!SameRegion(a, b, FileRowText(k))) return false;
  return true;
}

bool Asks(const e2e::Image& s) {
  // The question's "Yes" button: its raised top edge.
  return CountColor(s, {115, 132, 143, 132}, kLight) > 20;
}

TEST(KelvaneFileDialog, DirectoriesComeFirstAndAreEnteredAndLeftWithAClick) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  fs::create_directory(dir + "SUB");
  fs::create_directory(dir + "ALPHA");
  WriteFile(dir + "SUB/INNER.PBM", Marked(1));
  WriteFile(dir + "B.PBM", Marked(2));
  WriteFile(dir + "A.PBM", Marked(3));
  WriteFile(dir + "NOTE.TXT", Marked(4));
  // ..\ .\ ALPHA\ SUB\ A.PBM B.PBM; in SUB: ..\ .\ INNER.PBM. The second Load starts where
  // the first one left the current directory.
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + "shot list.png\n" + Click("left", FileRow(1)) + Move(kFileNowhere) +
          "shot dot.png\n" + Click("left", FileRow(3)) + "shot sub.png\n" + ChooseRow(2) + Park() +
          "shot inner.png\n" + Click("right", kLoad) + Click("left", FileRow(0)) + ChooseRow(4) +
          Park() + "shot back.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto list = Shot(run, "list.png"), sub = Shot(run, "sub.png");
  for (int k = 0; k < 10; ++k) EXPECT_EQ(RowHasText(list, k), k < 6) << "row " << k;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(RowHasText(sub, k), k < 3) << "in SUB, row " << k;
  EXPECT_TRUE(SameList(list, Shot(run, "dot.png"))) << ".\\ stays";
  EXPECT_EQ(MarkIn(Shot(run, "inner.png"), 0), 1) << "SUB\\INNER.PBM in the left slot";
  const auto back = Shot(run, "back.png");
  EXPECT_EQ(MarkIn(back, 1), 3) << "..\\ led back: A.PBM in the right slot";
  EXPECT_EQ(MarkIn(back, 0), 1);
}

TEST(KelvaneFileDialog, ATypedDriveOrMaskChangesTheList) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir(), d = MakeWorkDir();
  WriteFile(dir + "C.PBM", Marked(10));
  WriteFile(d + "D1.PBM", Marked(11));
  WriteFile(d + "D2.PBM", Marked(12));
  WriteFile(d + "Z.XYZ", Marked(13));
  e2e::Options o;
  o.env = {{"PC_DRIVES", "D=" + d}};
  // D:'s root lists no ..\ nor .\. OK with a drive in the box changes the drive and asks
  // nothing; a drive that is not there is refused with a message at the top left.
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + ReplaceBoxText("D:") + "key Enter\n" + "shot d.png\n" + ChooseRow(1) +
          Park() + "shot d2.png\n" + Click("left", kLoad) + ReplaceBoxText("*.XYZ") +
          "key Enter\nshot mask.png\n" + ChooseRow(0) + Park() + "shot z.png\n" +
          Click("right", kLoad) + ReplaceBoxText("C:") + Click("left", kFileOk) +
          Move(kFileNowhere) + "shot c.png\n" + ReplaceBoxText("Q:") + "key Enter\n" +
          Move(kFileNowhere) + "shot q.png\n" + ChooseRow(2) + Park() + "shot back.png\nkey F12\n",
      o);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto on_d = Shot(run, "d.png"), mask = Shot(run, "mask.png");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RowHasText(on_d, k), k < 2) << "on D:, row " << k;
  EXPECT_EQ(MarkIn(Shot(run, "d2.png"), 0), 12) << "D:\\D2.PBM";
  for (int k = 0; k < 3; ++k) EXPECT_EQ(RowHasText(mask, k), k < 1) << "*.XYZ, row " << k;
  EXPECT_EQ(MarkIn(Shot(run, "z.png"), 0), 13) << "D:\\Z.XYZ";
  const auto on_c = Shot(run, "c.png"), q = Shot(run, "q.png");
  EXPECT_FALSE(Asks(on_c)) << "a drive is no name to confirm";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RowHasText(on_c, k), k < 3) << "on C:, row " << k;
  EXPECT_GT(CountColor(q, kTopMessage, kText), 20) << "Q: is not there";
  EXPECT_TRUE(SameList(on_c, q)) << "and the list stays";
  EXPECT_EQ(MarkIn(Shot(run, "back.png"), 1), 10) << "C.PBM, back on C:";
}

TEST(KelvaneFileDialog, ADirectoryOf600FilesScrollsToTheLastEntryOfItsList) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  for (int i = 0; i < 600; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.PBM", i);
    WriteFile(dir + name, Marked(i));
  }
  // The list stops at 512 entries: ..\, .\ and F000 to F509. Dragged to the bottom of its
  // track, the thumb shows the last ten; "v" goes no further. A right click on an arrow steps
  // once: four down and one up show entries 3 to 12 (F001 first).
  const Rect bar = kFileScrollBar;
  const std::string drag = "drag left " + std::to_string(bar.x1 + 4) + " " +
                           std::to_string(bar.y1 + 2) + " " + std::to_string(bar.x1 + 4) + " " +
                           std::to_string(bar.y2 - 1) + "\n";
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + drag + Click("right", kFileDown) + "shot end.png\n" + ChooseRow(9) +
          Park() + "shot last.png\n" + Click("right", kLoad) + Click("right", kFileDown) +
          Click("right", kFileDown) + Click("right", kFileDown) + Click("right", kFileDown) +
          Click("right", kFileUp) + ChooseRow(0) + Park() + "shot third.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(MarkIn(Shot(run, "last.png"), 0), 509);
  const auto end = Shot(run, "end.png");
  // The thumb: 72 x 10 / 512 = 1 row high, at 120 + 502 x 72 / 512 = 190.
  EXPECT_EQ(end.at(184, 190), kOutline) << "the thumb at the bottom";
  EXPECT_EQ(end.at(184, 191), kOutline);
  EXPECT_EQ(CountColor(end, {181, 120, 188, 189}, kOutline), 0) << "and nowhere above";
  EXPECT_EQ(MarkIn(Shot(run, "third.png"), 1), 1) << "entry 3 on the first row";
}

TEST(KelvaneFileDialog, TheNameOfAFileTypedWithEnterShowsTheListFromItsTop) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  for (int i = 0; i < 15; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.PBM", i);
    WriteFile(dir + name, Marked(20 + i));
  }
  // The name of a file that is there becomes the mask without a rescan; the rows show the top
  // of the list again, which is what a click on them picks.
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + Move(kFileNowhere) + "shot top.png\n" + Click("right", kFileDown) +
          Click("right", kFileDown) + Move(kFileNowhere) + "shot scrolled.png\n" +
          ReplaceBoxText("F05.PBM") + "key Enter\n" + Move(kFileNowhere) + "shot named.png\n" +
          ChooseRow(3) + Park() + "shot loaded.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto top = Shot(run, "top.png");
  EXPECT_FALSE(SameList(top, Shot(run, "scrolled.png")));
  EXPECT_TRUE(SameList(top, Shot(run, "named.png")));
  EXPECT_EQ(MarkIn(Shot(run, "loaded.png"), 0), 21) << "row 3: F01.PBM";
}

TEST(KelvaneFileDialog, NamesTooLongAndAnEmptyBoxAreRefusedAndTheDialogStays) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  WriteFile(dir + "A.PBM", Marked(5));
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + ReplaceBoxText("ABCDEFGHIJKLMNO") + Click("left", kFileOk) +
          "shot long.png\n" + ReplaceBoxText("*.ABCDEFGHIJKLMNOPQRST") + "key Enter\n" +
          Move(kFileNowhere) + "shot mask.png\n" + ReplaceBoxText("") + Click("left", kFileOk) +
          Move(kFileNowhere) + "shot empty.png\n" + ReplaceBoxText("ABCDEFGHIJ.PBM") +
          Click("left", kFileOk) + "shot fits.png\nkey n\n" + Click("left", kFileCancel) + Park() +
          "shot after.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto long_name = Shot(run, "long.png"), mask = Shot(run, "mask.png");
  EXPECT_GT(CountColor(long_name, kTopMessage, kText), 20) << "15 characters: a message";
  EXPECT_FALSE(Asks(long_name)) << "no question";
  EXPECT_GT(CountColor(mask, kTopMessage, kText), 20) << "a mask of 22 characters";
  EXPECT_TRUE(RowHasText(mask, 2)) << "the list stays";
  const auto empty = Shot(run, "empty.png");
  EXPECT_FALSE(Asks(empty)) << "an empty box: OK does nothing";
  EXPECT_TRUE(SameList(empty, mask));
  EXPECT_TRUE(Asks(Shot(run, "fits.png"))) << "14 characters are asked about";
  const auto after = Shot(run, "after.png");
  // The messages stay over the view box's top rows until it is drawn again.
  EXPECT_EQ(ViewPixel(after, 0, 10, 20), 0) << "nothing was loaded";
  EXPECT_EQ(ViewPixel(after, 0, 32, 20), kLeftColor) << "the empty slot's 32 x 32 frame";
  EXPECT_FALSE(SameRegion(after, long_name, kFileDialog)) << "the dialog is closed";
}

TEST(KelvaneFileDialog, F12LeavesTheMainScreenAsItWas) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  WriteFile(dir + "BIG.PBM", PatternPbm(16, 64));
  // The dialogs overlap the 64 x 64 sprite's view box: what they leave there, the next stroke
  // would take into the sprite, and a new look at the slot would show.
  const std::string stroke = Click("left", kGrids[0].x1 + 1, kGrids[0].y1 + 1);  // 2-pixel cells
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + ChooseRow(2) + Park() + "shot before.png\n" + Click("left", kLoad) +
          "key F12\n" + Park() + "shot file.png\n" + Click("left", kSave) + Click("left", kFileOk) +
          "key y\n" + "key F12\n" + Park() + "shot area.png\n" + stroke + Click("left", 30, 68) +
          Park() + "shot stroke.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.trace.back(), "exit 0") << "F12 on the main screen still ends the program";
  const auto before = Shot(run, "before.png");
  EXPECT_TRUE(SameRegion(before, Shot(run, "file.png"), {0, 0, 319, 239})) << "file dialog";
  EXPECT_TRUE(SameRegion(before, Shot(run, "area.png"), {0, 0, 319, 239})) << "area selection";
  const auto stroked = Shot(run, "stroke.png");
  int differ = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      differ += x + y > 0 && ViewPixel(stroked, 0, x, y) != PbmPixel(PatternPbm(16, 64), x, y);
  EXPECT_EQ(differ, 0) << "the sprite took in nothing but the stroke";
  EXPECT_EQ(ViewPixel(stroked, 0, 0, 0), kLeftColor);
}

}  // namespace
}  // namespace kelvane_test
