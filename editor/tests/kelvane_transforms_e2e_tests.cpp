// kelvane's transforms and tool commands end to end: the shift from the view boxes' edge zones
// (a click steps once, a held button once a tick, one undo takes it back), the flips and quarter
// turns on small sprites of odd shapes, clear and undo, and Quit with its question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

// A linear picture of a view slot's sprite: pixel (x, y) at [y * w + x].
struct Picture {
  // Sizes are in pixels, and `px` has to hold exactly w * h entries, since `at` does no bounds
  // check. In a 4 x 3 picture (1, 2) is entry 2 * 4 + 1 = 9.
  int w, h;
  std::vector<int> px;
  int at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
  bool operator==(const Picture& o) const { return w == o.w && h == o.h && px == o.px; }
};

// googletest finds this overload by the argument's namespace and uses it when an `EXPECT_EQ` on
// two pictures fails; each row ends in a slash.
void PrintTo(const Picture& p, std::ostream* os) {
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) *os << ' ' << p.at(x, y);
    *os << " /";
  }
}

// Every pixel different and none 0: 100 + its index.
Picture Distinct(int w, int h) {
  // The values must fit a byte, because `Loaded` narrows them for the file: the 8 x 8 sprite, the
  // largest here, ends at 163.
  Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.px.push_back(100 + i);
  return p;
}
// `f` takes a position in the result and returns its colour. The calls go row by row, so each
// `push_back` lands at y * w + x. The result is built apart from `s`, so `f` may read the very
// picture that the caller then overwrites with it.
Picture Map(const Picture& s, const std::function<int(int, int)>& f) {
  Picture t{s.w, s.h, {}};
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) t.px.push_back(f(x, y));
  return t;
}
// The zero-filled picture only lends `Map` its size; every colour comes from the screenshot.
Picture Shown(const e2e::Image& s, int slot, int w, int h) {
  return Map(Picture{w, h, std::vector<int>(static_cast<size_t>(w * h))},
             [&](int x, int y) { return ViewPixel(s, slot, x, y); });
}

// A program whose current directory holds the sprite as S.PBM, loaded into slot 0 (left) or
// slot 1 (right) by the script's first steps.
struct Loaded {
  // Members are initialised in the order they are declared, so both directories exist before the
  // constructor's body writes the sprite into one of them.
  ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  std::string dir = MakeWorkDir();
  // `Pbm` gets the width in columns of four pixels, so a sprite's width has to be a multiple of 4;
  // the height can be any, such as 1 or 3.
  Loaded(const Picture& s) {
    std::vector<uint8_t> px(s.px.begin(), s.px.end());
    WriteFile(dir + "S.PBM", Pbm(s.w / 4, s.h, px));
  }
  // `steps` must end in a newline, as the F12 line that ends the run is appended directly to it.
  e2e::Run Run(const std::string& steps, const char* side = "left") {
    return RunKelvaneIn(p, dir, LoadRow(side, 2) + steps + "key F12\n");
  }
};

// ---- flips and turns --------------------------------------------------------------------------

struct TurnCase {
  const char* name;
  int w, h;
  std::vector<Point> buttons;  // clicked with the left button, in order
  // The expected colour at (x, y) of the result, looked up in the sprite as loaded: the mapping
  // runs from target to source.
  std::function<int(const Picture& s, int x, int y)> want;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.name;
}

class KelvaneFlipsAndTurns : public testing::TestWithParam<TurnCase> {};

