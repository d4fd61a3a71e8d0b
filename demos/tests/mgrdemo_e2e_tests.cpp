// mgrdemo end to end: its screen, the spinners, double clicks, the free memory and the chain of
// dialogs, drawing in the work area, "Beep", the quit question, keys, and the pan.
//
// mgrdemo looks at the keyboard in a callback on every pass, so the headless host lets a step
// in after two passes even while messages are still queued: its scripts wait a few ticks after
// each step that queues several of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/tests/demo_fixture.h"

namespace {

using namespace demo_test;
using namespace mgrdemo;

// Where the mouse rests between steps: on no object.
constexpr int kRestX = 300, kRestY = 170;
constexpr int kSettleTicks = 6;
// Start-up queues a message for every object drawn; they are worked off before the first step.
e2e::Script Started() {
  return std::move(e2e::Script().move(kRestX, kRestY).wait(40));
}
// A click in the middle of an object, and the ticks for what it queued.
e2e::Script& ClickOn(e2e::Script& s, const Rect& r, const std::string& button = "left") {
  return s.click(button, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2).wait(kSettleTicks);
}
e2e::Script& ClickAt(e2e::Script& s, int x, int y) {
  return s.click("left", x, y).wait(kSettleTicks);
}
e2e::Script& Rest(e2e::Script& s) {
  return s.move(kRestX, kRestY).wait(kSettleTicks);
}

// A text of the demo's own colours at (x, y), its background box `width` wide (-1: its own).
int Mismatches(const e2e::Image& shot, const std::string& text, int x, int y, int width = -1) {
  return TextMismatches(shot, SmallThin(), text, x, y, kTextFg, kTextBg, width);
}
void ExpectRaised(const e2e::Image& shot, const Rect& r) {
  EXPECT_EQ(shot.at(r.x1, r.y1), kLight) << r.x1 << "," << r.y1;
  EXPECT_EQ(shot.at(r.x2, r.y2), kDark) << r.x2 << "," << r.y2;
}
// Which spinner step a cell shows, or 0 when it shows none of them.
char Spinner1Step(const e2e::Image& shot) {
  for (char c : std::string(kSpinnerSteps))
    if (TextMismatches(shot, SmallThin(), std::string(" ") + c, kSpinner1X, kSpinner1Y, kTextBg,
                       kTextFg, kSpinner1Width) == 0)
      return c;
  return 0;
}
char Spinner2Step(const e2e::Image& shot) {
  for (char c : std::string(kSpinnerSteps))
    if (Mismatches(shot, std::string(1, c), kSpinner2X, kSpinner2Y, kSpinner2Width) == 0) return c;
  return 0;
}
std::optional<unsigned> Memory(const e2e::Image& shot) {
  return ReadCoreLeft(shot, SmallThin(), kMemoryX, kMemoryY, kTextFg, kTextBg);
}
e2e::Image Shot(const e2e::Run& run, const std::string& name) {
  return e2e::read_png(run.dir + "/" + name + ".png");
}

TEST(MgrdemoE2E, StartsWithItsGridWorkAreaTextsAndTurningSpinner) {
  const auto run =
      RunDemo("mgrdemo", Started().shot("a.png").wait(1).shot("b.png").wait(1).shot("c.png"));
  ASSERT_EQ(run.exit_code, 3) << run.err;
  EXPECT_EQ(run.err, "");
  const auto a = Shot(run, "a");
  for (int id : {1, 2, 22, 23, 24, 45}) ExpectRaised(a, GridButton(id));
  ExpectRaised(a, kTwoTone);
  ExpectRaised(a, kTall);
  ExpectRaised(a, kBeep);
  EXPECT_EQ(TextMismatches(a, SmallThin(), "Beep", CaptionX(kBeep, "Beep"), CaptionY(kBeep), kText,
                           kBackground),
            0);
  EXPECT_EQ(a.at(kDrawing.x1, kDrawing.y1), kDrawingOutline);
  EXPECT_EQ(a.at(kDrawing.x2, kDrawing.y2), kDrawingOutline);
  EXPECT_EQ(a.at(150, 70), 0) << "the drawing area is cleared";
  EXPECT_EQ(a.at(kWorkArea.x1, kWorkArea.y1), 0) << "the work area has no outline of its own yet";
  EXPECT_EQ(a.at(kWorkArea.x2, 60), 0);

  EXPECT_EQ(TextMismatches(a, SmallThin(), kExitText, kExitTextX, kExitTextY, kExitTextColour, 0),
            0);
  EXPECT_EQ(Mismatches(a, "my ID: 22000", kSlaveIdX, kSlaveIdY), 0);
  EXPECT_EQ(Mismatches(a, "X= 300  Y= 170", kPositionX, kPositionY, kPositionWidth), 0);
  EXPECT_EQ(Spinner2Step(a), 0) << "spinner 2 turns only in the work area's loop";
  EXPECT_EQ(a.at(kSpinner2X, kSpinner2Y), 0);

  std::set<char> steps;
  for (const char* name : {"a", "b", "c"}) {
    const char step = Spinner1Step(Shot(run, name));
    EXPECT_NE(step, 0) << name << ": spinner 1 shows one of - \\ | /";
    steps.insert(step);
  }
  EXPECT_GT(steps.size(), 1u) << "spinner 1 turns";

  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 8; ++c)
      if (CursorPixel(c, r)) {
        ASSERT_EQ(a.at(kRestX + c, kRestY + r), CursorPixel(c, r)) << c << "," << r;
      }
}

