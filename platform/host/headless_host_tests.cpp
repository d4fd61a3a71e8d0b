// The headless host end to end: the probe runs as its own process with a script, as every
// program's tests will run theirs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/host/testing/e2e.h"
#include "platform/host/testing/hostprobe_pattern.h"

namespace {

using e2e::Options;

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

e2e::Run probe(const std::string& script, std::vector<std::string> args = {}) {
  Options o;
  o.args = std::move(args);
  return e2e::run(HOSTPROBE, script, o);
}

TEST(Headless, ShotIsThePictureAsPaletteIndicesExactly) {
  auto run = probe("shot a.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  auto shot = e2e::read_png(run.dir + "/a.png");
  ASSERT_EQ(shot.width, hostprobe::kWidth);
  ASSERT_EQ(shot.height, hostprobe::kHeight);
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) wrong += shot.at(x, y) != hostprobe::pattern(x, y);
  }
  EXPECT_EQ(wrong, 0);
  // The DAC's 6-bit values scaled to 8 bits, rounded: 1 -> 4, 31 -> 125, 62 -> 251, 32 -> 130.
  auto rgb = [&](int i) {
    return std::vector<int>{shot.rgb[i * 3], shot.rgb[i * 3 + 1], shot.rgb[i * 3 + 2]};
  };
  EXPECT_EQ(rgb(1), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(rgb(250), (std::vector<int>{4, 125, 251}));
  EXPECT_EQ(rgb(251), (std::vector<int>{130, 134, 28}));
}

TEST(Headless, TracesModeToneLooksAndTheEndOfTheScript) {
  auto run = probe("pixel 0 0\npixel 5 50\nshot b.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  EXPECT_EQ(run.trace, (std::vector<std::string>{"mode 19", "tone 440 100", "pixel 0 0 1",
                                                 "pixel 5 50 55", "shot b.png", "end of script"}));
}

TEST(Headless, WithoutAScriptTheProgramRunsUntilItSettles) {
  Options o;
  o.env["PC_SCRIPT"] = "";
  auto run = e2e::run(HOSTPROBE, "", o);
  EXPECT_EQ(run.exit_code, 3) << run.err;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back(), "end of script");
}

TEST(Headless, AProgramThatEndsByItselfExitsWithItsOwnCode) {
  auto run = probe("shot never.png\n", {"exit", "7"});
  EXPECT_EQ(run.exit_code, 7) << run.err;
  EXPECT_TRUE(run.has("exit 7"));
  EXPECT_FALSE(run.has("end of script"));
}

TEST(Headless, ArgvZeroIsTheDosPathOfTheProgram) {
  auto run = probe("", {"exit", "0"});
  auto self = lines_starting(run.out, "self ");
  ASSERT_EQ(self.size(), 1u) << run.out;
  EXPECT_EQ(self[0].rfind("self C:\\", 0), 0u) << self[0];
  EXPECT_EQ(self[0].find('/'), std::string::npos) << self[0];
}

TEST(Headless, KeysReachTheProgramAsTheBiosGivesThem) {
  auto run = probe("key Enter\nkey F1\nkey Ctrl+a\ntype Hi!\nkey Shift+F12\nkey Left\nkey Esc\n");
  // Esc ends the probe before the script does.
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(lines_starting(run.out, "key "),
            (std::vector<std::string>{"key 13", "key 314", "key 1", "key 72", "key 105", "key 33",
                                      "key 391", "key 330", "key 27"}));
  EXPECT_TRUE(run.has("mode 3"));
  EXPECT_TRUE(run.has("exit 0"));
}

