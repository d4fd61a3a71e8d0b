// kelvane's palette editor end to end: opened from the palette button, the steps, links and
// sliders of the three components, Put and Swap with a pick in the colour selector, raw palette
// files of every size saved and loaded, the name a save proposes, and the drawing colours and
// palette after it closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

constexpr int kLeftColor = 8;  // DefColors[7]: the first left colour, the entry edited first
constexpr int kBar[3] = {10, 30, 31};  // DefColors[9..11]: the red, green and blue bars

// The editor's places besides its buttons and sliders: the dialog, and per component (0 red,
// 1 green, 2 blue) the link box, "-", "+" and value on its slider's row.
constexpr Rect kEditor = {132, 68, 263, 197};
constexpr Rect kPutButton = {144, 148, 188, 160}, kSwapButton = {144, 164, 188, 176};
constexpr Rect kIndexLabel = {145, 136, 163, 143}, kSwatch = {165, 136, 239, 143};
constexpr Point Minus(int c) {
  return {151, kPalRowY[c]};
}
constexpr Point Plus(int c) {
  return {232, kPalRowY[c]};
}
constexpr Point Link(int c) {
  return {139, kPalRowY[c]};
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A colour register as a shot shows it: its 8-bit palette entry back in 6 bits.
Rgb Register(const e2e::Image& s, int entry) {
  auto six = [&](int k) { return (s.rgb[static_cast<size_t>(3 * entry + k)] * 63 + 127) / 255; };
  return {six(0), six(1), six(2)};
}
// The test palette's entry, as the palette file on disk has it.
Rgb FileEntry(int entry) {
  const auto pal = TestPalette();
  return {pal[static_cast<size_t>(3 * entry)], pal[static_cast<size_t>(3 * entry + 1)],
          pal[static_cast<size_t>(3 * entry + 2)]};
}

// The bar of a slider: its length in pixels when it is one bar of its colour from the left
// followed by colour 0, else -1. A value v shows as v + 1 pixels.
int BarLength(const e2e::Image& s, int c) {
  int n = 0;
  while (n < 64 && s.at(160 + n, kPalRowY[c]) == kBar[c]) ++n;
  for (int x = 160 + n; x <= 223; ++x)
    if (s.at(x, kPalRowY[c]) != 0) return -1;
  return n;
}
bool Bars(const e2e::Image& s, Rgb v) {
  return BarLength(s, 0) == v.r + 1 && BarLength(s, 1) == v.g + 1 && BarLength(s, 2) == v.b + 1;
}

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

std::string Open(const char* button = "right") {
  return Click(button, kPaletteMiddle) + Park();
}
std::string Pick(int n, const char* button = "left") {
  return Click(button, InSelectorCell(n)) + Park();
}
std::string Shoot(const std::string& name) {
  return Park() + "shot " + name + "\n";
}
std::string Pencil(int col) {
  return Click("left", CellX(0, col), CellY(0));
}

TEST(KelvanePalette, OpensOnTheLeftColourAndOkPutsTheScreenBack) {
  const ProgramDir p = Standard();
  for (const char* button : {"right", "middle"}) {
    SCOPED_TRACE(button);
    const auto run = RunKelvane(p, Shoot("before.png") + Open(button) + Shoot("open.png") +
                                       Click("left", kPalOk) + Shoot("closed.png") + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto before = Shot(run, "before.png"), open = Shot(run, "open.png"),
               closed = Shot(run, "closed.png");
    EXPECT_TRUE(Bars(open, FileEntry(kLeftColor))) << "the left colour's red, green and blue";
    EXPECT_EQ(CountColor(open, kSwatch, kLeftColor), 75 * 8) << "its swatch";
    EXPECT_GT(CountColor(open, kIndexLabel, kText), 5) << "its number";
    EXPECT_GT(CountColor(open, {kEditor.x1, 73, kEditor.x2, 80}, kText), 30) << "the title";
    EXPECT_TRUE(SameRegion(before, open, kColorSelector)) << "the selector as it was";
    EXPECT_TRUE(SameRegion(before, closed, {0, 0, 319, 239})) << "the screen is back";
  }
}

TEST(KelvanePalette, StepsStopAtTheLimitsAndAHeldButtonStepsOnceATick) {
  const ProgramDir p = Standard();
  const Rgb start = FileEntry(kLeftColor);
  // A click steps once (its release); held, the button steps once a tick, then on the release.
  const auto run = RunKelvane(
      p, Open() + Click("left", PalSliderAt(0, 62)) + Click("left", Plus(0)) + Shoot("63.png") +
             Click("left", Plus(0)) + Shoot("still63.png") + Click("left", PalSliderAt(0, 0)) +
             Click("right", Minus(0)) + Shoot("still0.png") + Move(Plus(0)) +
             "down left\nwait 3\nup left\n" + Shoot("held.png") + Click("left", kPalOk) +
             Shoot("closed.png") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  struct Case {
    const char* shot;
    int red;
  } cases[] = {{"63.png", 63}, {"still63.png", 63}, {"still0.png", 0}, {"held.png", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    const auto s = Shot(run, c.shot);
    const Rgb want{c.red, start.g, start.b};
    EXPECT_EQ(Register(s, kLeftColor), want);
    EXPECT_TRUE(Bars(s, want));
  }
  EXPECT_EQ(Register(Shot(run, "closed.png"), kLeftColor), (Rgb{4, start.g, start.b}))
      << "OK keeps the colour registers as they are";
}

TEST(KelvanePalette, LinkedComponentsStepTogetherAndEachStopsAtItsOwnLimit) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(
      p, Open() + Click("left", PalSliderAt(0, 20)) + Click("left", PalSliderAt(1, 62)) +
             Click("left", PalSliderAt(2, 63)) + Click("left", Link(1)) + Click("left", Link(2)) +
             Click("left", Plus(0)) + Click("left", Plus(0)) + Shoot("up.png") +
             Click("left", Minus(0)) + Shoot("down.png") + Click("left", PalSliderAt(0, 5)) +
             Shoot("slider.png") + Click("left", Link(2)) + Click("left", Plus(1)) +
             Shoot("green.png") + "key F12\n" + Shoot("closed.png") + "key F12\n");
  // The first F12 ends the editor's loop and closes it, the second the program.
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(CountColor(Shot(run, "closed.png"), {kEditor.x1, 73, kEditor.x2, 80}, kText), 0)
      << "no title: the editor is closed";
  struct Case {
    const char* shot;
    Rgb want;
  } cases[] = {
      {"up.png", {22, 63, 63}},     // green and blue stop at 63
      {"down.png", {21, 62, 62}},   // and all three come down
      {"slider.png", {5, 62, 62}},  // a slider moves its own component only
      {"green.png", {5, 63, 62}},   // red is not linked: green's step moves green alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    const auto s = Shot(run, c.shot);
    EXPECT_EQ(Register(s, kLeftColor), c.want);
    EXPECT_TRUE(Bars(s, c.want));
  }
}

TEST(KelvanePalette, ASliderDragStopsAtBothEndsAndThenFreesTheMouse) {
  const ProgramDir p = Standard();
  const Rgb start = FileEntry(kLeftColor);
  // The drags run on far past the slider's ends; a click on the green slider afterwards shows
  // that the mouse is free again.
  const auto run =
      RunKelvane(p, Shoot("before.png") + Open() +
                        e2e::Script().drag("left", PalSliderAt(0, 10).x, 94, 315, 94).str() +
                        Shoot("right.png") +
                        e2e::Script().drag("left", PalSliderAt(0, 30).x, 94, 100, 94).str() +
                        Shoot("left.png") + Click("left", PalSliderAt(1, 40)) +
                        Click("left", kPalOk) + Shoot("closed.png") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto right = Shot(run, "right.png"), left = Shot(run, "left.png"),
             closed = Shot(run, "closed.png");
  EXPECT_EQ(Register(right, kLeftColor), (Rgb{63, start.g, start.b}));
  EXPECT_TRUE(Bars(right, {63, start.g, start.b}));
  EXPECT_EQ(Register(left, kLeftColor), (Rgb{0, start.g, start.b}));
  EXPECT_EQ(Register(closed, kLeftColor), (Rgb{0, 40, start.b}));
  EXPECT_TRUE(SameRegion(Shot(run, "before.png"), closed, kEditor)) << "OK took";
}

TEST(KelvanePalette, PutCopiesTheEntryOntoTheNextPickAndSwapExchangesTwo) {
  const ProgramDir p = Standard();
  const auto run =
      RunKelvane(p, Open() + Shoot("open.png") + Click("left", kPalPut) + Shoot("armed.png") +
                        Pick(37) + Shoot("put.png") + Pick(40) + Click("left", kPalSwap) +
                        Pick(50) + Shoot("swapped.png") + Click("left", kPalOk) + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto open = Shot(run, "open.png"), armed = Shot(run, "armed.png"),
             put = Shot(run, "put.png"), swapped = Shot(run, "swapped.png");
  EXPECT_GT(CountColor(armed, kPutButton, kLeftColor), 100) << "Put shows its source";
  EXPECT_FALSE(SameRegion(open, armed, kPutButton));

  EXPECT_EQ(Register(put, 37), FileEntry(kLeftColor)) << "the picked entry takes the source";
  EXPECT_EQ(Register(put, kLeftColor), FileEntry(kLeftColor));
  EXPECT_TRUE(Bars(put, FileEntry(kLeftColor))) << "the source stays the entry edited";
  EXPECT_TRUE(SameRegion(open, put, kIndexLabel));
  EXPECT_TRUE(SameRegion(open, put, kPutButton)) << "Put is itself again";

  EXPECT_EQ(Register(swapped, 40), FileEntry(50));
  EXPECT_EQ(Register(swapped, 50), FileEntry(40));
  EXPECT_TRUE(Bars(swapped, FileEntry(40))) << "the picked entry is the one edited";
  EXPECT_TRUE(SameRegion(open, swapped, kSwapButton));
}

TEST(KelvanePalette, WhileOneOperationIsArmedTheOtherDoesNothing) {
  const ProgramDir p = Standard();
  const auto run =
      RunKelvane(p, Open() + Shoot("open.png") + Click("left", kPalPut) + Click("left", kPalSwap) +
                        Shoot("put_armed.png") + Pick(60) + Shoot("put.png") +
                        Click("left", kPalSwap) + Click("left", kPalPut) + Shoot("swap_armed.png") +
                        Pick(61) + Shoot("swapped.png") + Click("left", kPalOk) + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto open = Shot(run, "open.png"), put_armed = Shot(run, "put_armed.png"),
             put = Shot(run, "put.png"), swap_armed = Shot(run, "swap_armed.png"),
             swapped = Shot(run, "swapped.png");
  EXPECT_TRUE(SameRegion(open, put_armed, kSwapButton)) << "Swap ignores the click";
  EXPECT_EQ(Register(put, 60), FileEntry(kLeftColor)) << "the pick does the Put";
  EXPECT_EQ(Register(put, kLeftColor), FileEntry(kLeftColor)) << "and no Swap";
  EXPECT_TRUE(SameRegion(open, swap_armed, kPutButton)) << "Put ignores the click";
  EXPECT_EQ(Register(swapped, 61), FileEntry(kLeftColor));
  EXPECT_EQ(Register(swapped, kLeftColor), FileEntry(61));
}

TEST(KelvanePalette, AnAbandonedPickWithPutArmedFreesTheMouseAndKeepsTheSourceFramed) {
  const ProgramDir p = Standard();
  // A left press on 37, abandoned by the right button before the mouse moved on; the mouse,
  // free again, goes to the green slider, where the buttons come up, and clicks there.
  const auto run = RunKelvane(p, Open() + Click("left", kPalPut) + Move(InSelectorCell(37)) +
                                     "down left\ndown right\n" + Move(PalSliderAt(1, 40)) +
                                     "up right\nup left\n" + Click("left", PalSliderAt(1, 40)) +
                                     Shoot("after.png") + Pick(60) + Shoot("put.png") +
                                     Click("left", kPalOk) + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto after = Shot(run, "after.png"), put = Shot(run, "put.png");
  const Rgb edited{FileEntry(kLeftColor).r, 40, FileEntry(kLeftColor).b};
  EXPECT_EQ(Register(after, kLeftColor), edited) << "the mouse reached the slider";
  const Point cell = SelectorCell(kLeftColor);
  EXPECT_EQ(after.at(cell.x, cell.y), 0) << "the source's cell is still framed";
  EXPECT_EQ(after.at(cell.x + 2, cell.y + 3), 0);
  EXPECT_EQ(CountColor(after,
                       {SelectorCell(52).x, SelectorCell(52).y, SelectorCell(52).x + 2,
                        SelectorCell(52).y + 3},
                       52),
            12)
      << "the abandoned cell is not";
  EXPECT_EQ(Register(put, 60), edited) << "Put stayed armed with its source";
}

TEST(KelvanePalette, AfterTheEditorTheDrawingColoursAreThoseFromBefore) {
  const ProgramDir p = Standard();
  // A pick in the editor chose an entry to edit: a right-button choice afterwards changes the
  // right colour alone, and the cell picked in the editor is taken with one left click.
  const std::string edit = Open() + Pick(37) + Click("left", kPalOk);
  const auto run = RunKelvane(
      p, Shoot("before.png") + edit + Shoot("closed.png") + Pick(50, "right") + Shoot("right.png") +
             Pencil(0) + Shoot("painted.png") + edit + Pick(37) + Shoot("left.png") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto right = Shot(run, "right.png"), painted = Shot(run, "painted.png"),
             left = Shot(run, "left.png");
  EXPECT_TRUE(SameRegion(Shot(run, "before.png"), Shot(run, "closed.png"), {268, 93, 319, 160}))
      << "the selector and its ring as they were, the mark on the left colour";
  EXPECT_EQ(CountColor(right, kLeftSwatch, kLeftColor), 80) << "the left colour stays";
  EXPECT_EQ(CountColor(right, kRightSwatch, 50), 80);
  EXPECT_EQ(ViewPixel(painted, 0, 0, 0), kLeftColor);
  EXPECT_EQ(CountColor(left, kLeftSwatch, 37), 80);
}

TEST(KelvanePalette, F12DuringASliderDragClosesTheEditorAndEndsTheDrag) {
  const ProgramDir p = Standard();
  // The value dragged to stays; opened again, the editor works as before: a held "+" steps
  // once a tick.
  const auto run = RunKelvane(p, Open() + Move(PalSliderAt(0, 5)) + "down left\n" +
                                     Move(PalSliderAt(0, 9)) + "key F12\nup left\n" + Open() +
                                     Move(Plus(0)) + "down left\nwait 3\nup left\n" +
                                     Shoot("held.png") + Click("left", kPalOk) + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(Register(Shot(run, "held.png"), kLeftColor).r, 9 + 4);
}

TEST(KelvanePalette, APaletteSavesAsItsRawBytesAndALoadShowsTheLoadedValues) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  std::vector<uint8_t> other = TestPalette();
  other[3 * kLeftColor] = 1, other[3 * kLeftColor + 1] = 2, other[3 * kLeftColor + 2] = 3;
  WriteFile(dir + "OTHER.PAL", other);
  // Saved with red 0; loaded after red went to 30: the editor shows the file's values, and a
  // step starts from them.
  const auto run = RunKelvaneIn(
      p, dir,
      Open() + Click("left", PalSliderAt(0, 0)) + Click("left", kPalSave) + ChooseName("MINE.PAL") +
          Shoot("saved.png") + Click("left", PalSliderAt(0, 30)) + Click("left", kPalLoad) +
          ChooseName("OTHER.PAL") + Shoot("loaded.png") + Click("left", Plus(0)) +
          Shoot("stepped.png") + Click("left", kPalLoad) + ChooseName("MINE.PAL") +
          Shoot("back.png") + Click("left", kPalOk) + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto saved = Shot(run, "saved.png"), loaded = Shot(run, "loaded.png"),
             stepped = Shot(run, "stepped.png"), back = Shot(run, "back.png");
  std::vector<uint8_t> want;
  for (int i = 0; i < 256; ++i) {
    const Rgb c = Register(saved, i);
    want.insert(want.end(),
                {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)});
  }
  EXPECT_EQ(want[3 * kLeftColor], 0);
  EXPECT_EQ(ReadBytes(dir + "mine.pal"), want) << "the 768 bytes of the registers";
  EXPECT_EQ(Register(loaded, kLeftColor), (Rgb{1, 2, 3}));
  EXPECT_TRUE(Bars(loaded, {1, 2, 3}));
  // The load's palette write waited for the retraces, so a tick has passed since the last step:
  // the click's press steps as well as its release.
  EXPECT_EQ(Register(stepped, kLeftColor), (Rgb{3, 2, 3}));
  for (int i = 0; i < 256; ++i) EXPECT_EQ(Register(back, i), Register(saved, i)) << i;
  EXPECT_TRUE(SameRegion(saved, back, {0, 0, 319, 7})) << "no message for a whole palette";
}

TEST(KelvanePalette, AFileOfAnotherSizeShowsItsSizeAndOnlyAWholePaletteApplies) {
  const ProgramDir p = Standard();
  // A palette in the first 769 bytes; past them bytes that no register may take.
  std::vector<uint8_t> file(200000, 63);
  for (size_t i = 0; i < 769; ++i) file[i] = static_cast<uint8_t>((i * 5) % 64);
  // Sizes of 64 KiB and more are said in full and give their first 768 bytes, as a file just
  // below them does.
  struct Case {
    size_t size;
    bool applied;
  } cases[] = {{767, false}, {769, true}, {0, false}, {65535, true}, {65536, true}, {200000, true}};
  std::vector<e2e::Image> messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string dir = MakeWorkDir();
    WriteFile(dir + "P.PAL", {file.begin(), file.begin() + static_cast<long>(c.size)});
    // After OK a pencil stroke across the top of slot 0's sprite, which the message covered.
    const auto run = RunKelvaneIn(
        p, dir,
        Shoot("before.png") + Open() + Click("left", kPalLoad) + ChooseName("P.PAL") +
            Shoot("loaded.png") + Click("left", kPalOk) + Shoot("closed.png") +
            e2e::Script().drag("left", CellX(0, 0), CellY(0), CellX(0, 31), CellY(0)).str() +
            Shoot("drawn.png") + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto before = Shot(run, "before.png"), loaded = Shot(run, "loaded.png"),
               closed = Shot(run, "closed.png"), drawn = Shot(run, "drawn.png");
    EXPECT_GT(CountColor(loaded, kTopMessage, kText), 40) << "\"LoadSize in LoadPal: N.\"";
    messages.push_back(loaded);
    for (int i : {0, 8, 100, 255}) {
      const Rgb from_file{file[3 * i], file[3 * i + 1], file[3 * i + 2]};
      EXPECT_EQ(Register(loaded, i), c.applied ? from_file : FileEntry(i)) << i;
    }
    EXPECT_TRUE(SameRegion(before, closed, {0, 0, 319, 239})) << "the message goes with it";
    EXPECT_EQ(CountColor(drawn, {1, 1, 64, 8}, kText), 0) << "and never into the sprite";
  }
  // Each size its own text.
  for (size_t k = 1; k < messages.size(); ++k)
    EXPECT_FALSE(SameRegion(messages[k - 1], messages[k], kTopMessage))
        << cases[k - 1].size << " and " << cases[k].size;
}

TEST(KelvanePalette, ASaveProposesThePalettesOwnNameAndNeverASpritesName) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  const std::string save_proposed = Click("left", kPalSave) + Click("left", kFileOk) + "key y\n";
  // A sprite saved as HERO.PBM; the palette saved as proposed: the mask names no file, so the
  // save says it failed. Then MINE.PAL; the edited colour's red (entry 8) to 30; another sprite
  // save, and the palette saved as proposed again: MINE.PAL with the new red.
  const std::string sprite = SaveAs("left", "HERO.PBM");
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", CellX(0, 1), CellY(1)) + sprite + "shot sprite.png\n" + Open() + save_proposed +
          Park() + "shot failed.png\nkey Space\n" + Click("left", kPalSave) +
          ChooseName("MINE.PAL") + Click("left", PalSliderAt(0, 30)) + Click("left", kPalOk) +
          Park() + sprite + Open() + save_proposed + Click("left", kPalOk) + Park() + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(ReadBytes(dir + "hero.pbm").size(), 2u + 32u * 32u) << "the sprite as it was saved";
  EXPECT_FALSE(SameRegion(Shot(run, "sprite.png"), Shot(run, "failed.png"), kStatusLine))
      << "Save palette failed.";
  const auto mine = ReadBytes(dir + "mine.pal");
  ASSERT_EQ(mine.size(), 768u);
  EXPECT_EQ(mine[3 * 8], 30) << "saved again under its own name";
}

TEST(KelvanePalette, AFailedSaveSaysSoAndLeavesTheOldFile) {
  const ProgramDir p = Standard();
  const std::vector<uint8_t> old(768, 7);
  struct Case {
    const char* what;
    const char* name;
    void (*prepare)(const std::string& dir);
  } cases[] = {
      {"a read-only file", "OLD.PAL",
       [](const std::string& d) { fs::permissions(d + "OLD.PAL", fs::perms::owner_read); }},
      {"a directory of that name", "SUB",
       [](const std::string& d) { fs::create_directory(d + "SUB"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = MakeWorkDir();
    WriteFile(dir + "OLD.PAL", old);
    c.prepare(dir);
    const auto run =
        RunKelvaneIn(p, dir,
                     Open() + Click("left", kPalSave) + ChooseName(c.name) + Shoot("failed.png") +
                         "key Space\n" + Click("left", PalSliderAt(0, 0)) + Shoot("on.png") +
                         Click("left", kPalOk) + "key F12\n");
    fs::permissions(dir + "OLD.PAL", fs::perms::owner_all);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(ReadBytes(dir + "OLD.PAL"), old) << "the old file as it was";
    EXPECT_GT(CountColor(Shot(run, "failed.png"), kStatusLine, kText), 40)
        << "a message on the status line";
    EXPECT_EQ(Register(Shot(run, "on.png"), kLeftColor).r, 0) << "after a key the editor goes on";
  }
}

TEST(KelvanePalette, TheRestartAfterTheShellPutsThePaletteFilesColoursBack) {
  const ProgramDir p = Standard();
  e2e::Options o;
  o.env = {{"SHELL", "true"}};
  const auto run = RunKelvane(p,
                              Open() + Click("left", PalSliderAt(0, 0)) + Click("left", kPalOk) +
                                  Shoot("edited.png") + Click("left", kShellX, kShellY) +
                                  Shoot("after.png") + "key F12\n",
                              o);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(Register(Shot(run, "edited.png"), kLeftColor).r, 0);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(Register(Shot(run, "after.png"), i), FileEntry(i)) << i;
}

}  // namespace
}  // namespace kelvane_test
