// Text boxes end to end: their test program runs headless, driven by mouse and key steps; the
// caret's pixels, the scrolled text, the beeps in the trace and what the program's handler
// received (its standard output) are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/testing/e2e.h"
#include "toolkit/tests/strprobe_layout.h"

namespace {

using namespace strprobe;

// The system colours after v_ResetColors.
constexpr int kBackground = 3, kText = 6, kHigh = 2, kOutline = 5;
// The mouse rests on each box's bottom edge: its cursor, drawn below and right of that point,
// stays off the text and the caret that the checks look at.
constexpr const char* kIntoName = "move 190 40\n";
constexpr const char* kIntoGreeting = "move 190 80\n";
constexpr const char* kIntoLong = "move 190 190\n";
// This point lies outside all three boxes and the button, so moving here ends a running edit by
// leaving its box.
constexpr const char* kAway = "move 300 120\n";
constexpr const char* kReportClick = "click left 250 210\n";

// Appends the F12 that ends the program, so each script must end in a newline or the key step
// would join its last line.
e2e::Run Probe(const std::string& script) {
  return e2e::run(STRPROBE, script + "key F12\n");
}

// Compares whole trace lines, so counting "tone 200 1" does not pick up a longer line such as
// "tone 200 10".
int Count(const e2e::Run& run, const std::string& line) {
  return static_cast<int>(std::count(run.trace.begin(), run.trace.end(), line));
}

// The newline that ends the output adds no empty entry, so back() is the last line the program
// printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The pixels of one colour inside a box, left of the mouse cursor's column `right`.
struct Found {
  // With no match, minX and maxX stay at 1000 and -1, values that can satisfy an ordering check by
  // accident; check the count beside them.
  int count = 0, minX = 1000, maxX = -1;
};
// Scans the inside only, leaving out the outline on all four edges: for kGreeting, columns 21 to
// 199 and rows 61 to 79. The right limit is exclusive.
Found Pixels(const e2e::Image& shot, const Rect& box, int colour, int right = 1000) {
  Found f;
  for (int y = box.y1 + 1; y < box.y2; ++y)
    for (int x = box.x1 + 1; x < std::min(box.x2, right); ++x)
      if (shot.at(x, y) == colour) {
        ++f.count;
        f.minX = std::min(f.minX, x);
        f.maxX = std::max(f.maxX, x);
      }
  return f;
}

// Built from the same LongChar as the program's text, so the two cannot drift apart.
// LongPrefix(255) ends in 'u', since 254 % 26 is 20.
std::string LongPrefix(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += LongChar(i);
  return s;
}

// The waits before the five shots add up to 0, 1, 2, 4 and 6, which fits a caret that is on for
// two units and then off for two: on at 0 and 1, off at 2, on at 4, off at 6.
TEST(TextBoxEndToEnd, EnteringStartsAnEditWithTheCaretBlinkingAtTheEnd) {
  const auto run = Probe(std::string(kIntoGreeting) +
                         "shot a.png\nwait 1\nshot b.png\nwait 1\nshot c.png\nwait 2\nshot "
                         "d.png\nwait 2\nshot e.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  struct Phase {
    const char* shot;
    bool caret;
  } phases[] = {{"a", true}, {"b", true}, {"c", false}, {"d", true}, {"e", false}};
  for (const Phase& p : phases) {
    const auto shot = e2e::read_png(run.dir + "/" + p.shot + ".png");
    const Found caret = Pixels(shot, kGreeting, kHigh);
    const Found text = Pixels(shot, kGreeting, kText);
    // A box without text would leave maxX at -1, and the check that the caret stands after the
    // text would then prove nothing.
    ASSERT_GT(text.count, 0) << p.shot;
    if (!p.caret) {
      EXPECT_EQ(caret.count, 0) << p.shot;
      continue;
    }
    // Eight pixels, together with minX equal to maxX below, make one column eight rows high.
    EXPECT_EQ(caret.count, 8) << p.shot << ": a bar the font's height";
    EXPECT_EQ(caret.minX, caret.maxX) << p.shot;
    EXPECT_GT(caret.minX, text.maxX) << p.shot << ": after the last character";
    EXPECT_LT(caret.minX, text.maxX + 4) << p.shot;
  }
  EXPECT_EQ(Count(run, "tone 200 1"), 0) << "no edit yet";
  EXPECT_EQ(run.out, "") << "the handler saw no key, no abandoned press, no leaving";
}

TEST(TextBoxEndToEnd, TypingPastTheWidthScrollsAndTicksWhileTheCursorIsAtTheEnd) {
  const std::string typed = "The quick brown fox jumps over the lazy dog 0123456789 ABCDEFGH";
  const auto run = Probe(std::string(kIntoName) + "type " + typed +
                         "\nshot typed.png\n"
                         "key Home\nshot home.png\n"
                         "key Right\nkey Right\n"  // inside the text: no tick
                         "key End\nshot end.png\n" +
                         kAway + "shot after.png\n" + kReportClick);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // 63 characters give 63 ticks and End one more, 64 in all; Home and the two Rights must add
  // none.
  EXPECT_EQ(Count(run, "tone 200 1"), static_cast<int>(typed.size()) + 1)
      << "one tick for each character typed at the end, and one for End";

  const auto shotTyped = e2e::read_png(run.dir + "/typed.png");
  const auto home = e2e::read_png(run.dir + "/home.png");
  const auto end = e2e::read_png(run.dir + "/end.png");
  const auto after = e2e::read_png(run.dir + "/after.png");
  const int cursorX = 190;
  for (const auto* shot : {&shotTyped, &end}) {
    const Found caret = Pixels(*shot, kName, kHigh);
    const Found text = Pixels(*shot, kName, kText);
    EXPECT_EQ(caret.count, 8);
    EXPECT_GT(caret.minX, text.maxX) << "the cursor follows the last character";
    // With x2 at 200, this bound and the next allow the caret columns 189 to 198.
    EXPECT_LE(caret.minX, kName.x2 - 2) << "inside the box";
    EXPECT_GT(caret.minX, kName.x2 - 12) << "the text scrolled to the right end";
  }
  EXPECT_EQ(Pixels(home, kName, kHigh).minX, kName.x1 + 2) << "Home puts the caret first";

  // After Home the box shows the text from its first character, as it does after the edit.
  for (int y = kName.y1 + 1; y < kName.y2; ++y)
    for (int x = kName.x1 + 3; x < cursorX - 10; ++x)
      ASSERT_EQ(home.at(x, y), after.at(x, y)) << x << "," << y;
  // The first text column serves as a sign of which part of the text is shown; stopping at cursorX
  // keeps the mouse cursor out of the scan.
  EXPECT_NE(Pixels(shotTyped, kName, kText, cursorX).minX,
            Pixels(after, kName, kText, cursorX).minX)
      << "while typing, the shown part started further on";
  EXPECT_EQ(Pixels(after, kName, kHigh).count, 0) << "no caret after the edit";

  const auto lines = Lines(run.out);
  // The word "own" means that CStr returned neither the edit buffer nor the caller's pointer: the
  // edit is over and the box holds the typed text itself.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "box 1: own " + typed), 1) << run.out;
  // Here the leaving is what ended the edit. A box left after Enter does pass act 3 on, as the
  // test of the cut text expects.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "box 1 act 3"), 0)
      << "the leaving that ended the edit did not reach the program";
}

TEST(TextBoxEndToEnd, The256thCharacterIsRefusedWithTwoBeeps) {
  const std::string full(255, 'w');
  const auto run = Probe(std::string(kIntoName) + "type " + full + "\ntype !\nkey Enter\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The refused character must not tick, so the count stops at the 255 that were accepted.
  EXPECT_EQ(Count(run, "tone 200 1"), 255);
  const auto refused = std::find(run.trace.begin(), run.trace.end(), "tone 1000 5");
  ASSERT_NE(refused, run.trace.end());
  // The tone may be the last trace line; without this check the next line could dereference end().
  ASSERT_NE(refused + 1, run.trace.end());
  EXPECT_EQ(*(refused + 1), "tone 300 10") << "the box's beep follows the editor's";
  EXPECT_EQ(Count(run, "tone 1000 5"), 1);
  const auto lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "box 1 key 13 own " + full) << "the refused character is not in it";
}

// The first edit turns "Hello" into "Hello!" and Enter ends it, with Esc changing nothing on the
// way. The move by one pixel starts a second edit, Backspace takes the '!' off again, and moving
// away ends that edit.
TEST(TextBoxEndToEnd, EnterEndsTheEditBeforeTheProgramSeesItAndLeavingCallsNothing) {
  const auto run = Probe(std::string(kIntoGreeting) +
                         "type !\nkey Esc\nkey Enter\nshot entered.png\n"
                         // still over the box: a move starts the next edit, leaving ends it
                         "move 191 80\nkey Backspace\n" +
                         kAway + "shot left.png\n" + kReportClick);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The whole output is compared, so an extra line fails too: an act 3 after "key 8" would show
  // that the leaving got through. Box 2 reads "own Hello" although the characters equal the given
  // text, because the program compares pointers.
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                "box 2 key 33",
                                "box 2 key 27",
                                "box 2 key 13 own Hello!",
                                "box 2 key 8",
                                "box 1: null",
                                "box 2: own Hello",
                                "box 3: given " + LongPrefix(kLongLength),
                                "greeting intact",
                            }));
  const auto entered = e2e::read_png(run.dir + "/entered.png");
  EXPECT_EQ(Pixels(entered, kGreeting, kHigh).count, 0) << "Enter hid the caret";
  EXPECT_EQ(entered.at(100, kGreeting.y1), kOutline) << "the plain outline is back";
  EXPECT_EQ(Pixels(e2e::read_png(run.dir + "/left.png"), kGreeting, kHigh).count, 0);
}