TEST(Headless, DragMovesInOnePixelStepsWithTheButtonHeld) {
  auto run = probe("move 30 60\ndrag left 10 50 14 52\nclick right\nshot d.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  auto mouse = lines_starting(run.out, "mouse ");
  ASSERT_FALSE(mouse.empty());
  mouse.erase(mouse.begin());  // where the driver put the mouse at reset
  EXPECT_EQ(mouse, (std::vector<std::string>{"mouse 30 60 0", "mouse 10 50 0", "mouse 10 50 1",
                                             "mouse 11 51 1", "mouse 12 51 1", "mouse 13 52 1",
                                             "mouse 14 52 1", "mouse 14 52 0", "mouse 14 52 2",
                                             "mouse 14 52 0"}));
  auto shot = e2e::read_png(run.dir + "/d.png");
  for (auto [x, y] : {std::pair{30, 60}, {10, 50}, {12, 51}, {14, 52}}) {
    EXPECT_EQ(shot.at(x, y), hostprobe::kBoxColour) << x << "," << y;
  }
  EXPECT_EQ(shot.at(20, 60), hostprobe::pattern(20, 60));
}

// A press that starts a loop of its own (a canvas, a panel) must still be down when that loop
// first reads the mouse, as with a quick click in the window, whichever poll of the program's
// pass the host's step comes at: the steps before the click shift that.
TEST(Headless, AClickReachesTheLoopThatItsPressStarts) {
  for (const std::string before : {"", "wait 1\n", "move 7 7\n", "key x\n", "wait 1\nkey x\n"}) {
    SCOPED_TRACE(before);
    for (const std::string click : {"click left 40 40\n", "move 40 40\ndown left\nup left\n"}) {
      SCOPED_TRACE(click);
      auto run = probe(before + click, {"nested"});
      ASSERT_EQ(run.exit_code, 3) << run.err;
      EXPECT_EQ(lines_starting(run.out, "inner "),
                (std::vector<std::string>{"inner 40 40 1", "inner 40 40 0"}));
    }
  }
}

TEST(Headless, WaitLetsThatManyTimerTicksPass) {
  auto run = probe("key t\nwait 5\nkey t\nwait 0\nkey t\n");
  ASSERT_EQ(run.exit_code, 3) << run.err;
  auto ticks = lines_starting(run.out, "ticks ");
  ASSERT_EQ(ticks.size(), 3u) << run.out;
  auto n = [&](int i) { return std::stoul(ticks[i].substr(6)); };
  EXPECT_EQ(n(1) - n(0), 5u);
  EXPECT_EQ(n(2), n(1));
}

TEST(Headless, SixteenColourShotsHoldIndicesUpTo15) {
  auto run = probe("shot v.png\npixel 320 240\n", {"vga16"});
  ASSERT_EQ(run.exit_code, 3) << run.err;
  auto shot = e2e::read_png(run.dir + "/v.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  for (const auto& p : hostprobe::kVga16Pixels) EXPECT_EQ(shot.at(p.x, p.y), p.colour);
  EXPECT_EQ(shot.at(1, 1), 0);
  EXPECT_TRUE(run.has("pixel 320 240 12"));
  EXPECT_TRUE(run.has("mode 18"));
}

TEST(Headless, AProgramThatDrawsOnEveryPassStillSettlesAtItsPolls) {
  // A heartbeat redrawn on every pass: each step must settle, and the script runs to its end.
  auto run =
      probe("move 40 40\nwait 3\nkey t\nclick left 50 50\npixel 50 50\nshot c.png\n", {"counter"});
  ASSERT_EQ(run.exit_code, 3) << run.err;
  EXPECT_TRUE(run.has("pixel 50 50 " + std::to_string(hostprobe::kBoxColour)));
  EXPECT_EQ(run.trace.back(), "end of script");
  // The counter moved on while the script ran: its bits are not all clear.
  auto shot = e2e::read_png(run.dir + "/c.png");
  int lit = 0;
  for (int x = 0; x < 16; ++x) lit += shot.at(x, 0) == hostprobe::kBoxColour;
  EXPECT_GT(lit, 0);
}

// The watchdog ends a scripted run whose start or step does not settle, and says which on
// standard error; a run without a script has no watchdog and takes as long as it takes.
TEST(Headless, AProgramThatDoesNotSettleTimesOutOnlyWhenScripted) {
  struct Case {
    std::vector<std::string> args;
    std::string script;  // "-": none
    int exit_code;
    std::string what;  // what did not settle
  } cases[] = {
      {{"spin"}, "shot a.png\n", 124, "its start"},
      {{}, "move 1 1\nkey s\nshot a.png\n", 124, "line 2"},
      {{"spin", "500"}, "-", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Options o;
    o.args = c.args;
    o.env["PC_SETTLE_MS"] = "100";
    if (c.script == "-") o.env["PC_SCRIPT"] = "";
    auto run = e2e::run(HOSTPROBE, c.script == "-" ? "" : c.script, o);
    std::string trace;
    for (const auto& line : run.trace) trace += line + "\n";
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err << trace;
    if (c.exit_code == 0) {
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.trace.back(), "exit 0") << trace;
      continue;
    }
    ASSERT_FALSE(run.trace.empty()) << run.err;
    EXPECT_EQ(run.trace.back(), "timeout") << trace;
    const std::string what = c.what == "its start" ? c.what : run.dir + "/pc_script.txt " + c.what;
    EXPECT_EQ(run.err, "hostprobe: " + what +
                           " did not settle within 100 ms; the headless host ended it (exit "
                           "code 124)\n");
  }
}

TEST(Headless, BadScriptsAndSettingsStopTheRunWithTwo) {
  struct {
    std::string script;
    std::map<std::string, std::string> env;
    std::string says;
  } cases[] = {
      {"move 1 2\njump 3 4\n", {}, "line 2: unknown step \"jump\""},
      {"shot a.png\npixel 320 0\n", {}, "line 2: pixel 320 0 is outside the 320x240 picture"},
      {"shot no/such/dir/a.png\n", {}, "line 1: cannot write"},
      {"", {{"PC_SCRIPT", "/no/such/script"}}, "cannot read the script"},
      {"", {{"PC_HOST", "telnet"}}, "unknown host"},
      {"", {{"PC_DRIVES", "D:/tmp"}}, "PC_DRIVES"},
      {"", {{"PC_SETTLE_MS", "soon"}}, "PC_SETTLE_MS"},
  };
  for (const auto& c : cases) {
    Options o;
    o.env = c.env;
    auto run = e2e::run(HOSTPROBE, c.script, o);
    EXPECT_EQ(run.exit_code, 2) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST(Harness, PassesStandardInputAndCollectsOutput) {
  // /bin/sh stands in for a program: the harness is about processes, not the machine.
  Options o;
  o.args = {"-c", "cat; echo oops >&2; echo \"$PC_HOST $EXTRA\"; exit 5"};
  o.env["EXTRA"] = "x";
  o.stdin_text = "hello\n";
  auto run = e2e::run("/bin/sh", "", o);
  EXPECT_EQ(run.exit_code, 5);
  EXPECT_EQ(run.out, "hello\nheadless x\n");
  EXPECT_EQ(run.err, "oops\n");
}

}  // namespace
