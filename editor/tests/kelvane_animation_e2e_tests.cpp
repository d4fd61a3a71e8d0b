// kelvane's animation preview end to end: the frames in library order over the blank, a node
// without a sprite passed over, how fast the delay keys make it play, the status line, the
// extended keys, and the screen as it was once the run ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

std::vector<uint8_t> Solid(int columns, int rows, uint8_t colour) {
  return Pbm(columns, rows, std::vector<uint8_t>(static_cast<size_t>(4 * columns * rows), colour));
}

// View box 304's inside starts here; the frames' corner.
constexpr int kBoxX = 67, kBoxY = 1;

std::string Press(const char* button, Point p) {
  return Click(button, p) + Park();
}
std::string LoadLibRow(int row) {
  return Click("left", kLibLoadSave) + ChooseRow(row) + Park();
}

// `n` looks at the frame, one timer tick apart: the pixel at (dx, dy) of the box's inside.
std::string Probes(int n, int dx, int dy) {
  e2e::Script s;
  for (int i = 0; i < n; ++i) s.pixel(kBoxX + dx, kBoxY + dy).wait(1);
  return s;
}
// The values the probes of (dx, dy) saw, in order.
std::vector<int> Seen(const e2e::Run& run, int dx, int dy) {
  const std::string prefix =
      "pixel " + std::to_string(kBoxX + dx) + " " + std::to_string(kBoxY + dy) + " ";
  std::vector<int> out;
  for (const std::string& line : run.trace)
    if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
  return out;
}

// The status line of a shot.
std::vector<int> StatusOf(const e2e::Image& s) {
  std::vector<int> out;
  for (int y = kStatusLine.y1; y <= kStatusLine.y2; ++y)
    for (int x = kStatusLine.x1; x <= kStatusLine.x2; ++x) out.push_back(s.at(x, y));
  return out;
}

TEST(KelvaneAnimation, PlaysTheFramesInOrderOverTheBlankAndGivesTheScreenBack) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  // A and C are 32 x 32, B 16 x 16; "Ins" before B leaves a node without a sprite between A and
  // B. The right slot gets A first, so box 304 has a sprite of its own to show again.
  WriteFile(dir + "ABC.SLB",
            SlbFile({{"A", Solid(8, 32, 50)}, {"B", Solid(4, 16, 60)}, {"C", Solid(8, 32, 70)}}));
  const std::string setup = LoadLibRow(2) + Press("right", kLibGet) +
                            Click("left", ThumbMiddle(1)) + Park() + Press("left", kLibInsert);
  e2e::Script keys;
  keys.key("E").shot("e.png");  // 100 ms: a frame stays about two ticks
  const std::string slow = Probes(24, 20, 20);
  e2e::Script more;
  more.key("Up").shot("up.png").key("H").shot("h.png");  // Up reads as H's code
  more.key("9").key("+").key("1").shot("plus9.png");
  more.key("H");
  for (int i = 0; i < 9; ++i) more.key("+");
  more.shot("plus1x9.png").key("PgDn").shot("after.png");  // PgDn reads as Q's code
  const auto run =
      RunKelvaneIn(p, dir,
                   setup + "shot before.png\n" + Press("left", kAnimate) + "shot first.png\n" +
                       keys.str() + slow + more.str() + Press("left", kAnimate) +
                       "shot again.png\nkey Esc\n" + Park() + "shot esc.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  // Each look shows one whole frame: A or C over the box's 32 x 32, or B alone in its corner
  // with the blank where the larger frames were. The empty node never shows.
  const std::vector<int> big = Seen(run, 20, 20);
  ASSERT_EQ(big.size(), 24u);
  // At 100 ms a frame lasts one or two looks, and they come in library order.
  const std::vector<int> order = {50, 0, 70};  // A, B (its corner only), C
  std::vector<int> runs;
  for (int v : big)
    if (runs.empty() || runs.back() != v) runs.push_back(v);
  ASSERT_GE(runs.size(), 10u);
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    const auto at = std::find(order.begin(), order.end(), runs[i]);
    ASSERT_NE(at, order.end()) << "look " << i << " shows " << runs[i];
    EXPECT_EQ(runs[i + 1], order[static_cast<size_t>((at - order.begin() + 1) % 3)])
        << "after " << runs[i];
  }
  int longest = 0, length = 0;
  for (size_t i = 0; i < big.size(); ++i) {
    length = i > 0 && big[i] == big[i - 1] ? length + 1 : 1;
    longest = std::max(longest, length);
  }
  EXPECT_LE(longest, 2) << "no frame stays longer than 100 ms";

  const auto first = Shot(run, "first.png");
  const int f = first.at(kBoxX + 20, kBoxY + 20);
  if (f == 0) {
    EXPECT_EQ(first.at(kBoxX + 8, kBoxY + 8), 60) << "B in the corner";
  } else {
    EXPECT_TRUE(f == 50 || f == 70) << f;
    EXPECT_EQ(first.at(kBoxX + 31, kBoxY + 31), f) << "a 32 x 32 frame whole";
  }
  EXPECT_EQ(first.at(kBoxX + 32, kBoxY + 32), 0) << "the frames stay in their corner";

  // The status line: the same text shows the same, another one not.
  const auto status = [&](const char* name) { return StatusOf(Shot(run, name)); };
  EXPECT_EQ(status("up.png"), status("h.png")) << "Up sets 25 ms as H does";
  EXPECT_NE(status("h.png"), status("e.png"));
  EXPECT_NE(status("first.png"), status("e.png")) << "50 ms at first, then 100";
  EXPECT_EQ(status("plus9.png"), status("plus1x9.png")) << "25 + 9 is 34, step 1 either way";
  EXPECT_NE(status("plus9.png"), status("h.png"));
  EXPECT_EQ(status("again.png"), status("plus1x9.png")) << "a second run keeps the values";

  // After the run the screen is as it was, box 304 showing its own sprite again; only the
  // status line keeps the run's values.
  const auto before = Shot(run, "before.png"), after = Shot(run, "after.png");
  EXPECT_TRUE(SameRegion(before, after, {0, 0, 319, kStatusLine.y1 - 1}));
  EXPECT_TRUE(SameRegion(before, after, {kStatusLine.x2 + 1, kStatusLine.y1, 319, 239}));
  EXPECT_EQ(after.at(kBoxX + 20, kBoxY + 20), 50);
  EXPECT_EQ(status("after.png"), status("plus1x9.png"));
  const auto esc = Shot(run, "esc.png");
  EXPECT_TRUE(SameRegion(before, esc, {0, 0, 319, kStatusLine.y1 - 1})) << "Esc ends it as well";
  EXPECT_TRUE(SameRegion(before, esc, {kStatusLine.x2 + 1, kStatusLine.y1, 319, 239}));
}

