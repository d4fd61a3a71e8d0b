// mgrdemo end to end: its screen, the spinners, double clicks, the free memory and the chain of
// dialogs, drawing in the work area, "Beep", the quit question, keys, and the pan.
//
// mgrdemo looks at the keyboard in a callback on every pass, so the headless host lets a step
// in after two passes even while messages are still queued: its scripts wait a few ticks after
// each step that queues several of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/tests/demo_fixture.h"

namespace {

using namespace demo_test;
using namespace mgrdemo;

const Font& SmallThin() {
  static const Font font(RunTreeFont());
  return font;
}

// Start-up queues a message for every object drawn; they are worked off before the first step.
const std::string kStart = "move 300 170\nwait 40\n";
const std::string kSettle = "wait 6\n";

std::string At(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}
std::string Middle(const Rect& r) {
  return At((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}
std::string Click(const Rect& r, const char* button = "left") {
  return std::string("click ") + button + " " + Middle(r) + "\n" + kSettle;
}

int CaptionX(const Rect& r, const std::string& text) {
  return r.x1 + (r.x2 - r.x1 - SmallThin().measure(text)) / 2;
}
int CaptionY(const Rect& r) {
  return r.y1 + (r.y2 - r.y1 - SmallThin().height()) / 2 + 1;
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
      RunDemo("mgrdemo", kStart + "shot a.png\nwait 1\nshot b.png\nwait 1\nshot c.png\n");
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
        ASSERT_EQ(a.at(300 + c, 170 + r), CursorPixel(c, r)) << c << "," << r;
      }
}

TEST(MgrdemoE2E, ADoubleClickOutlinesAGridButton) {
  const Rect ten = GridButton(10), eleven = GridButton(11);
  // The mouse rests on the buttons' bottom-right corners, where the cursor hides the least.
  const auto run = RunDemo(
      "mgrdemo", kStart + "click left " + At(ten.x2, ten.y2) + "\nwait 2\nclick left " +
                     At(ten.x2, ten.y2) + "\n" + kSettle + "shot double.png\nclick left " +
                     At(eleven.x2, eleven.y2) + "\n" + kSettle + "wait 20\nshot single.png\n");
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
  auto next_at = [](int depth) { return At(kChainX + 5 * depth + 25, kChainY + 5 * depth + 25); };
  const std::string away = "move 300 170\n" + kSettle;
  const auto run =
      RunDemo("mgrdemo", kStart + Click(GridButton(kMemoryId)) + away + "shot before.png\n" +
                             Click(chain) + away + "shot one.png\nclick left " + next_at(0) + "\n" +
                             kSettle + "click left " + next_at(1) + "\n" + kSettle + away +
                             "shot three.png\nclick left " + next_at(2) + "\nwait 30\n" + away +
                             "shot closed.png\n" + Click(chain) + away + "shot again.png\n");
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
  // A dialog holds its saved background (2.6 KB); the figure also moves by a few hundred bytes
  // with the emulator's own input queue, so it is compared to within less than that.
  EXPECT_GT(*free_before - *free_one, 2600u);
  const auto free_closed = Memory(closed);
  ASSERT_TRUE(free_closed);
  EXPECT_LT(std::abs(static_cast<long>(*free_closed) - static_cast<long>(*free_before)), 1024)
      << "all the chain's memory is given back";

  expect_dialog(Shot(run, "again"), 0);
}

TEST(MgrdemoE2E, TheWorkAreaDrawsInBothButtonsAndItsTallButtonClearsIt) {
  const auto run = RunDemo(
      "mgrdemo", kStart + "drag left 100 60 150 80\n" + kSettle +
                     "shot left.png\nwait 1\nshot left2.png\ndrag right 110 64 130 72\n" + kSettle +
                     "click left 200 100\n" + kSettle + "move 300 100\n" + kSettle +
                     "shot dot.png\nmove 150 90\ndown left\nwait 2\nmove 160 95\nwait 2\n"
                     "shot drawing.png\nup left\n" +
                     kSettle + Click(kTall) +
                     "shot cleared.png\nmove 300 200\ndown left\nwait 2\nup left\n" + kSettle +
                     "shot out.png\nwait 1\nshot out2.png\n");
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
  const auto run = RunDemo("mgrdemo", kStart +
                                          "move 100 60\ndown left\nwait 2\nmove 110 62\nwait 2\n"
                                          "move 100 200\nwait 2\nup left\n" +
                                          kSettle + "click left 150 90\n" + kSettle +
                                          "move 200 170\n" + kSettle + "shot a.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto a = Shot(run, "a");
  EXPECT_EQ(Mismatches(a, "X= 200  Y= 170", kPositionX, kPositionY, kPositionWidth), 0)
      << "no \" !!!\" once the stroke is over";
  EXPECT_EQ(a.at(150, 90), kLeftInk) << "the next click sets its pixel";
}

TEST(MgrdemoE2E, BeepShowsEveryActionAndWhichButtonClicked) {
  const auto run =
      RunDemo("mgrdemo", kStart + Click(kBeep) + "shot left.png\n" + Click(kBeep, "right") +
                             "shot right.png\n" + Click(kTwoTone));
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
    std::string steps;
  };
  const Where wheres[] = {
      {"the main screen", ""},
      {"the work area's loop", "move 100 60\ndown left\nwait 2\nup left\n" + kSettle},
      {"a dialog of the chain", Click(GridButton(kChainId))},
  };
  for (const Where& w : wheres)
    for (const char* key : {"x", "F12", "F2"}) {
      SCOPED_TRACE(std::string(w.name) + ", key " + key);
      // Every key, whichever moment of a pass it comes in.
      for (const char* pause : {"", "wait 1\n"}) {
        const auto run = RunDemo("mgrdemo", kStart + w.steps + pause + "key " + key + "\n" +
                                                kSettle + "shot never.png\n");
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_FALSE(run.has("shot never.png"));
        EXPECT_FALSE(run.has("tone 500 10")) << "ended by the exit callback, not by the loop";
      }
    }
}

TEST(MgrdemoE2E, Button45AsksWhetherToQuit) {
  const int len = std::max(SmallThin().measure(kQuitQuestion), 90);
  const int left = (319 - len) / 2 - 4, right = 319 - left, b = (left + right - 90) / 2;
  const std::string yes = At(b + 15, 139), no = At(b + 75, 139);
  // Button 45 reaches x 317: clicked left of x 311, so that the view does not pan.
  const std::string quit = "click left " + At(GridButton(kQuitId).x1 + 1, 19) + "\n" + kSettle;
  const auto run =
      RunDemo("mgrdemo", kStart + quit + "shot asked.png\n" + "click left " + no + "\n" + kSettle +
                             "shot still.png\n" + quit + "click left " + yes + "\n" + kSettle +
                             "wait 10\n" + "shot never.png\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.has("shot still.png")) << "No goes on";
  EXPECT_FALSE(run.has("shot never.png")) << "Yes ends it";
  const auto asked = Shot(run, "asked");
  const int text_x = left + (right - left - SmallThin().measure(kQuitQuestion) + 1) / 2;
  EXPECT_EQ(TextMismatches(asked, SmallThin(), kQuitQuestion, text_x, 114, kText, kBackground), 0);
}

TEST(MgrdemoE2E, ThePositionLineLeavesNothingUnderTheCursor) {
  // The same last position, once reached over the position line's figures and once straight.
  const auto across = RunDemo("mgrdemo", kStart +
                                             "move 12 226\nwait 2\nmove 20 229\nwait 2\n"
                                             "move 31 230\nwait 2\nmove 200 170\nwait 2\n"
                                             "shot a.png\n");
  const auto straight = RunDemo("mgrdemo", kStart + "move 200 170\nwait 2\nshot a.png\n");
  ASSERT_EQ(across.exit_code, 3) << across.err;
  ASSERT_EQ(straight.exit_code, 3) << straight.err;
  EXPECT_EQ(Area(Shot(across, "a"), 0, 226, 140, 239), Area(Shot(straight, "a"), 0, 226, 140, 239));
}

TEST(MgrdemoE2E, PansToShowTheBeepButtonsRightEdge) {
  // Beep's outer ring runs down logical x 320, one past the unpanned screen.
  const auto run =
      RunDemo("mgrdemo", kStart + "shot home.png\nmove 320 100\n" + kSettle + "shot right.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto right = Shot(run, "right");
  EXPECT_EQ(right.at(kBeep.x2 + 1 - 10, 118), kDark);
  EXPECT_EQ(right.at(kBeep.x2 - 10, 118), kDark);
  EXPECT_EQ(Shot(run, "home").at(kBeep.x2, 118), kDark);
}

}  // namespace