TEST_P(KelvaneFlipsAndTurns, MoveEveryPixelWhereItBelongs) {
  const TurnCase& c = GetParam();
  const Picture s = Distinct(c.w, c.h);
  Loaded l(s);
  std::string steps;
  for (const Point& b : c.buttons) steps += Click("left", b);
  const auto run = l.Run(steps + Park() + "shot t.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto shot = Shot(run, "t.png");
  EXPECT_EQ(Shown(shot, 0, c.w, c.h), Map(s, [&](int x, int y) { return c.want(s, x, y); }));
  // x1 + 1 is the sprite's column 0, so this is the first pixel right of its last column. A 4 x 8
  // sprite turned as a whole would be 8 wide and cover it.
  EXPECT_EQ(shot.at(kViews[0].x1 + 1 + c.w, kViews[0].y1 + 1), 8) << "the size stays";
}

// Quarter turns: the largest square turns, the other pixels keep their places.
int TurnedLeft(const Picture& s, int x, int y) {
  const int n = std::min(s.w, s.h);
  // The square is written at the left edge but read from the right one. In an 8 x 4 sprite (0, 0)
  // takes (7, 0), which is 107, and (0, 3) takes (4, 0), which is 104, while columns 4 to 7 stay
  // as they were. 4 x 1 gives 103 101 102 103.
  return x < n && y < n ? s.at(s.w - 1 - y, x) : s.at(x, y);
}
int TurnedRight(const Picture& s, int x, int y) {
  const int n = std::min(s.w, s.h);
  // The mirror image of the left turn: read from the left edge, written at the right. 4 x 1 gives
  // 100 101 102 100.
  return x >= s.w - n && y < n ? s.at(y, s.w - 1 - x) : s.at(x, y);
}

// Two equal flips, four left turns and a left then a right turn on a square must each give back
// the loaded sprite. The last argument names the tests, so the case names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sprites, KelvaneFlipsAndTurns,
    testing::Values(TurnCase{"FlipH4x1",
                             4,
                             1,
                             {kFlipH},
                             [](const Picture& s, int x, int y) { return s.at(3 - x, y); }},
                    TurnCase{"FlipV4x3KeepsTheMiddleRow",
                             4,
                             3,
                             {kFlipV},
                             [](const Picture& s, int x, int y) { return s.at(x, 2 - y); }},
                    TurnCase{"FlipV8x4",
                             8,
                             4,
                             {kFlipV},
                             [](const Picture& s, int x, int y) { return s.at(x, 3 - y); }},
                    TurnCase{"FlipHTwice8x4",
                             8,
                             4,
                             {kFlipH, kFlipH},
                             [](const Picture& s, int x, int y) { return s.at(x, y); }},
                    TurnCase{"Left4x1", 4, 1, {kRotateLeft}, TurnedLeft},
                    TurnCase{"Right4x1", 4, 1, {kRotateRight}, TurnedRight},
                    TurnCase{"Left4x3", 4, 3, {kRotateLeft}, TurnedLeft},
                    TurnCase{"Right4x3", 4, 3, {kRotateRight}, TurnedRight},
                    TurnCase{"Left8x4", 8, 4, {kRotateLeft}, TurnedLeft},
                    TurnCase{"Right8x4", 8, 4, {kRotateRight}, TurnedRight},
                    TurnCase{"Left4x8", 4, 8, {kRotateLeft}, TurnedLeft},
                    TurnCase{"Left4x4",
                             4,
                             4,
                             {kRotateLeft},
                             [](const Picture& s, int x, int y) { return s.at(3 - y, x); }},
                    TurnCase{"FourLeft4x4",
                             4,
                             4,
                             {kRotateLeft, kRotateLeft, kRotateLeft, kRotateLeft},
                             [](const Picture& s, int x, int y) { return s.at(x, y); }},
                    TurnCase{"LeftThenRight8x8",
                             8,
                             8,
                             {kRotateLeft, kRotateRight},
                             [](const Picture& s, int x, int y) { return s.at(x, y); }}),
    [](const testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST(KelvaneTransforms, TheRightButtonWorksOnTheRightSlotAndFlipsTakeNoUndoSnapshot) {
  const Picture s = Distinct(8, 4);
  Loaded l(s);
  // Slot 1 is loaded; a pencil pixel takes a snapshot; the flip takes none, so undo gives the
  // sprite as loaded, unflipped.
  const auto run =
      l.Run(Click("right", CellX(1, 0), CellY(0)) + Click("right", kFlipH) + Park() +
                "shot flipped.png\n" + Click("right", kUndo) + Park() + "shot undone.png\n",
            "right");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto flipped = Shot(run, "flipped.png");
  // The pencil's cell is pixel (0, 0), so the 0 must turn up at (7, 0) after the flip.
  Picture painted = s;
  painted.px[0] = 0;  // the right colour
  EXPECT_EQ(Shown(flipped, 1, 8, 4),
            Map(painted, [&](int x, int y) { return painted.at(7 - x, y); }));
  EXPECT_EQ(ViewPixel(flipped, 0, 0, 0), 0) << "slot 0 stays empty";
  // Had the flip taken a snapshot, undo would stop at the painted sprite with its 0 at (0, 0).
  EXPECT_EQ(Shown(Shot(run, "undone.png"), 1, 8, 4), s);
}

// ---- the shift --------------------------------------------------------------------------------

// The middle of each edge zone of view box 0: left, right, top, bottom.
constexpr Point kEdge[4] = {{2, 33}, {63, 33}, {33, 2}, {33, 63}};

TEST(KelvaneShift, ARightClickInAnEdgeZoneStepsOnePixelWithWrapAround) {
  const Picture s = Distinct(4, 3);
  Loaded l(s);
  std::string steps;
  // The shifts add up from shot to shot: left, back right, up, back down.
  for (int i = 0; i < 4; ++i)
    steps += Click("right", kEdge[i]) + Park() + "shot " + std::to_string(i) + ".png\n";
  const auto run = l.Run(steps + Click("left", kUndo) + Park() + "shot undo.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  Picture now = s;
  // Left turns the row 100 101 102 103 into 101 102 103 100. Right and down add the size minus 1
  // instead of subtracting 1, which keeps the remainder from going negative at 0.
  const std::function<int(const Picture&, int, int)> step[4] = {
      [](const Picture& p, int x, int y) { return p.at((x + 1) % p.w, y); },
      [](const Picture& p, int x, int y) { return p.at((x + p.w - 1) % p.w, y); },
      [](const Picture& p, int x, int y) { return p.at(x, (y + 1) % p.h); },
      [](const Picture& p, int x, int y) { return p.at(x, (y + p.h - 1) % p.h); }};
  Picture before_last = s;
  for (int i = 0; i < 4; ++i) {
    // After the last click this is the sprite moved up one row, not the loaded one, so the undo
    // shot tells one step back from a full restore.
    before_last = now;
    now = Map(now, [&](int x, int y) { return step[i](now, x, y); });
    const auto shot = Shot(run, std::to_string(i) + ".png");
    EXPECT_EQ(Shown(shot, 0, 4, 3), now) << "direction " << i + 1;
    // The grid (cell 32) shows it too, redrawn when the click ended.
    EXPECT_EQ(shot.at(kGrids[0].x1 + 1 + 16, kGrids[0].y1 + 1 + 16), now.at(0, 0));
  }
  EXPECT_EQ(Shown(Shot(run, "undo.png"), 0, 4, 3), before_last) << "undo takes one click back";
}

TEST(KelvaneShift, AHeldLeftButtonStepsOnceATickAndOneUndoTakesTheGestureBack) {
  const Picture s = Distinct(16, 3);
  Loaded l(s);
  const auto run =
      l.Run(Move(kEdge[0]) + "down left\nwait 1\nshot held.png\nwait 3\nup left\n" + Park() +
            "shot done.png\n" + Click("left", kUndo) + Park() + "shot undo.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // Finds how many columns to the left the sprite has moved, modulo its width of 16. As all pixels
  // differ, at most one `k` fits; -1 means the picture is no shift at all.
  auto shifted_by = [&](const e2e::Image& shot) {
    const Picture got = Shown(shot, 0, 16, 3);
    for (int k = 0; k < 16; ++k)
      if (got == Map(s, [&](int x, int y) { return s.at((x + k) % 16, y); })) return k;
    return -1;
  };
  const int held = shifted_by(Shot(run, "held.png"));
  const int done = shifted_by(Shot(run, "done.png"));
  EXPECT_GE(held, 1) << "steps while held";
  // Three ticks pass between the shots; the bounds allow one step more or less.
  EXPECT_GE(done - held, 2) << "about one a tick";
  EXPECT_LE(done - held, 4);
  // The grid (cell 8) is redrawn at the release.
  const auto d = Shot(run, "done.png");
  // The first cell shows source column `done`: after 4 steps, 104. The offset of 4 is inside the
  // 8-pixel cell, clear of the grid lines on its left and top edges.
  EXPECT_EQ(d.at(kGrids[0].x1 + 1 + 4, kGrids[0].y1 + 1 + 4), s.at(done % 16, 0));
  // A snapshot at every step would leave the sprite still shifted by `done` - 1.
  EXPECT_EQ(Shown(Shot(run, "undo.png"), 0, 16, 3), s) << "one undo, the whole gesture";
}

// ---- clear and Quit ---------------------------------------------------------------------------

TEST(KelvaneClear, EmptiesTheSlotAndUndoBringsItBack) {
  const Picture s = Distinct(8, 4);
  Loaded l(s);
  const auto run = l.Run(Click("left", kClear) + Park() + "shot clear.png\n" +
                         Click("left", kClear) + Click("left", kUndo) + Park() + "shot undo.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto clear = Shot(run, "clear.png");
  EXPECT_EQ(Shown(clear, 0, 8, 4), Map(s, [](int, int) { return 0; }));
  // Cells are 128 / 8 = 16 pixels wide here. Offset 5 misses both the grid line at 0 and the dot
  // that an empty cell has at its centre, 8.
  EXPECT_EQ(clear.at(kGrids[0].x1 + 1 + 5, kGrids[0].y1 + 1 + 5), 0) << "the grid is empty too";
  // The second clear found the slot empty and took no snapshot: undo still has the sprite.
  EXPECT_EQ(Shown(Shot(run, "undo.png"), 0, 8, 4), s);
}

// The shot taken before the first click is the baseline: the question's area must differ from it
// while the question is open and match it again after n, and after a right click.
TEST(KelvaneQuit, AsksAndEndsOnlyOnYes) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const auto run =
      RunKelvane(p, "shot start.png\n" + Click("left", kQuit) + "shot asked.png\n" + "key n\n" +
                        Park() + "shot no.png\n" + Click("right", kQuit) + Park() +
                        "shot right.png\n" + Click("left", kQuit) + "key y\nshot never.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // A headless run that merely runs out of steps says so and does not exit with 0, so both checks
  // together show that y ended the editor.
  EXPECT_FALSE(run.has("end of script")) << "yes ended the program";
  const auto start = Shot(run, "start.png"), asked = Shot(run, "asked.png");
  EXPECT_FALSE(SameRegion(start, asked, kQuestion)) << "the question is shown";
  EXPECT_TRUE(SameRegion(start, Shot(run, "no.png"), kQuestion)) << "no closes it";
  EXPECT_TRUE(SameRegion(start, Shot(run, "right.png"), kQuestion)) << "a right click asks nothing";
  EXPECT_FALSE(run.has("shot never.png"));
}

}  // namespace
}  // namespace kelvane_test
