// kelvane's library panel end to end: thumbnails of what is put into the library, the library
// file's exact bytes, loading it back and getting its sprites, inserting, deleting and
// scrolling with the highlight after each step, records the panel cannot show, and L/S in a
// subdirectory, at a drive's root, after a dialog that never answered and before the library
// has a file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/sprites/testing/sprite_bytes.h"
#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;
using sprite_bytes::AsBytes;
using sprite_bytes::AsString;

constexpr int kHighlight = 8;  // DefColors[7] of the test ini: the current thumbnail's outline

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

// A sprite of one colour.
std::vector<uint8_t> Solid(int columns, int rows, uint8_t colour) {
  return Pbm(columns, rows, std::vector<uint8_t>(static_cast<size_t>(4 * columns * rows), colour));
}

std::string LoadLibRow(int row) {
  return Click("left", kLibLoadSave) + ChooseRow(row) + Park();
}
std::string ClickThumb(int k) {
  return Click("left", ThumbMiddle(k)) + Park();
}
std::string Press(const char* button, Point p) {
  return Click(button, p) + Park();
}

// The 16 x 16 pixels inside thumbnail k.
std::vector<int> ThumbPixels(const e2e::Image& s, int k) {
  std::vector<int> out;
  for (int y = 1; y <= 16; ++y)
    for (int x = 1; x <= 16; ++x) out.push_back(s.at(kThumbnails[k].x1 + x, kThumbnails[k].y1 + y));
  return out;
}
// What a thumbnail of `pbm` shows: destination (i, j) is the source pixel (i w / 16, j h / 16).
std::vector<int> Scaled(const std::vector<uint8_t>& pbm) {
  const int w = 4 * pbm[0], h = pbm[1];
  std::vector<int> out;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) out.push_back(PbmPixel(pbm, i * w / 16, j * h / 16));
  return out;
}
// The thumbnail whose whole outline is in the highlight colour, or -1 (or -2 for several).
int Highlighted(const e2e::Image& s) {
  int found = -1;
  for (int k = 0; k < 9; ++k) {
    const Rect t = kThumbnails[k];
    bool all = true;
    for (int x = t.x1; x <= t.x2; ++x)
      all = all && s.at(x, t.y1) == kHighlight && s.at(x, t.y2) == kHighlight;
    for (int y = t.y1; y <= t.y2; ++y)
      all = all && s.at(t.x1, y) == kHighlight && s.at(t.x2, y) == kHighlight;
    if (all) found = found == -1 ? k : -2;
  }
  return found;
}
// The nine thumbnails as one colour each (their inside when it is one colour, else -1).
std::vector<int> ThumbColours(const e2e::Image& s) {
  std::vector<int> out;
  for (int k = 0; k < 9; ++k) {
    const std::vector<int> px = ThumbPixels(s, k);
    out.push_back(std::all_of(px.begin(), px.end(), [&](int v) { return v == px[0]; }) ? px[0]
                                                                                       : -1);
  }
  return out;
}
// A panel written as letters: a sprite's colour, '_' a node without a sprite (colour 0), and
// the background past the library's end.
std::vector<int> Panel(const std::string& letters, int (*colour)(char)) {
  std::vector<int> out;
  for (int k = 0; k < 9; ++k) {
    const char c = k < static_cast<int>(letters.size()) ? letters[static_cast<size_t>(k)] : ' ';
    out.push_back(c == ' ' ? kBackground : c == '_' ? 0 : colour(c));
  }
  return out;
}
int Abc(char c) {
  return 50 + 10 * (c - 'A');
}

// Everything of the screen but the library panel.
bool SameOutsidePanel(const e2e::Image& a, const e2e::Image& b) {
  return SameRegion(a, b, {0, 0, 266, 239}) && SameRegion(a, b, {267, 92, 319, 239});
}