TEST(MgrdemoE2E, ADoubleClickOutlinesAGridButton) {
  const Rect ten = GridButton(10), eleven = GridButton(11);
  // The mouse rests on the buttons' bottom-right corners, where the cursor hides the least.
  auto script = Started();
  script.click("left", ten.x2, ten.y2).wait(2);
  ClickAt(script, ten.x2, ten.y2).shot("double.png");
  ClickAt(script, eleven.x2, eleven.y2).wait(20).shot("single.png");
  const auto run = RunDemo("mgrdemo", script);
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto d = Shot(run, "double");
  for (auto [x, y] : {std::pair{ten.x1, ten.y1}, {ten.x2, ten.y1}, {ten.x1, ten.y2}})
    EXPECT_EQ(d.at(x, y), kDoubleClickOutline) << x << "," << y;
  EXPECT_EQ(Mismatches(d, "My ID: 10", kButtonIdX, kButtonIdY), 0);
  const auto s = Shot(run, "single");
  EXPECT_NE(s.at(eleven.x1, eleven.y1), kDoubleClickOutline) << "one click is no double click";
  EXPECT_EQ(Mismatches(s, "My ID: 11", kButtonIdX, kButtonIdY), 0);
}

TEST(MgrdemoE2E, TheDialogChainOpensThreeDeepAndClosesWithTheMemoryBack) {
  const Rect chain = GridButton(kChainId);
  // The middle of the " Next " button of the dialog at that depth of the chain.
  auto click_next = [](e2e::Script& s, int depth) -> e2e::Script& {
    const int at = kChainStep * depth + kChainSize / 2;
    return ClickAt(s, kChainX + at, kChainY + at);
  };
  auto script = Started();
  Rest(ClickOn(script, GridButton(kMemoryId))).shot("before.png");
  Rest(ClickOn(script, chain)).shot("one.png");
  Rest(click_next(click_next(script, 0), 1)).shot("three.png");
  Rest(click_next(script, 2).wait(30)).shot("closed.png");
  Rest(ClickOn(script, chain)).shot("again.png");
  const auto run = RunDemo("mgrdemo", script);
  ASSERT_EQ(run.exit_code, 3) << run.err;

  const auto before = Shot(run, "before");
  const auto free_before = Memory(before);
  ASSERT_TRUE(free_before) << "grid button 2 shows the free memory";

  auto expect_dialog = [](const e2e::Image& shot, int depth) {
    SCOPED_TRACE(depth);
    const int x = kChainX + kChainStep * depth, y = kChainY + kChainStep * depth;
    const Rect next = {x + 1, y + 1, x + kChainSize - 1, y + kChainSize - 1};
    EXPECT_EQ(shot.at(x, y), kLight);
    EXPECT_EQ(shot.at(x + kChainSize, y + kChainSize), kDark);
    EXPECT_EQ(TextMismatches(shot, SmallThin(), kNextCaption, CaptionX(next, kNextCaption),
                             CaptionY(next), kText, kBackground),
              0);
  };
  const auto one = Shot(run, "one");
  expect_dialog(one, 0);
  const auto free_one = Memory(one);
  ASSERT_TRUE(free_one) << "each step shows the free memory";
  EXPECT_LT(*free_one, *free_before) << "the dialog takes memory";

  const auto three = Shot(run, "three");
  expect_dialog(three, 2);
  EXPECT_EQ(three.at(kChainX, kChainY), kLight) << "the first dialog under the others";
  EXPECT_EQ(three.at(kChainX + 5, kChainY + 5), kLight) << "and the second";

  const auto closed = Shot(run, "closed");
  EXPECT_EQ(Area(closed, 40, 40, 130, 130), Area(before, 40, 40, 130, 130))
      << "every dialog closed and the screen under them back";
  // A dialog holds its saved background (2.6 KB). The emulator's own queues are not the
  // program's memory: the figure comes back to the byte.
  EXPECT_GT(*free_before - *free_one, 2600u);
  const auto free_closed = Memory(closed);
  ASSERT_TRUE(free_closed);
  EXPECT_EQ(*free_closed, *free_before) << "all the chain's memory is given back";

  expect_dialog(Shot(run, "again"), 0);
}

