// boxdemo and boxdemo2 end to end: their screens, the cursor and the pan, the memory button,
// "Change Color", "Quit" with and without its check box, typing into a text box, and what they
// do with missing or cut files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "demos/boxdemo/boxdemo_layout.h"
#include "demos/tests/demo_fixture.h"

namespace {

using namespace demo_test;
using boxdemo::Rect;

// The start of a text that a text box shows: the characters that fit its width.
std::string Shown(const boxdemo::TextBox& box) {
  // The text starts at x1 + 2 and may reach x2 - 2. For a box from 10 to 110 the width is 97,
  // which covers columns 12 to 108.
  const int width = box.rect.x2 - box.rect.x1 - 3;
  std::string shown;
  int used = 0;
  for (char c : std::string(box.text)) {
    // The first character that does not fit ends the text, even if a narrower one after it would
    // fit. The cast keeps codes above 127 from turning negative.
    if (used + SmallThin().advance(static_cast<unsigned char>(c)) > width) break;
    used += SmallThin().advance(static_cast<unsigned char>(c));
    shown += c;
  }
  return shown;
}
// A left click in the middle of an object.
e2e::Script& ClickOn(e2e::Script& s, const Rect& r) {
  // The script is handed back, so that clicks can be nested and further steps chained onto them.
  return s.click("left", (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}
// Where the mouse rests between steps: on no object.
constexpr int kRestX = 250, kRestY = 150;

// These are five of the system colours, not a run of consecutive entries: they stand for entries
// 0, 1, 2, 3 and 5, as the fixed and default sets below are picked. The highlight of a check box
// is kept apart.
struct Colours {
  int background, text, light, dark, outline;
};
constexpr Colours kIni = {kBackground, kText, kLight, kDark, kOutline};

// A raised button: both rings light at the top left and dark at the bottom right, its face in
// the background colour and its caption centred.
void ExpectButton(const e2e::Image& shot, const Rect& r, const char* caption, const Colours& c) {
  // Names the button in a failure, since several buttons go through these same lines.
  SCOPED_TRACE(caption);
  EXPECT_EQ(shot.at(r.x1, r.y1), c.light);
  // The outer ring lies one pixel outside the rectangle, the inner one on its edge.
  EXPECT_EQ(shot.at(r.x1 - 1, r.y1 - 1), c.light);
  EXPECT_EQ(shot.at(r.x2, r.y2), c.dark);
  EXPECT_EQ(shot.at(r.x2 + 1, r.y2 + 1), c.dark);
  EXPECT_EQ(shot.at(r.x1 + 1, r.y1 + 1), c.background);
  EXPECT_EQ(TextMismatches(shot, SmallThin(), caption, CaptionX(r, caption), CaptionY(r), c.text,
                           c.background),
            0);
}

void ExpectCheckBox(const e2e::Image& shot, const Rect& r, bool on, const Colours& c) {
  EXPECT_EQ(shot.at(r.x1, r.y2), c.outline);
  EXPECT_EQ(shot.at(r.x2, r.y1), c.outline);
  // The centre pixel tells the state. A box that is on shows kHighlight, which does not depend on
  // the colours passed in.
  EXPECT_EQ(shot.at((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2), on ? kHighlight : c.background);
}

void ExpectTextBox(const e2e::Image& shot, const boxdemo::TextBox& box, const Colours& c) {
  SCOPED_TRACE(box.text);
  EXPECT_EQ(shot.at(box.rect.x1, box.rect.y1), c.outline);
  EXPECT_EQ(shot.at(box.rect.x2, box.rect.y2), c.outline);
  // Only the part that fits is compared, from two pixels inside the left edge.
  EXPECT_EQ(TextMismatches(shot, SmallThin(), Shown(box), box.rect.x1 + 2, CaptionY(box.rect),
                           c.text, c.background),
            0);
}

// The cursor's pixels at (x, y) of the shot that are not in its colours (those on the screen),
// and, over a black screen, the pixels around them that are not black.
int CursorMismatches(const e2e::Image& shot, int x, int y, bool over_black = true) {
  // Cells beyond the right or bottom edge of the shot are skipped. For a cursor at (310, 230) in a
  // shot 240 lines high, rows 0 to 9 are compared and the last two are not.
  int wrong = 0;
  for (int r = 0; r < 12 && y + r < shot.height; ++r)
    for (int col = 0; col < 8 && x + col < shot.width; ++col) {
      // A 0 marks a cell where the arrow draws nothing. Such a cell counts only when the screen
      // behind is known to be black.
      const int want = CursorPixel(col, r);
      if (want != 0 || over_black) wrong += shot.at(x + col, y + r) != want;
    }
  return wrong;
}
// Nothing is clipped here, so the whole 8 x 12 area must lie inside the shot.
int BlackMismatches(const e2e::Image& shot, int x, int y) {
  int wrong = 0;
  for (int r = 0; r < 12; ++r)
    for (int col = 0; col < 8; ++col) wrong += shot.at(x + col, y + r) != 0;
  return wrong;
}

TEST(BoxdemoE2E, StartsWithItsWidgetsInTheIniColoursAndItsCursorAtTheMouse) {
  // The second place is clear of the first: the arrow at (250, 150) covers columns 250 to 257 and
  // rows 150 to 161, the one at (262, 170) none of them. The first area can therefore be required
  // to be all black afterwards.
  const auto run = RunDemo(
      "boxdemo", e2e::Script().move(kRestX, kRestY).shot("a.png").move(262, 170).shot("b.png"));
  // The runs in these tests end with 3 when the script is used up while the demo still runs, and
  // with 0 when the demo ends by itself.
  ASSERT_EQ(run.exit_code, 3) << run.err;
  EXPECT_EQ(run.err, "");
  const auto a = e2e::read_png(run.dir + "/a.png");
  ExpectButton(a, boxdemo::kMemory, boxdemo::kMemoryCaption, kIni);
  ExpectButton(a, boxdemo::kQuit, boxdemo::kQuitCaption, kIni);
  ExpectButton(a, boxdemo::kChangeColor, boxdemo::kChangeColorCaption, kIni);
  ExpectCheckBox(a, boxdemo::kQuitCheck, false, kIni);
  ExpectCheckBox(a, boxdemo::kCheck, false, kIni);
  for (const auto& box : boxdemo::kTextBoxes) ExpectTextBox(a, box, kIni);
  EXPECT_EQ(a.at(5, 5), 0) << "the screen between the objects";

  EXPECT_EQ(CursorMismatches(a, kRestX, kRestY), 0);
  const auto b = e2e::read_png(run.dir + "/b.png");
  EXPECT_EQ(CursorMismatches(b, 262, 170), 0);
  EXPECT_EQ(BlackMismatches(b, kRestX, kRestY), 0) << "the picture under it comes back";
}

TEST(BoxdemoE2E, Boxdemo2ShowsTheSmallerSet) {
  const auto run = RunDemo("boxdemo2", e2e::Script().move(kRestX, kRestY).shot("a.png"));
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const auto a = e2e::read_png(run.dir + "/a.png");
  ExpectButton(a, boxdemo::kQuit, boxdemo::kQuitCaption, kIni);
  ExpectButton(a, boxdemo::kChangeColor, boxdemo::kChangeColorCaption, kIni);
  ExpectCheckBox(a, boxdemo::kCheck, false, kIni);
  ExpectTextBox(a, boxdemo::kTextBoxes[boxdemo::kBoxdemo2TextBox], kIni);
  // A button would show its light ring at this corner and a text box its outline, so black there
  // means that the widget was not drawn.
  for (const Rect& gone : {boxdemo::kMemory, boxdemo::kQuitCheck, boxdemo::kTextBoxes[0].rect,
                           boxdemo::kTextBoxes[4].rect})
    EXPECT_EQ(a.at(gone.x1, gone.y1), 0) << gone.x1 << "," << gone.y1;
}

TEST(BoxdemoE2E, TheViewPansAfterTheMouseOverTheWideScreen) {
  // The moves depend on their order. The mouse at (320, 239) passes the far edges 310 and 230 by
  // 10 and 9; (5, 5) then lies before that origin and pulls it back, and (0, 0) does so again.
  const auto run = RunDemo("boxdemo", e2e::Script()
                                          .move(320, 239)
                                          .shot("right.png")
                                          .move(5, 5)
                                          .shot("back.png")
                                          .move(0, 0)
                                          .shot("home.png"));
  ASSERT_EQ(run.exit_code, 3) << run.err;
  const Rect& c = boxdemo::kChangeColor;
  // The origin moves to (10, 9): the cursor, drawn at logical x 320, shows at 310.
  const auto right = e2e::read_png(run.dir + "/right.png");
  EXPECT_EQ(CursorMismatches(right, 310, 230), 0) << "logical x 320..327 in view";
  // The layout is in logical coordinates, so the origin is subtracted to find the place in the
  // shot.
  EXPECT_EQ(right.at(c.x2 - 10, c.y2 - 9), kDark);
  EXPECT_EQ(right.at(c.x2 + 1 - 10, c.y2 + 1 - 9), kDark);
  // Back to x 5: the origin follows to (5, 5); at 0 the screen is home again.
  const auto back = e2e::read_png(run.dir + "/back.png");
  EXPECT_EQ(back.at(c.x2 - 5, c.y2 - 5), kDark);
  // The cursor at logical (5, 5) shows at (0, 0). Only the arrow's own pixels are compared,
  // whatever the picture behind it is.
  EXPECT_EQ(CursorMismatches(back, 0, 0, false), 0);
  const auto home = e2e::read_png(run.dir + "/home.png");
  EXPECT_EQ(home.at(c.x2, c.y2), kDark);
  EXPECT_EQ(home.at(c.x2 + 1, c.y2 + 1), kDark);
}

// "Memory" shows the program's free memory on every click. What DOS learns of the directories
// on the program's path is DOS's own memory: the figure is the same however many files lie
// beside the program, and a second click shows the first one's.
TEST(BoxdemoE2E, MemoryShowsTheFreeMemoryOnEveryClick) {
  // Runs the program in a folder of its own with the given number of extra files and returns the
  // figure read after each of two clicks, empty where none was found.
  auto figures = [](int extra_files) {
    e2e::Options options;
    options.dir = MakeDemoDir();
    for (int i = 0; i < extra_files; ++i)
      std::ofstream(options.dir + "/a_long_host_name_" + std::to_string(i) + ".txt") << i;
    e2e::Script script;
    // The mouse leaves the button before the shot, as the arrow would otherwise cover part of the
    // figure.
    ClickOn(script, boxdemo::kMemory).move(kRestX, kRestY).shot("a.png");
    ClickOn(script, boxdemo::kMemory).move(kRestX, kRestY).shot("b.png");
    const auto run = e2e::run(Program("boxdemo"), script, options);
    EXPECT_EQ(run.exit_code, 3) << run.err;
    std::vector<std::optional<unsigned>> out;
    const Rect& m = boxdemo::kMemory;
    for (const char* name : {"/a.png", "/b.png"})
      out.push_back(FindCoreLeft(e2e::read_png(run.dir + name), SmallThin(), m.x1, m.x2,
                                 CaptionY(m), kText, kBackground));
    return out;
  };
  const auto plain = figures(0);
  for (size_t i = 0; i < plain.size(); ++i) {
    // Checked before the figure is used, as an empty optional must not be dereferenced.
    ASSERT_TRUE(plain[i].has_value())
        << (i ? "b" : "a") << ": no \"coreleft: N bytes\" on the button";
    // More than 16 bits can hold, so a figure cut to a WORD would fail here. The upper bound is
    // 655360.
    EXPECT_GT(*plain[i], 65535u) << "the whole figure of the 640 KB";
    EXPECT_LT(*plain[i], 640u * 1024u);
  }
  EXPECT_EQ(plain[1], plain[0]) << "the click itself keeps nothing";
  // Compares both figures of the second run with both of the first.
  EXPECT_EQ(figures(200), plain) << "with 200 more files in the folder";
}

TEST(BoxdemoE2E, ChangeColorBeepsAndSwitchesBetweenTheFixedAndTheIniColours) {
  // Two clicks in one run: the first leaves the ini colours for the fixed ones, the second returns
  // to them.
  e2e::Script script;
  ClickOn(script, boxdemo::kChangeColor).move(kRestX, kRestY).shot("fixed.png");
  ClickOn(script, boxdemo::kChangeColor).move(kRestX, kRestY).shot("ini.png");
  const auto run = RunDemo("boxdemo", script);
  ASSERT_EQ(run.exit_code, 3) << run.err;
  // One beep for each click, counted as whole trace lines.
  EXPECT_EQ(std::count(run.trace.begin(), run.trace.end(), "tone 500 10"), 2);

  const auto& f = boxdemo::kFixedColours;
  // Entry 4 is left out, as Colours has no place for it; the outline is entry 5.
  const Colours fixed = {f[0], f[1], f[2], f[3], f[5]};
  const auto a = e2e::read_png(run.dir + "/fixed.png");
  ExpectButton(a, boxdemo::kMemory, boxdemo::kMemoryCaption, fixed);
  ExpectTextBox(a, boxdemo::kTextBoxes[2], fixed);
  ExpectCheckBox(a, boxdemo::kCheck, false, fixed);
  const auto b = e2e::read_png(run.dir + "/ini.png");
  ExpectButton(b, boxdemo::kMemory, boxdemo::kMemoryCaption, kIni);
  ExpectTextBox(b, boxdemo::kTextBoxes[2], kIni);
}

TEST(BoxdemoE2E, TypedTextStaysInItsBox) {
  const auto& box = boxdemo::kTextBoxes[2];  // "string box #3", room to spare
  // The characters are typed with the mouse inside the box, and Enter comes before the first shot.
  // The second shot follows another visit to the box without typing, which must leave the text as
  // it was.
  const auto run = RunDemo("boxdemo", e2e::Script()
                                          .move(290, box.rect.y1 + 1)
                                          .type("!x")
                                          .key("Enter")
                                          .shot("a.png")
                                          .move(kRestX, kRestY)
                                          .move(280, 70)  // in and out again: a new edit
                                          .move(kRestX, kRestY)
                                          .shot("b.png"));
  ASSERT_EQ(run.exit_code, 3) << run.err;
  for (const char* name : {"a", "b"}) {
    const auto shot = e2e::read_png(run.dir + "/" + name + ".png");
    // The typed characters follow the text already there. The whole string is expected, without
    // Shown, because this box has room for it.
    EXPECT_EQ(TextMismatches(shot, SmallThin(), "string box #3!x", box.rect.x1 + 2,
                             CaptionY(box.rect), kText, kBackground),
              0)
        << name;
  }
}

// The yes/no dialog's buttons, placed as it places them around the question.
struct Question {
  // yes_x, no_x and y are points to click on; text_x is the left end of the question.
  int yes_x, no_x, y, text_x;
};
Question QuitQuestion() {
  // The frame is at least 90 pixels wide inside, however short the question is.
  const int len = std::max(SmallThin().measure(boxdemo::kQuitQuestion), 90);
  // left and right always add up to 319, so b is (319 - 90) / 2 = 114 and the clicks fall at x 129
  // and 189 for any question. For a question 150 pixels wide, left is 80, right is 239 and the
  // text starts at 80 + (159 - 150 + 1) / 2 = 85.
  const int left = (319 - len) / 2 - 4, right = 319 - left, b = (left + right - 90) / 2;
  const int text_x = left + (right - left - SmallThin().measure(boxdemo::kQuitQuestion) + 1) / 2;
  return {b + 15, b + 75, 139, text_x};
}

TEST(BoxdemoE2E, QuitAsksUnlessItsCheckBoxIsOn) {
  const Question q = QuitQuestion();
  {
    SCOPED_TRACE("check box on: ends at once");
    e2e::Script script;
    // The inner call comes first: the check box is switched on, then "Quit" is clicked. The shot
    // is taken only if the demo is still running after that.
    ClickOn(ClickOn(script, boxdemo::kQuitCheck), boxdemo::kQuit).shot("never.png");
    const auto run = RunDemo("boxdemo", script);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_FALSE(run.has("shot never.png"));
  }
  {
    SCOPED_TRACE("check box off: asks; No goes on, Yes ends");
    e2e::Script script;
    // This shot and the one after "No" both have the mouse at rest in the same place, so the arrow
    // is the same in both and the areas can be compared pixel by pixel.
    ClickOn(script.move(kRestX, kRestY).shot("before.png"), boxdemo::kQuit)
        .shot("asked.png")
        .click("left", q.no_x, q.y)
        .move(kRestX, kRestY)
        .shot("no.png");
    // A second "Quit" in the same run shows that answering "No" leaves the button working.
    ClickOn(script, boxdemo::kQuit).click("left", q.yes_x, q.y).shot("never.png");
    const auto run = RunDemo("boxdemo", script);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_FALSE(run.has("shot never.png"));
    const auto asked = e2e::read_png(run.dir + "/asked.png");
    EXPECT_EQ(TextMismatches(asked, SmallThin(), boxdemo::kQuitQuestion, q.text_x, 114, kText,
                             kBackground),
              0);
    const auto before = e2e::read_png(run.dir + "/before.png");
    const auto no = e2e::read_png(run.dir + "/no.png");
    // Rows 100 to 160 take in the question at 114 and the buttons at 139, over the full width of
    // the screen.
    EXPECT_EQ(Area(no, 0, 100, 319, 160), Area(before, 0, 100, 319, 160))
        << "the screen under the question comes back";
  }
  {
    SCOPED_TRACE("boxdemo2 has no check box 30: always asks");
    e2e::Script script;
    // Here the question is answered from the keyboard, while the block above clicks on its
    // buttons.
    ClickOn(script, boxdemo::kQuit).shot("asked.png").key("y").shot("never.png");
    const auto run = RunDemo("boxdemo2", script);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const auto asked = e2e::read_png(run.dir + "/asked.png");
    EXPECT_EQ(TextMismatches(asked, SmallThin(), boxdemo::kQuitQuestion, q.text_x, 114, kText,
                             kBackground),
              0);
  }
}

TEST(BoxdemoE2E, F12EndsTheMainScreen) {
  for (const char* program : {"boxdemo", "boxdemo2"}) {
    const auto run = RunDemo(program, e2e::Script().key("F12").shot("never.png"));
    EXPECT_EQ(run.exit_code, 0) << program << ": " << run.err;
    // back() on an empty trace would be undefined, so the test stops here first.
    ASSERT_FALSE(run.trace.empty());
    // As the last line of the trace it also shows that the shot after the key was not taken.
    EXPECT_EQ(run.trace.back(), "exit 0");
  }
}

// A DAC value as the shot's palette holds it (6 bits scaled to 8).
int Scaled(int v) {
  // Adding 31, about half of 63, rounds to the nearest value: 32 gives 8191 / 63 = 130, where
  // plain division would give 129. The ends stay exact, 0 at 0 and 63 at 255.
  return (v * 255 + 31) / 63;
}

TEST(BoxdemoE2E, MissingAndCutFilesLeaveWhatTheyCannotGive) {
  {
    SCOPED_TRACE("no kelvane.ini: the default colours");
    Files files;
    files.without_ini = true;
    const auto run = RunDemo("boxdemo", e2e::Script().move(kRestX, kRestY).shot("a.png"), files);
    ASSERT_EQ(run.exit_code, 3) << run.err;
    EXPECT_EQ(run.err, "") << "no message for a missing ini file";
    // The defaults are 3, 6, 1, 4, 2, 5; entry 4, the 2, is not among the five colours checked.
    ExpectButton(e2e::read_png(run.dir + "/a.png"), boxdemo::kMemory, boxdemo::kMemoryCaption,
                 {3, 6, 1, 4, 5});
  }
  {
    SCOPED_TRACE("a palette of three and a third entries: three are written");
    Files files;
    // Ten bytes make 10 / 3 = 3 whole entries: red, green and blue. The 21 left over would be the
    // red part of entry 3.
    files.pal = std::vector<uint8_t>{63, 0, 0, 0, 63, 0, 0, 0, 63, 21};
    const auto run = RunDemo("boxdemo", e2e::Script().shot("a.png"), files);
    ASSERT_EQ(run.exit_code, 3) << run.err;
    const auto a = e2e::read_png(run.dir + "/a.png");
    const std::vector<uint8_t> want = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(a.rgb.begin(), a.rgb.begin() + 9), want);
    // A run with the full palette file serves as the reference. The comparison relies on that file
    // agreeing with the colours of the mode set from entry 3 on.
    const auto standard =
        e2e::read_png(RunDemo("boxdemo", e2e::Script().shot("s.png")).dir + "/s.png");
    EXPECT_TRUE(std::equal(a.rgb.begin() + 9, a.rgb.end(), standard.rgb.begin() + 9))
        << "entry 3 on keeps its colour; the stray byte is not used";
    // The reference has no red in entry 3, so a stray 21 written there would show as 85 and fail
    // the comparison above.
    EXPECT_EQ(standard.rgb[9], Scaled(0));
  }
  {
    SCOPED_TRACE("no palette: a message, the registers as they are");
    Files files;
    files.without_pal = true;
    const auto run = RunDemo("boxdemo", e2e::Script().shot("a.png"), files);
    ASSERT_EQ(run.exit_code, 3) << run.err;
    // Searched for rather than compared whole, so other messages in the output do not matter.
    EXPECT_NE(run.err.find("Error opening data\\standard.pal."), std::string::npos) << run.err;
  }
  {
    SCOPED_TRACE("a font cut after 'A': no glyph past its end is drawn");
    auto fnt = RunTreeFont();
    // A glyph's record is one byte for each row, counted in fnt[2], and one for its width.
    const int record = fnt[2] + 1;
    // Keeps the 4-byte header and the records from the first code, fnt[0], up to 'A'. With a first
    // code of 32 and 8 rows that is 4 + 9 * 34 = 310 bytes. The letters of "Memory" all come after
    // 'A', so none of them has a record.
    fnt.resize(4 + static_cast<size_t>(record) * ('A' - fnt[0] + 1));
    Files files;
    files.fnt = fnt;
    const auto run = RunDemo("boxdemo", e2e::Script().move(kRestX, kRestY).shot("a.png"), files);
    ASSERT_EQ(run.exit_code, 3) << run.err;
    const auto a = e2e::read_png(run.dir + "/a.png");
    const Rect& m = boxdemo::kMemory;
    // The rings are left out; every pixel inside them must be plain background, which also needs
    // the mouse to rest away from the button.
    for (int y = m.y1 + 1; y < m.y2; ++y)
      for (int x = m.x1 + 1; x < m.x2; ++x)
        ASSERT_EQ(a.at(x, y), kBackground)
            << "\"Memory\" has no glyph in the cut font: " << x << "," << y;
  }
}

}  // namespace