TEST(KelvaneLibrary, PutShowsTheThumbnailAndSaveWritesTheRecordsByteForByte) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  const auto big = PatternPbm(16, 64);
  WriteFile(dir + "BIG.PBM", big);
  // The right slot gets two pixels in the left colour, both where the 2:1 thumbnail looks.
  const std::string paint =
      Click("left", CellX(1, 4), CellY(6)) + Click("left", CellX(1, 10), CellY(20)) + Park();
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", kLoad) + ChooseRow(2) + Park() + Press("left", kLibPut) + "shot big.png\n" +
          Press("right", kLibInsert) + "shot inserted.png\n" + ClickThumb(1) + paint +
          Press("right", kLibPut) + "shot painted.png\n" + SaveLibAs("TWO.SLB") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  const auto shown = Shot(run, "big.png");
  EXPECT_EQ(ThumbPixels(shown, 0), Scaled(big)) << "the 64 x 64 sprite at 16 x 16";
  EXPECT_EQ(Highlighted(shown), 0);
  const auto inserted = Shot(run, "inserted.png");
  EXPECT_EQ(ThumbColours(inserted)[1], 0) << "the sprite inserted after it holds none yet";
  EXPECT_EQ(ThumbColours(inserted)[2], kBackground);
  EXPECT_EQ(Highlighted(inserted), 0) << "an insert after leaves the current sprite";

  std::vector<uint8_t> pixels(32 * 32, 0);
  pixels[6 * 32 + 4] = pixels[20 * 32 + 10] = kLeftStrip;
  const auto dot = Pbm(8, 32, pixels);
  const auto painted = Shot(run, "painted.png");
  EXPECT_EQ(ThumbPixels(painted, 1), Scaled(dot));
  EXPECT_EQ(ThumbPixels(painted, 0), Scaled(big));
  EXPECT_EQ(Highlighted(painted), 1);

  // Signature, count, then each record: signature, Size, 14-byte name, the bitmap.
  const std::string want = sprite_bytes::Lib(2) + sprite_bytes::Record("BIG.PBM", AsString(big)) +
                           sprite_bytes::Record("", AsString(dot));
  EXPECT_EQ(AsString(ReadBytes(dir + "two.slb")), want);
}

TEST(KelvaneLibrary, ALoadedLibraryGivesItsSpritesToEitherSlotAndSavesBackTheSame) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  const auto big = PatternPbm(16, 64), small = PatternPbm(2, 5, 30);
  const std::string lib = sprite_bytes::Lib(2) + sprite_bytes::Record("BIG.PBM", AsString(big)) +
                          sprite_bytes::Record("abcdefghijklmn", AsString(small));
  WriteFile(dir + "TWO.SLB", AsBytes(lib));
  // Get right takes sprite 0 into the right slot; its Save then proposes the sprite's name.
  const std::string save_right_as_proposed =
      Click("right", kSave) + Click("left", kFileOk) + "key y\n" + Click("left", kAreaOk) + Park();
  const auto run = RunKelvaneIn(p, dir,
                                LoadLibRow(2) + "shot loaded.png\n" + Press("right", kLibGet) +
                                    "shot got0.png\n" + ClickThumb(1) + Press("left", kLibGet) +
                                    "shot got1.png\n" + save_right_as_proposed +
                                    SaveLibAs("COPY.SLB") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");

  const auto loaded = Shot(run, "loaded.png");
  EXPECT_EQ(ThumbPixels(loaded, 0), Scaled(big));
  EXPECT_EQ(ThumbPixels(loaded, 1), Scaled(small));
  EXPECT_EQ(Highlighted(loaded), 0) << "the first sprite is the current one after a load";

  auto slot_shows = [](const e2e::Image& s, int slot, const std::vector<uint8_t>& pbm) {
    int differ = 0;
    for (int y = 0; y < pbm[1]; ++y)
      for (int x = 0; x < 4 * pbm[0]; ++x)
        differ += ViewPixel(s, slot, x, y) != PbmPixel(pbm, x, y);
    return differ;
  };
  const auto got0 = Shot(run, "got0.png");
  EXPECT_EQ(slot_shows(got0, 1, big), 0) << "Get with the right button: the right slot";
  EXPECT_EQ(got0.at(kGrids[1].x1 + 1 + 2 * 10, kGrids[1].y1 + 1 + 2 * 10), PbmPixel(big, 10, 10))
      << "and its grid, two pixels a cell";
  const auto got1 = Shot(run, "got1.png");
  EXPECT_EQ(slot_shows(got1, 0, small), 0) << "Get with the left button: the left slot";
  EXPECT_EQ(got1.at(kViews[0].x1 + 1 + 8, 3), kLeftStrip) << "the frame of the 8 x 5 sprite";
  EXPECT_TRUE(fs::exists(dir + "big.pbm")) << "the slot took the sprite's name";

  EXPECT_EQ(AsString(ReadBytes(dir + "copy.slb")), lib) << "the library survives its round trip";
}

