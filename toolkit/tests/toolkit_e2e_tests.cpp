// The toolkit end to end: its test program runs headless as its own process, driven by a
// script of mouse and key steps; shots, trace lines, standard output and exit codes are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/host/testing/e2e.h"
#include "toolkit/tests/tkprobe_layout.h"

namespace {

using namespace tkprobe;

// The system colours after v_ResetColors.
constexpr int kBackground = 3, kText = 6, kLight = 1, kDark = 4, kHigh = 2;

// Adds no F12 of its own, since one test sends that key to an open question; each script ends with
// it instead.
e2e::Run Probe(const std::string& script) {
  return e2e::run(TKPROBE, script);
}

int Count(const e2e::Run& run, const std::string& line) {
  return static_cast<int>(std::count(run.trace.begin(), run.trace.end(), line));
}

// The skipped rectangle includes its edges. One at (-1, -1) covers no pixel, so the whole images
// are compared. The loops follow a's size, so b must be at least as large.
bool SameOutside(const e2e::Image& a, const e2e::Image& b, const Rect& skip) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const bool skipped = x >= skip.x1 && x <= skip.x2 && y >= skip.y1 && y <= skip.y2;
      if (!skipped && a.at(x, y) != b.at(x, y)) return false;
    }
  return true;
}

// The press starts inside the button and the release comes at (300, 230), far outside it, which
// must give the beep and no click.
TEST(ToolkitEndToEnd, ButtonRingsFollowTheMouseAndARelaseAwayBeeps) {
  const auto run = Probe(
      "move 75 38\nshot over.png\n"
      "down left\nshot held.png\n"
      "move 300 230\nup left\nshot away.png\n"
      "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto over = e2e::read_png(run.dir + "/over.png");
  const auto held = e2e::read_png(run.dir + "/held.png");
  const auto away = e2e::read_png(run.dir + "/away.png");
  const int x = 40;  // top and bottom edges, clear of the cursor
  struct Case {
    const char* name;
    const e2e::Image& shot;
    // The inner ring lies on the button's own edge, rows 20 and 40, and the outer ring one pixel
    // further out, rows 19 and 41. Dark above and light below reads as sunken, the reverse as
    // raised.
    int inner_top, inner_bottom, outer_top, outer_bottom;
  } cases[] = {
      {"over: inner sunken", over, kDark, kLight, kLight, kDark},
      {"held: both sunken", held, kDark, kLight, kDark, kLight},
      {"released away: raised", away, kLight, kDark, kLight, kDark},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shot.at(x, kAsk.y1), c.inner_top) << c.name;
    EXPECT_EQ(c.shot.at(x, kAsk.y2), c.inner_bottom) << c.name;
    EXPECT_EQ(c.shot.at(x, kAsk.y1 - 1), c.outer_top) << c.name;
    EXPECT_EQ(c.shot.at(x, kAsk.y2 + 1), c.outer_bottom) << c.name;
  }
  EXPECT_EQ(Count(run, "tone 10000 5"), 1);
  EXPECT_EQ(run.out, "") << "no question was asked";
}

// The program starts with box 1 off and box 2 on. The pixels read, (27, 67) and (57, 67), are the
// centres of the boxes, and the mouse moves away before each reading so that its cursor cannot
// cover them.
TEST(ToolkitEndToEnd, CheckBoxesToggleOnALeftClickOnly) {
  const auto run = Probe(
      "click left 33 73\n"
      "click right 63 73\nmove 300 230\npixel 27 67\npixel 57 67\n"
      "click left 63 73\nmove 300 230\npixel 57 67\n"
      "click left 33 73\nmove 300 230\npixel 27 67\n"
      "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> pixels;
  for (const auto& line : run.trace)
    if (line.rfind("pixel", 0) == 0) pixels.push_back(line);
  // The order matters as well: each entry is the state after one group of clicks in the script.
  EXPECT_EQ(pixels, (std::vector<std::string>{
                        "pixel 27 67 " + std::to_string(kHigh),  // on after a left click
                        "pixel 57 67 " + std::to_string(kHigh),  // a right click left it on
                        "pixel 57 67 " + std::to_string(kBackground),
                        "pixel 27 67 " + std::to_string(kBackground),
                    }));
}

// Three questions are asked: the first gets a press outside it and then a click on "Yes", the
// second the key n, the third F12, Esc and Enter. Only the last F12 finds no question open and
// ends the program.
TEST(ToolkitEndToEnd, YesNoAnswersTheRequesterAndPutsTheScreenBack) {
  const auto run = Probe(
      "move 300 230\nshot before.png\n"
      "click left 50 30\nmove 300 230\nshot open.png\n"
      "click left 20 200\nmove 300 230\nshot refused.png\n"
      "click left 129 139\nmove 300 230\nshot after.png\n"
      "click left 50 30\nkey n\nmove 300 230\nshot no.png\n"
      "click left 50 30\nkey F12\nkey Esc\nkey Enter\n"
      "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "answer yes\nanswer no\nanswer yes\n")
      << "F12 and Esc left the third question open; Enter answered it";

  const auto before = e2e::read_png(run.dir + "/before.png");
  const auto open = e2e::read_png(run.dir + "/open.png");
  const auto refused = e2e::read_png(run.dir + "/refused.png");
  const auto after = e2e::read_png(run.dir + "/after.png");
  const auto no = e2e::read_png(run.dir + "/no.png");

  // The question's frame (110, 110)-(209, 150), raised, and its "Yes" button's rings.
  EXPECT_EQ(open.at(150, 110), kLight);
  EXPECT_EQ(open.at(110, 130), kLight);
  EXPECT_EQ(open.at(209, 130), kDark);
  EXPECT_EQ(open.at(150, 150), kDark);
  EXPECT_EQ(open.at(129, 132), kLight);
  EXPECT_EQ(open.at(129, 146), kDark);
  // Rows 113 to 129 lie inside the frame and above the button's top ring at 132, so a button's
  // caption cannot pass for the question.
  int text = 0;
  for (int y = 113; y < 130; ++y)
    for (int x = 112; x < 208; ++x) text += open.at(x, y) == kText;
  EXPECT_GT(text, 0) << "the question is shown";

  EXPECT_EQ(Count(run, "tone 10000 5"), 1) << "the press outside the question";
  EXPECT_TRUE(SameOutside(open, refused, {-1, -1, -1, -1})) << "the refused press changed nothing";

  // The answer box is left out because the handler has filled it by then. The mouse rests at (300,
  // 230) in both shots, so its cursor makes no difference.
  EXPECT_TRUE(SameOutside(before, after, kAnswer)) << "the screen under the question is back";
  // The point (250, 70) is the middle of the answer box; its colour shows that the answer reached
  // the requester's handler, not just standard output.
  EXPECT_EQ(after.at(250, 70), kYesColour);
  EXPECT_EQ(no.at(250, 70), kNoColour);
}

}  // namespace