TEST(TextBoxEndToEnd, DeletingEverythingLeavesNoTextAndKeysThatAreNotEditsChangeNothing) {
  const auto run = Probe(std::string(kIntoGreeting) +
                         "shot before.png\n"
                         "key F1\nkey Up\nkey Tab\nkey Ctrl+a\nkey Alt+x\nkey PgDn\nkey Right\n"
                         "shot keys.png\n"
                         "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                         "key Backspace\nkey Backspace\n" +
                         kAway + "shot empty.png\n" + kReportClick);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto before = e2e::read_png(run.dir + "/before.png");
  const auto keys = e2e::read_png(run.dir + "/keys.png");
  // The whole screens are compared, caret included, so a wait step between the two shots could
  // blink the caret and break the equality.
  EXPECT_EQ(before.index, keys.index) << "nothing changed on the screen";
  // "Hello" shrinks to 4, 3, 2 and 1 characters with a tick each; the fifth Backspace empties it
  // and the sixth finds nothing to delete, both without a tick.
  EXPECT_EQ(Count(run, "tone 200 1"), 4)
      << "a tick for each deletion at the end but the last, which leaves the cursor at 0";

  const auto empty = e2e::read_png(run.dir + "/empty.png");
  // The mouse has moved away by now, so neither its cursor nor a caret may take a pixel: all 179 *
  // 19 = 3401 must be background.
  const Found bg = Pixels(empty, kGreeting, kBackground);
  EXPECT_EQ(bg.count, (kGreeting.x2 - kGreeting.x1 - 1) * (kGreeting.y2 - kGreeting.y1 - 1))
      << "only the background";
  const auto lines = Lines(run.out);
  // An emptied box gives back a null pointer, not an empty string and not the caller's text.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "box 2: null"), 1) << run.out;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "greeting intact"), 1);
}

TEST(TextBoxEndToEnd, AGivenTextLongerThanTheBufferIsCutTo255WhenEditingStarts) {
  const auto run = Probe(std::string(kIntoLong) + "key End\nkey Enter\n" + kAway + kReportClick);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string cut = LongPrefix(255);
  // Nothing was typed, yet the box ends up with its own cut copy: starting and ending an edit is
  // enough to replace the given text. Enter had already ended the edit, so this time the leaving
  // does reach the handler as act 3.
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                "box 3 key 334",
                                "box 3 key 13 own " + cut,
                                "box 3 act 3",
                                "box 1: null",
                                "box 2: given Hello",
                                "box 3: own " + cut,
                                "greeting intact",
                            }));
}

}  // namespace