TEST(KelvaneLibrary, InsAndDelAtTheHeadMiddleAndTailMoveTheHighlight) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  WriteFile(dir + "ABC.SLB",
            SlbFile({{"A", Solid(1, 4, 50)}, {"B", Solid(1, 4, 60)}, {"C", Solid(1, 4, 70)}}));
  struct Step {
    std::string script;
    const char* panel;  // after it
    int highlight;
  };
  const Step steps[] = {
      {LoadLibRow(2), "ABC", 0},
      {Press("left", kLibInsert), "_ABC", 0},                     // before the head
      {ClickThumb(2) + Press("right", kLibInsert), "_AB_C", 2},   // after the middle
      {ClickThumb(4) + Press("right", kLibInsert), "_AB_C_", 4},  // after the tail
      {ClickThumb(5) + Press("left", kLibDelete), "_AB_C", 4},    // the tail: the new last
      {ClickThumb(3) + Press("left", kLibDelete), "_ABC", 3},     // the middle: what followed
      {ClickThumb(0) + Press("left", kLibDelete), "ABC", 0},      // the head
      {Press("right", kLibDelete) + "key n\n", "ABC", 0},         // "Delete all Sprites?" no
      {Press("right", kLibDelete) + "key y\n", "", 0},            // yes
  };
  std::string script;
  for (size_t i = 0; i < std::size(steps); ++i)
    script += steps[i].script + "shot step" + std::to_string(i) + ".png\n";
  const auto run = RunKelvaneIn(p, dir, script + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i) + ": " + steps[i].panel);
    const auto s = Shot(run, "step" + std::to_string(i) + ".png");
    EXPECT_EQ(ThumbColours(s), Panel(steps[i].panel, Abc));
    EXPECT_EQ(Highlighted(s), steps[i].highlight);
  }
}

TEST(KelvaneLibrary, ScrollsOverThirtySpritesAndBackToTheFirst) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  std::vector<Record> thirty;
  for (int i = 0; i < 30; ++i)
    thirty.push_back({"S" + std::to_string(i), Solid(1, 4, static_cast<uint8_t>(100 + i))});
  WriteFile(dir + "MANY.SLB", SlbFile(thirty));
  auto times = [](const std::string& steps, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += steps;
    return out;
  };
  // Sprites from `first` on, `n` of them; the background after them.
  auto from = [](int first, int n) {
    std::vector<int> out;
    for (int k = 0; k < 9; ++k) out.push_back(k < n ? 100 + first + k : kBackground);
    return out;
  };
  // Right clicks: a left click also steps on its press when a tick has passed since the last.
  const std::string forward = Press("right", kScrollForward), back = Press("right", kScrollBack);
  // Held for 12 ticks: the length of the press is the point, the arrow steps once a tick.
  const std::string hold = Move(kScrollForward) + "down left\nwait 12\nup left\n" + Park();
  const auto run =
      RunKelvaneIn(p, dir,
                   LoadLibRow(2) + "shot top0.png\n" + forward + "shot top3.png\n" +
                       times(forward, 7) + "shot end.png\n" + ClickThumb(8) +
                       times(Press("left", kLibDelete), 9) + "shot deleted.png\n" + times(back, 7) +
                       "shot back.png\n" + hold + "shot held.png\n" + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  const auto top0 = Shot(run, "top0.png");
  EXPECT_EQ(ThumbColours(top0), from(0, 9));
  EXPECT_EQ(Highlighted(top0), 0);
  const auto top3 = Shot(run, "top3.png");
  EXPECT_EQ(ThumbColours(top3), from(3, 9)) << "one column of three";
  EXPECT_EQ(Highlighted(top3), 0) << "the current sprite moves into view";
  const auto end = Shot(run, "end.png");
  EXPECT_EQ(ThumbColours(end), from(21, 9)) << "no further than the last nine";
  // Deleting the last sprite nine times leaves 21; the current one (20) is before the panel's
  // top: the panel moves to it before it draws, so the highlight shows on sprite 20.
  const auto deleted = Shot(run, "deleted.png");
  EXPECT_EQ(ThumbColours(deleted), from(20, 1));
  EXPECT_EQ(Highlighted(deleted), 0);
  // From 20 the back arrow goes 17, 14, ... 2 and then to 0: no sprite stays out of reach.
  // On the way the current sprite follows the panel's first one when it falls out of view.
  const auto backed = Shot(run, "back.png");
  EXPECT_EQ(ThumbColours(backed), from(0, 9));
  EXPECT_EQ(Highlighted(backed), 2);
  // The arrow held down steps once a tick, up to the last nine of the 21.
  const auto held = Shot(run, "held.png");
  EXPECT_EQ(ThumbColours(held), from(12, 9));
  EXPECT_EQ(Highlighted(held), 0);
}