TEST(MgrdemoE2E, TheWorkAreaDrawsInBothButtonsAndItsTallButtonClearsIt) {
  auto script = Started();
  // The press that starts the work area's loop is the stroke's first point.
  script.drag("left", 100, 60, 150, 80)
      .wait(kSettleTicks)
      .shot("left.png")
      .wait(1)
      .shot("left2.png");
  script.drag("right", 110, 64, 130, 72).wait(kSettleTicks);
  ClickAt(script, 200, 100).move(300, 100).wait(kSettleTicks).shot("dot.png");
  script.move(150, 90).down("left").move(160, 95).shot("drawing.png");
  script.up("left").wait(kSettleTicks);
  ClickOn(script, kTall).shot("cleared.png");
  script.click("left", 300, 200).wait(kSettleTicks);
  script.shot("out.png").wait(1).shot("out2.png");
  const auto run = RunDemo("mgrdemo", script);
  ASSERT_EQ(run.exit_code, 3) << run.err;

  const auto left = Shot(run, "left");
  EXPECT_EQ(left.at(100, 60), kLeftInk);
  EXPECT_EQ(left.at(125, 70), kLeftInk);
  EXPECT_EQ(left.at(kWorkArea.x1, kWorkArea.y1), kHighlight) << "the work area is highlighted";
  EXPECT_EQ(left.at(kWorkArea.x2, kWorkArea.y2), kHighlight);
  EXPECT_EQ(Mismatches(left, "My ID: 21000", kWorkIdX, kWorkIdY), 0);
  EXPECT_NE(Spinner2Step(left), 0) << "spinner 2 runs in the work area's loop";
  EXPECT_NE(Spinner2Step(left), Spinner2Step(Shot(run, "left2")));

  const auto dot = Shot(run, "dot");
  EXPECT_EQ(dot.at(120, 68), kRightInk) << "the right button draws in colour 0";
  EXPECT_EQ(dot.at(100, 60), kLeftInk);
  EXPECT_EQ(dot.at(200, 100), kLeftInk) << "a click sets one pixel";
  EXPECT_EQ(dot.at(201, 100), 0);
  EXPECT_EQ(dot.at(200, 101), 0);

  EXPECT_EQ(
      Mismatches(Shot(run, "drawing"), "X= 160  Y= 95 !!!", kPositionX, kPositionY, kPositionWidth),
      0);

  const auto cleared = Shot(run, "cleared");
  EXPECT_EQ(cleared.at(100, 60), 0);
  EXPECT_EQ(cleared.at(200, 100), 0);
  EXPECT_EQ(cleared.at(155, 92), 0);
  EXPECT_EQ(cleared.at(kDrawing.x1, kDrawing.y1), kDrawingOutline);

  const auto out = Shot(run, "out");
  EXPECT_EQ(out.at(kWorkArea.x1, kWorkArea.y1), kOutline) << "a press outside ends its loop";
  for (int y = kWorkIdY; y < kWorkIdY + 8; ++y)
    for (int x = kWorkIdX; x < kWorkIdX + kWorkIdClearWidth; ++x)
      ASSERT_EQ(out.at(x, y), 0) << "the label is cleared: " << x << "," << y;
  EXPECT_EQ(Area(out, kSpinner2X, kSpinner2Y, kSpinner2X + 5, kSpinner2Y + 7),
            Area(Shot(run, "out2"), kSpinner2X, kSpinner2Y, kSpinner2X + 5, kSpinner2Y + 7))
      << "spinner 2 stands still again";
}

TEST(MgrdemoE2E, AnAbandonedStrokeLeavesNothingPending) {
  // Pressed in the drawing area, dragged out of the work area and released there.
  auto script = Started();
  script.move(100, 60).down("left").move(110, 62).move(100, 200);
  script.up("left").wait(kSettleTicks);
  ClickAt(script, 150, 90).move(200, 170).wait(kSettleTicks).shot("a.png");
  const auto run = RunDemo("mgrdemo", script);
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto a = Shot(run, "a");
  EXPECT_EQ(Mismatches(a, "X= 200  Y= 170", kPositionX, kPositionY, kPositionWidth), 0)
      << "no \" !!!\" once the stroke is over";
  EXPECT_EQ(a.at(150, 90), kLeftInk) << "the next click sets its pixel";
}