TEST(KelvaneAnimation, TheDelayIsTheTimeFromOneFrameToTheNext) {
  const ProgramDir p = Standard();
  const std::string dir = MakeWorkDir();
  // Sixteen frames of their own colours: a look one tick after another tells how many frames
  // went by, up to fifteen.
  constexpr int kFrames = 16, kLooks = 41;
  std::vector<Record> frames;
  for (int i = 0; i < kFrames; ++i)
    frames.push_back({"F" + std::to_string(i), Solid(2, 8, static_cast<uint8_t>(100 + i))});
  WriteFile(dir + "MANY.SLB", SlbFile(frames));
  struct Case {
    const char* key;  // before the looks; none for the first 50 ms
    int delay_ms;
  } cases[] = {{nullptr, 50}, {"H", 25}, {"E", 100}};
  std::string script = LoadLibRow(2) + Press("left", kAnimate);
  for (const Case& c : cases) {
    if (c.key) script += std::string("key ") + c.key + "\n";
    script += Probes(kLooks, 2, 2);
  }
  const auto run = RunKelvaneIn(p, dir, script + "key q\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::vector<int> seen = Seen(run, 2, 2);
  ASSERT_EQ(seen.size(), 3u * kLooks);
  constexpr double kTickMs = 65536 * 1000.0 / 1193182;
  for (size_t c = 0; c < std::size(cases); ++c) {
    SCOPED_TRACE(std::to_string(cases[c].delay_ms) + " ms");
    int shown = 0;
    for (int i = 1; i < kLooks; ++i) {
      const int a = seen[c * kLooks + i - 1] - 100, b = seen[c * kLooks + i] - 100;
      ASSERT_TRUE(a >= 0 && a < kFrames && b >= 0 && b < kFrames) << "look " << i;
      shown += (b - a + kFrames) % kFrames;
    }
    // Over 40 ticks the frames keep to the delay. The looks come a tick apart, except where a
    // frame's flip, waiting for the retrace, let a tick pass by itself: allow for a few.
    const double want = (kLooks - 1) * kTickMs / cases[c].delay_ms;
    EXPECT_GE(shown, want - 1.0) << "never slower than the delay";
    EXPECT_LE(shown, want + 4.0);
  }
}

}  // namespace
}  // namespace kelvane_test