TEST(KelvaneLibrary, RecordsThePanelCannotShowAreSaidAndNothingIsDrawnOutOfPlace) {
  const ProgramDir p = Standard();
  const auto a = Solid(2, 8, 50), c = Solid(2, 8, 70);
  const auto wide = Solid(17, 10, 60);  // 68 x 10: more than a view slot holds
  const std::string large = AsString(SlbFile({{"A", a}, {"WIDE", wide}, {"C", c}}));
  std::string cut = AsString(SlbFile({{"A", a}, {"B", Solid(2, 8, 60)}}));
  cut.resize(cut.size() - 30);

  {  // A record larger than 64 x 64: no thumbnail, a message for Get, and no frame of it.
    const std::string dir = MakeWorkDir();
    WriteFile(dir + "LARGE.SLB", AsBytes(large));
    const auto run = RunKelvaneIn(
        p, dir,
        "shot before.png\n" + LoadLibRow(2) + "shot loaded.png\n" + ClickThumb(1) +
            Press("left", kLibGet) + "shot refused.png\nkey x\n" + Park() + "shot after.png\n" +
            Press("left", kAnimate) + "shot f0.png\nwait 1\nshot f1.png\nwait 1\nshot f2.png\n" +
            "key Esc\n" + SaveLibAs("BACK.SLB") + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto before = Shot(run, "before.png"), loaded = Shot(run, "loaded.png");
    EXPECT_EQ(ThumbColours(loaded),
              (std::vector<int>{50, 0, 70, kBackground, kBackground, kBackground, kBackground,
                                kBackground, kBackground}));
    EXPECT_TRUE(SameOutsidePanel(before, loaded)) << "nothing drawn beside the panel";
    const auto refused = Shot(run, "refused.png");
    EXPECT_GT(CountColor(refused, kStatusLine, kText), 40) << "Get says why it takes nothing";
    EXPECT_TRUE(SameRegion(before, refused, kViews[0])) << "and the left slot stays empty";
    const auto after = Shot(run, "after.png");
    EXPECT_TRUE(SameRegion(before, after, {0, 0, 266, kStatusLine.y1 - 1}));
    for (const char* f : {"f0.png", "f1.png", "f2.png"}) {
      const auto frame = Shot(run, f);
      EXPECT_EQ(CountColor(frame, kViews[1], 60), 0) << f << ": the wide one is not played";
      EXPECT_TRUE(SameRegion(before, frame, kViews[0])) << f;
      EXPECT_TRUE(SameRegion(before, frame, kViews[2])) << f;
    }
    EXPECT_EQ(AsString(ReadBytes(dir + "back.slb")), large) << "but it is kept and saved";
  }
  {  // A record cut short: the reader says so and takes the records before it.
    const std::string dir = MakeWorkDir();
    WriteFile(dir + "CUT.SLB", AsBytes(cut));
    const auto run =
        RunKelvaneIn(p, dir, "shot before.png\n" + LoadLibRow(2) + "shot loaded.png\nkey F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "Bad sprite record.\n");
    const auto before = Shot(run, "before.png"), loaded = Shot(run, "loaded.png");
    EXPECT_EQ(ThumbColours(loaded), Panel("A", Abc));
    EXPECT_TRUE(SameOutsidePanel(before, loaded));
  }
}

// Paints one pixel into the left slot and saves it as NAME.PBM: where the file lands is the
// current directory.
std::string SavePixelAs(const std::string& name) {
  return Click("left", CellX(0, 1), CellY(1)) + SaveAs("left", name);
}

TEST(KelvaneLibrary, LoadsAndSavesInASubdirectoryAndAtADrivesRoot) {
  const ProgramDir p = Standard();
  const auto a = Solid(1, 4, 50), b = Solid(1, 4, 60);
  const std::string ab = AsString(SlbFile({{"A", a}, {"B", b}}));
  {  // The library is read in SUB; the save opens there with its name and writes it back; the
     // directory the user started from is current again after each.
    const std::string dir = MakeWorkDir();
    fs::create_directory(dir + "SUB");
    WriteFile(dir + "SUB/LIB.SLB", AsBytes(ab));
    const std::string save_as_proposed =
        Click("right", kLibLoadSave) + Click("left", kFileOk) + "key y\n" + Park();
    const auto run = RunKelvaneIn(p, dir,
                                  Click("left", kLibLoadSave) + Click("left", FileRow(2)) +
                                      ChooseRow(2) + Park() + Press("left", kLibDelete) +
                                      save_as_proposed + SavePixelAs("HERE.PBM") + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(AsString(ReadBytes(dir + "SUB/LIB.SLB")), AsString(SlbFile({{"B", b}})));
    EXPECT_TRUE(fs::exists(dir + "here.pbm"));
    EXPECT_FALSE(fs::exists(dir + "lib.slb"));
  }
  {  // Drive D: is a directory of its own; the library goes to its root, D:\LIB.SLB, and the
     // next save opens there again.
    const std::string dir = MakeWorkDir(), root = MakeWorkDir();
    WriteFile(dir + "AB.SLB", AsBytes(ab));
    e2e::Options options;
    options.env["PC_DRIVES"] = "D=" + root;
    const std::string to_d =
        SaveLibAs("LIB.SLB", ReplaceBoxText("D:") + "key Enter\n" + Move(kFileNowhere));
    const std::string again =
        Click("right", kLibLoadSave) + Click("left", kFileOk) + "key y\n" + Park();
    const auto run = RunKelvaneIn(
        p, dir,
        LoadLibRow(2) + to_d + "shot saved.png\n" + Press("left", kLibInsert) + again + "key F12\n",
        options);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    // The insert made three nodes, one without a sprite: the count word says 3.
    EXPECT_EQ(AsString(ReadBytes(root + "lib.slb")), sprite_bytes::Lib(3) +
                                                         sprite_bytes::Record("A", AsString(a)) +
                                                         sprite_bytes::Record("B", AsString(b)));
    EXPECT_FALSE(fs::exists(dir + "lib.slb"));
  }
}

TEST(KelvaneLibrary, ADialogThatNeverAnsweredLeavesTheUserWhereTheyWentNext) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  fs::create_directory(dir + "OTHER");
  fs::create_directory(dir + "SUB");
  WriteFile(dir + "OTHER/O.SLB", SlbFile({{"O", Solid(1, 4, 60)}}));
  // Six times L/S and F12: no request stays behind on the directory stack. Then L/S into SUB
  // and F12; the sprite dialog goes from there by ..\ to OTHER and is cancelled. The next L/S
  // opens in OTHER, where the user is, and its answer comes back there: the pixel saved after
  // it lands in OTHER.
  std::string unanswered;
  for (int i = 0; i < 6; ++i) unanswered += Click("left", kLibLoadSave) + "key F12\n" + Park();
  const std::string into_sub = Click("left", kLibLoadSave) + Click("left", FileRow(3)) +
                               "key F12\n" + Park();  // ..\ .\ OTHER\ SUB\ in dir
  const std::string to_other = Click("left", kLoad) + Click("left", FileRow(0)) +
                               Click("left", FileRow(2)) + Click("left", kFileCancel) + Park();
  const auto run = RunKelvaneIn(p, dir,
                                unanswered + into_sub + to_other + LoadLibRow(2) +
                                    "shot loaded.png\n" + SavePixelAs("HERE.PBM") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(ThumbColours(Shot(run, "loaded.png"))[0], 60) << "O.SLB was found in OTHER";
  EXPECT_TRUE(fs::exists(dir + "OTHER/here.pbm")) << "and OTHER is current after it";
  EXPECT_FALSE(fs::exists(dir + "here.pbm"));
  EXPECT_FALSE(fs::exists(dir + "SUB/here.pbm"));
}

TEST(KelvaneLibrary, ASaveWithoutALibraryFileNeverWritesOverTheSpriteSavedLast) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  // The pixel saved as HERO.PBM and put into the library; L/S save, OK and yes with what the
  // dialog proposes: the mask, which names no file, so the save fails and says so.
  const auto run =
      RunKelvaneIn(p, dir,
                   SavePixelAs("HERO.PBM") + Press("left", kLibPut) + Click("right", kLibLoadSave) +
                       "shot proposed.png\n" + Click("left", kFileOk) + "key y\n" + Park() +
                       "shot failed.png\nkey Space\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto hero = ReadBytes(dir + "hero.pbm");
  EXPECT_EQ(hero.size(), 2u + 32u * 32u) << "the sprite as it was saved";
  EXPECT_EQ(PbmPixel(hero, 1, 1), kLeftStrip);
  EXPECT_EQ(Files(dir), std::vector<std::string>{"hero.pbm"}) << "no library written anywhere";
  EXPECT_FALSE(SameRegion(Shot(run, "proposed.png"), Shot(run, "failed.png"), kStatusLine))
      << "Save library failed.";
}

}  // namespace
}  // namespace kelvane_test
