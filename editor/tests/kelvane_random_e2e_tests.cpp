// kelvane under random input: clicks, drags and keys over the main screen and whatever dialog is
// open, in a directory with sprites, libraries, a palette and a bad file to load, from fixed
// seeds. A run must end with its script (exit code 3): no crash, no hang, and (in the
// sanitizers' build) no report.
//
// A failure names its seed; KELVANE_RANDOM_SEED=N reruns it, E2E_KEEP=1 keeps the script and
// what the run left in its directory. KELVANE_RANDOM_STEPS sets the length of each run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "platform/host/testing/random_input.h"

namespace kelvane_test {
namespace {

const char* const kKeys[] = {"a",     "Z",    "7",    ".",    "-",     "+",    "Space", "Backspace",
                             "Enter", "Esc",  "Del",  "Left", "Right", "Home", "End",   "Ins",
                             "Up",    "Down", "PgUp", "PgDn", "y",     "n",    "h",     "v",
                             "f",     "e",    "q",    "1",    "9",     "F1",   "F2",    "Tab"};
const char* const kButtons[] = {"left", "left", "left", "right", "middle"};
const char* const kNames[] = {"A.PBM", "L.SLB", "*.PBM", "*.SLB", "P.PAL", "SUB", "..", "D:"};

class Monkey : e2e::RandomChoices {
 public:
  explicit Monkey(uint32_t seed) : RandomChoices(seed) {}

  std::string Script(int steps) {
    return e2e::ScriptOfLines(steps, [this](int) { return Step(); });
  }

 private:
  // Anywhere on the screen but the Quit button, whose question a stray y would answer; F12 is
  // never pressed either: both would end the run before its script.
  Point Anywhere() {
    for (;;) {
      const Point p{Between(0, 319), Between(0, 239)};
      if (!(p.x >= 287 && p.y >= 225)) return p;
    }
  }

  std::string Step() {
    e2e::Script s;
    const Point p = Anywhere();
    switch (Below(12)) {
      case 0:
      case 1:
      case 2:
        return s.click(Pick(kButtons), p.x, p.y);
      case 3: {
        const Point q = Anywhere();
        return s.drag(Pick(kButtons), p.x, p.y, q.x, q.y);
      }
      case 4: {  // a press held a while: shifts and held arrows repeat once a tick
        const std::string button = Pick(kButtons);
        return s.move(p.x, p.y).down(button).wait(Between(1, 4)).up(button);
      }
      case 5: {  // a press that jumps to another place before it lets go
        const std::string button = Pick(kButtons);
        const Point q = Anywhere();
        return s.move(p.x, p.y).down(button).move(q.x, q.y).up(button);
      }
      case 6:
      case 7:
        return s.key(Pick(kKeys));
      case 8:
        return s.type(Pick(kNames));
      case 9:
        return s.wait(Between(1, 3));
      default:
        return s.move(p.x, p.y);
    }
  }
};

class KelvaneRandomInput : public ::testing::TestWithParam<int> {};

TEST_P(KelvaneRandomInput, EndsWithItsScriptAndNoReport) {
  const auto seed =
      static_cast<uint32_t>(e2e::EnvInt("KELVANE_RANDOM_SEED", 20270105) + GetParam());
  const int steps = e2e::EnvInt("KELVANE_RANDOM_STEPS", RANDOM_STEPS);
  SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << steps << " steps; rerun with "
                                    << "KELVANE_RANDOM_SEED=" << seed
                                    << " E2E_KEEP=1 kelvane_random_tests --gtest_filter='*/0'");
  const std::vector<uint8_t> icons = SlbFile(TestIcons());
  const ProgramDir p = MakeProgramDir(icons);
  // What the file dialogs find: a sprite, a library, a palette, files that must be refused,
  // and a directory to enter.
  WriteFile(p.dir + "A.PBM", PatternPbm(2, 10));
  WriteFile(p.dir + "BAD.PBM", {200, 200, 1, 2, 3});
  WriteFile(p.dir + "L.SLB", SlbFile({{"ONE", PatternPbm(1, 8)}, {"TWO", PatternPbm(4, 30, 7)}}));
  WriteFile(p.dir + "BAD.SLB", {0x0A, 0xFE, 5, 0, 9, 9});
  WriteFile(p.dir + "P.PAL", TestPalette());
  std::filesystem::create_directory(p.dir + "SUB");
  WriteFile(p.dir + "SUB/B.PBM", PatternPbm(3, 3));
  // C: is this directory and no other drive is mapped: the file dialogs, which walk up to the
  // drive's root and save wherever a random click confirms, never reach the host's own files.
  // The DOS shell comes straight back.
  e2e::Options options;
  options.env = {{"PC_DRIVES", "C=" + p.dir.substr(0, p.dir.size() - 1)}, {"SHELL", "/bin/true"}};
  std::map<std::string, std::vector<uint8_t>> before;
  for (const char* name : {"kelvane.ini", "TEST.PAL", "SMALTHIN.FNT"})
    before[name] = ReadBytes(p.dir + name);
  const auto run = RunKelvaneIn(p, p.dir, Monkey(seed).Script(steps), options);
  EXPECT_EQ(e2e::SanitizerReport(run), "") << run.err.substr(0, 4000);
  // A file saved over one the editor reads at its start-up (its icons, ini, palette or font),
  // confirmed with y, stops it at its next start-up after the DOS shell, as a damaged install
  // does; that is the user's doing. A save can also go over the host's trace file here.
  bool startup_files_intact = ReadBytes(p.dir + "icons.slb") == icons;
  for (const char* name : {"kelvane.ini", "TEST.PAL", "SMALTHIN.FNT"})
    startup_files_intact = startup_files_intact && ReadBytes(p.dir + name) == before.at(name);
  if (startup_files_intact)
    EXPECT_EQ(run.exit_code, 3) << run.out.substr(0, 2000);
  else
    EXPECT_TRUE(run.exit_code == 235 || run.exit_code < 124)
        << run.exit_code << ": a start-up failure of its own, not a signal or a hang";
}

INSTANTIATE_TEST_SUITE_P(Seeded, KelvaneRandomInput, ::testing::Range(0, RANDOM_RUNS));

}  // namespace
}  // namespace kelvane_test
