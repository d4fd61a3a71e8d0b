// design under random input: clicks, drags and keys over the bar, the dialogs and the canvas,
// with every object operation armed in turn, from fixed seeds. A run must end with its script:
// no crash, no hang, and (in the sanitizers' build) no report.
//
// A failure names its seed; DESIGN_RANDOM_SEED=N reruns it, E2E_KEEP=1 keeps the script and
// what the run left in its directory. DESIGN_RANDOM_STEPS sets the length of each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "design/tests/design_fixture.h"
#include "platform/host/testing/random_input.h"

namespace design_test {
namespace {

// Where the dialogs put their controls, whether or not a dialog is open.
const Rect kFileOk = {220, 255, 280, 266}, kFileCancel = {320, 255, 380, 266};
const char* const kKeys[] = {"a",   "Z",   "7",    ".",     "-",    "Space", "Backspace", "Enter",
                             "Esc", "Del", "Left", "Right", "Home", "End",   "Ins",       "Tab"};
const char* const kButtons[] = {"left", "left", "left", "right", "middle"};
const char* const kNames[] = {"A.LAY", "B.LAY", "C.LAY"};

// Steps as the headless host counts them, one script line each: clicks (on the canvas too),
// short drags, presses and releases, keys, moves, waits, and now and then a whole gesture (choosing
// and arming an operation, saving or loading a layout), whose lines count too.
class Monkey : e2e::RandomChoices {
 public:
  explicit Monkey(uint32_t seed) : RandomChoices(seed) {}

  std::string Script(int steps) {
    int operation = 0;
    return e2e::ScriptOfLines(steps, [&](int lines) {
      // Every operation armed in turn, Paste and Cancel among them.
      return lines % 40 == 0 ? Operate(static_cast<Operation>(operation++ % kNoOperation + 1))
                             : Step();
    });
  }

 private:
  int Near(int v, int lo, int hi) { return std::clamp(v + Between(-16, 16), lo, hi); }

  // A point of the canvas, now and then a little beyond its edges.
  int CanvasX() { return Between(0, 336); }
  int CanvasY() { return Between(16, 272); }

  // A point anywhere but on Quit: a button going down and up wherever the mouse is (or a drag
  // let go there) would ask the question that a random Enter answers, ending the run early.
  std::pair<int, int> OffQuit(int x, int y) {
    while (x >= kQuit.x1 && x <= kQuit.x2 && y >= kQuit.y1 && y <= kQuit.y2)
      x = Between(0, 639), y = Between(0, 479);
    return {x, y};
  }
  std::pair<int, int> Anywhere() { return OffQuit(Between(0, 639), Between(0, 479)); }

  Rect DialogControl() {
    std::vector<Rect> all = {kFileOk, kFileCancel, kFileNameBox, kInfoOk, kInfoCancel,
                             kInfoX1, kInfoY1,     kInfoX2,      kInfoY2};
    for (int k = 1; k <= 5; ++k) all.push_back(Choice(k));
    for (int k = 1; k <= kNoOperation; ++k) all.push_back(OperChoice(k));
    for (int i = 0; i < 5; ++i) all.push_back(InfoText(i));
    return all[static_cast<size_t>(Below(static_cast<int>(all.size())))];
  }

  Rect BarControl() {
    // All of the bar but Quit, whose question a stray Enter would answer.
    const Rect bar[] = {kNewObject, kType, kOperations, kOperation, kTest, kTestMode,
                        kSave,      kLoad, kSnap,       kSnapBox,   kGrid};
    return Pick(bar);
  }

  std::string ClickIn(const Rect& r) {
    return e2e::Script().click(Pick(kButtons), Between(r.x1, r.x2), Between(r.y1, r.y2));
  }

  std::string Step() {
    e2e::Script s;
    switch (Below(16)) {
      case 0:  // a click of any button on the canvas
      case 1: {
        const std::string button = Pick(kButtons);
        return s.click(button, CanvasX(), CanvasY());
      }
      case 2: {
        const int x = CanvasX(), y = CanvasY();
        const auto [x2, y2] = OffQuit(Near(x, 0, 639), Near(y, 0, 479));
        return s.drag(Pick(kButtons), x, y, x2, y2);
      }
      case 3:
      case 4:
        return s.click("left", CanvasX(), CanvasY());
      case 5:  // a button goes down or up wherever the mouse is
        return Below(2) ? s.down(Pick(kButtons)) : s.up(Pick(kButtons));
      case 6:
      case 7:
        return ClickIn(BarControl());
      case 8:
      case 9:
        return ClickIn(DialogControl());
      case 10:
      case 11:
        return s.key(Pick(kKeys));
      case 12:
        return Click(kType);
      case 13:
        if (Below(4)) {
          const auto [x, y] = Anywhere();
          return s.move(x, y);
        }
        return (Below(2) ? SaveAs : LoadFrom)(Pick(kNames), Between(0, 6));
      case 14:
        return s.wait(Between(1, 3));
      default: {
        const auto [x, y] = Anywhere();
        return s.move(x, y);
      }
    }
  }
};

// One run of the RANDOM_RUNS: the sanitizers' build makes several, each a program of its own
// from its own seed, since a run must end within the harness's time limit.
class DesignRandomInput : public ::testing::TestWithParam<int> {};

TEST_P(DesignRandomInput, EndsWithItsScriptAndNoReport) {
  const auto seed = static_cast<uint32_t>(e2e::EnvInt("DESIGN_RANDOM_SEED", 20260117) + GetParam());
  const int steps = e2e::EnvInt("DESIGN_RANDOM_STEPS", RANDOM_STEPS);
  SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << steps << " steps; rerun with "
                                    << "DESIGN_RANDOM_SEED=" << seed
                                    << " E2E_KEEP=1 design_random_tests --gtest_filter='*/0'");
  const DesignDir dir;
  // A layout of all four kinds to start from, with texts.
  dir.put("a.lay", Dos("$300\n" + ObjectLines("ScrObj", 8, 8, 60, 40, 300, ".nplain\n") +
                       ObjectLines("Button", 80, 8, 140, 40, 301, ".iID_B\n!1c\n") +
                       ObjectLines("ChkBox", 8, 60, 40, 92, 302) +
                       ObjectLines("StrBox", 60, 60, 200, 76, 303, ".hH\n!2x\n")));
  const auto run = RunDesign(dir, LoadFrom("A.LAY") + Monkey(seed).Script(steps));
  EXPECT_EQ(run.exit_code, 3) << run.err.substr(0, 4000);
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back(), "end of script");
  EXPECT_EQ(e2e::SanitizerReport(run), "") << run.err.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Seeded, DesignRandomInput, ::testing::Range(0, RANDOM_RUNS));

}  // namespace
}  // namespace design_test