TEST(MgrdemoE2E, BeepShowsEveryActionAndWhichButtonClicked) {
  const auto run = RunDemo("mgrdemo", [] {
    auto script = Started();
    ClickOn(script, kBeep).shot("left.png");
    ClickOn(script, kBeep, "right").shot("right.png");
    ClickOn(script, kTwoTone);
    return script;
  }());
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto left = Shot(run, "left");
  EXPECT_EQ(Mismatches(left, "L", kLeftLetterX, kLetterY, kLetterWidth), 0);
  EXPECT_EQ(Mismatches(left, "0", kActionX, kActionY, kActionWidth), 0) << "the click's action";
  const auto right = Shot(run, "right");
  EXPECT_EQ(Mismatches(right, "R", kRightLetterX, kLetterY, kLetterWidth), 0);
  EXPECT_EQ(Mismatches(right, "", kLeftLetterX, kLetterY, kLetterWidth), 0) << "the L is gone";

  // The left click's tone, then the small button's two.
  std::vector<std::string> tones;
  for (const auto& line : run.trace)
    if (line.rfind("tone ", 0) == 0) tones.push_back(line);
  EXPECT_EQ(tones, (std::vector<std::string>{"tone 500 20", "tone 500 20", "tone 550 20"}));
}

TEST(MgrdemoE2E, AnyKeyEndsItInEveryLoop) {
  struct Where {
    const char* name;
    void (*steps)(e2e::Script&);
  };
  const Where wheres[] = {
      {"the main screen", [](e2e::Script&) {}},
      {"the work area's loop", [](e2e::Script& s) { s.click("left", 100, 60).wait(kSettleTicks); }},
      {"a dialog of the chain", [](e2e::Script& s) { ClickOn(s, GridButton(kChainId)); }},
  };
  for (const Where& w : wheres)
    for (const char* key : {"x", "F12", "F2"}) {
      SCOPED_TRACE(std::string(w.name) + ", key " + key);
      // Every key, whichever moment of a pass it comes in.
      for (int pause : {0, 1}) {
        auto script = Started();
        w.steps(script);
        script.wait(pause).key(key).wait(kSettleTicks).shot("never.png");
        const auto run = RunDemo("mgrdemo", script);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_FALSE(run.has("shot never.png"));
        EXPECT_FALSE(run.has("tone 500 10")) << "ended by the exit callback, not by the loop";
      }
    }
}

TEST(MgrdemoE2E, Button45AsksWhetherToQuit) {
  const int len = std::max(SmallThin().measure(kQuitQuestion), 90);
  const int left = (319 - len) / 2 - 4, right = 319 - left, b = (left + right - 90) / 2;
  const int yes_x = b + 15, no_x = b + 75, answer_y = 139;
  // Button 45 reaches x 317: clicked left of x 311, so that the view does not pan.
  const int quit_x = GridButton(kQuitId).x1 + 1, quit_y = 19;
  auto script = Started();
  ClickAt(script, quit_x, quit_y).shot("asked.png");
  ClickAt(script, no_x, answer_y).shot("still.png");
  ClickAt(script, quit_x, quit_y);
  ClickAt(script, yes_x, answer_y).wait(10).shot("never.png");
  const auto run = RunDemo("mgrdemo", script);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.has("shot still.png")) << "No goes on";
  EXPECT_FALSE(run.has("shot never.png")) << "Yes ends it";
  const auto asked = Shot(run, "asked");
  const int text_x = left + (right - left - SmallThin().measure(kQuitQuestion) + 1) / 2;
  EXPECT_EQ(TextMismatches(asked, SmallThin(), kQuitQuestion, text_x, 114, kText, kBackground), 0);
}

TEST(MgrdemoE2E, ThePositionLineLeavesNothingUnderTheCursor) {
  // The same last position, once reached over the position line's figures and once straight.
  // (Below y 231 the view would pan.)
  const auto across = RunDemo("mgrdemo", Started()
                                             .move(12, 226)
                                             .wait(2)
                                             .move(20, 229)
                                             .wait(2)
                                             .move(31, 230)
                                             .wait(2)
                                             .move(200, 170)
                                             .wait(2)
                                             .shot("a.png"));
  const auto straight = RunDemo("mgrdemo", Started().move(200, 170).wait(2).shot("a.png"));
  ASSERT_EQ(across.exit_code, 3) << across.err;
  ASSERT_EQ(straight.exit_code, 3) << straight.err;
  EXPECT_EQ(Area(Shot(across, "a"), 0, 226, 140, 239), Area(Shot(straight, "a"), 0, 226, 140, 239));
}

TEST(MgrdemoE2E, PansToShowTheBeepButtonsRightEdge) {
  // Beep's outer ring runs down logical x 320, one past the unpanned screen.
  const auto run = RunDemo(
      "mgrdemo", Started().shot("home.png").move(320, 100).wait(kSettleTicks).shot("right.png"));
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto right = Shot(run, "right");
  EXPECT_EQ(right.at(kBeep.x2 + 1 - 10, 118), kDark);
  EXPECT_EQ(right.at(kBeep.x2 - 10, 118), kDark);
  EXPECT_EQ(Shot(run, "home").at(kBeep.x2, 118), kDark);
}

}  // namespace
