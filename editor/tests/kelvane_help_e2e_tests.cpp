// kelvane's context help, information panel and help authoring end to end: F1 or Help and a
// click show the control's entry of the program's help file in the help panel, which closes
// with either button and leaves the screen as it was; Info shows the program's lines; with
// "makehelp", F11 and a click write an entry through the user's text editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

constexpr int kCursor = 28;    // DefColors[8]
constexpr int kInfoText = 31;  // DefColors[11]: the information panel's lines

// The panel: its frame, its text rows (one font line each from y 32, 21 of them above the
// button), its button.
constexpr Rect kPanel = {25, 20, 295, 220};
constexpr Rect kPanelTitle = {27, 22, 293, 29};
constexpr Point kPanelButton = {160, 211};
constexpr Rect kPanelButtonRect = {29, 205, 291, 217};
// The last row, k = 20, covers y 192 to 199. That leaves y 200 to 204 free above the button, which
// starts at 205.
constexpr int kRows = 21;
constexpr Rect Row(int k) {
  // Both ends of a Rect count, so a row is eight pixels high and touches the next without overlap:
  // Row(0) is y 32 to 39, Row(1) y 40 to 47. The x range stays two pixels inside the panel's outer
  // edges.
  return {27, 32 + 8 * k, 293, 39 + 8 * k};
}

// The rows of the panel's text that show anything in `colour`.
std::vector<int> RowsWith(const e2e::Image& s, int colour = kText) {
  // One pixel of the colour is enough for a row to count. An empty line leaves a gap in the
  // result, so it tells where the text stands and not just how many lines there are: a blank first
  // line and a filled second one give {1}.
  std::vector<int> rows;
  for (int k = 0; k < kRows; ++k)
    if (CountColor(s, Row(k), colour) > 0) rows.push_back(k);
  return rows;
}
std::vector<int> FirstRows(int n) {
  // The expected value for text that fills the panel from its top: FirstRows(3) is {0, 1, 2}, and
  // FirstRows(0) is empty.
  std::vector<int> rows(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) rows[static_cast<size_t>(k)] = k;
  return rows;
}

// Tests write their help text with plain \n, and each becomes \r\n in HELP.TXT, so "~\n" takes
// three bytes in the file. The text is walked by its length and not up to a NUL, so a NUL inside
// it reaches the file too.
ProgramDir WithHelp(const std::string& text) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  std::string dos;
  for (char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteFile(p.dir + "HELP.TXT", {dos.begin(), dos.end()});
  return p;
}

// The pointer is parked before the shot. Two shots taken this way have it at the same place, so
// comparing the whole screen finds no difference that comes from the pointer alone.
std::string Shoot(const std::string& name) {
  return Park() + "shot " + name + "\n";
}
// F1 must come first: it makes the next click ask for help on the control at p instead of
// operating it. That is how a test can point at Quit and go on running.
std::string HelpOn(Point p) {
  return e2e::Script().key("F1").str() + Click("left", p);
}
std::string ClosePanel(const char* button = "left") {
  return Click(button, kPanelButton) + Park();
}

constexpr Point kLeftGrid = {40, 150}, kStrip = {30, 68};

// The length of the text identifies the entry: 300 has one line, 308 two, 312 three and 347 four.
// The .CMT line of entry 308 stands before its .BEGIN and must not add a row.
TEST(KelvaneHelp, EachControlShowsItsOwnEntryAndEitherButtonClosesThePanel) {
  // Entry k of the table has k + 1 lines.
  const ProgramDir p = WithHelp(
      ".ID300\n.BEGIN\ngrid\n~\n.ID308\n.CMT a strip\n.BEGIN\nstrip\nstrip\n~\n"
      ".ID312\n.BEGIN\nload\nload\nload\n~\n.ID347\n.BEGIN\nquit\nquit\nquit\nquit\n~\n");
  struct Case {
    const char* what;
    Point at;
    const char* close_with;
  } cases[] = {{"grid 0", kLeftGrid, "left"},
               {"a slot strip", kStrip, "right"},
               {"Load", kLoad, "left"},
               {"Quit", kQuit, "right"}};
  // The four cases share one run, so each panel opens on the screen the previous one left. Their
  // closed shots are all compared with this first one, and a remnant of an earlier panel would
  // show in the later cases as well.
  std::string script = Shoot("before.png");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    script += HelpOn(cases[i].at) + Shoot("shown" + n + ".png") + ClosePanel(cases[i].close_with) +
              Shoot("closed" + n + ".png");
  }
  // The arrow pointer once the mode has ended: row 0 of its shape is one pixel.
  script += Move(133, 30) + "shot arrow.png\nkey F12\n";
  // The arrow shot is written with Move and a bare shot step because Shoot would park the pointer
  // away from (133, 30), where the pixels are checked below.
  const auto run = RunKelvane(p, script);
  ASSERT_EQ(run.exit_code, 0) << "Quit asked nothing: " << run.out << run.err;
  const auto before = Shot(run, "before.png");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string n = std::to_string(i);
    const auto shown = Shot(run, "shown" + n + ".png"), closed = Shot(run, "closed" + n + ".png");
    // Case i expects i + 1 rows without a gap: the grid gives {0}, Quit gives {0, 1, 2, 3}.
    EXPECT_EQ(RowsWith(shown), FirstRows(static_cast<int>(i) + 1));
    EXPECT_EQ(shown.at(kPanel.x1, kPanel.y1), kLight) << "a raised frame";
    EXPECT_EQ(shown.at(kPanel.x2, kPanel.y2), kDark);
    EXPECT_GT(CountColor(shown, kPanelTitle, kText), 20) << "-- Help --";
    EXPECT_GT(CountColor(shown, kPanelButtonRect, kText), 60) << "its button's caption";
    EXPECT_TRUE(SameRegion(before, shown, {0, 0, 319, kPanel.y1 - 1})) << "nothing outside it";
    EXPECT_TRUE(SameRegion(before, closed, {0, 0, 319, 239})) << "the screen as it was";
  }
  const auto arrow = Shot(run, "arrow.png");
  EXPECT_EQ(arrow.at(133, 30), kCursor);
  EXPECT_EQ(arrow.at(134, 30), kBackground);
}

TEST(KelvaneHelp, F12WithAButtonHeldClosesThePanelAndPaintsNothingUnderIt) {
  const ProgramDir p = WithHelp(".ID300\n.BEGIN\ngrid\n~\n");
  // The button goes down on the panel over the grid, F12 ends the panel, and the pencil must
  // not take the held button as a press on the grid now under the pointer.
  const std::string held = e2e::Script()
                               .move(kLeftGrid.x, kLeftGrid.y)
                               .down("left")
                               .key("F12")
                               .move(kLeftGrid.x + 8, kLeftGrid.y)
                               .move(kLeftGrid.x + 16, kLeftGrid.y)
                               .up("left")
                               .str();
  // F12 is pressed twice with different effects: inside `held` it ends the panel, and the last one
  // leaves the program. The moves of 8 and 16 pixels between them would draw a stroke across the
  // grid if the held button counted as a press there.
  const auto run = RunKelvane(
      p, Shoot("before.png") + HelpOn(kLeftGrid) + held + Shoot("after.png") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(SameRegion(Shot(run, "before.png"), Shot(run, "after.png"), {0, 0, 319, 239}))
      << "the panel is gone and nothing was painted";
}

TEST(KelvaneHelp, AHelpFileOfAnyShapeShowsWhatTheEntryHoldsInsideThePanelOnly) {
  // Even at one pixel a letter, 600 letters could not fit in the 267 columns of a row. The case
  // that uses them expects exactly two rows with text.
  const std::string long_line(600, 'W');
  // Forty lines are nearly twice what the 21 rows hold, so the surplus would run into the button
  // if the panel did not stop at its last row.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "line " + std::to_string(i) + "\n";
  // first_x tells an entry's own text, which starts at x 30, from the program's message, which
  // starts at 35. Rows alone would not do: ".ID3120" taken as 312 and a missing entry both give
  // {0}, and the column shows which of the two happened. It is not looked at when `rows` is empty.
  struct Case {
    const char* what;
    std::string file;  // the help of Load (312) is shown
    std::vector<int> rows;
    int first_x;  // the leftmost column with text in the first row
  } cases[] = {
      {"no entry", ".ID313\n.BEGIN\nsave\n~\n", {0}, 35},  // "No help available for this."
      {"no begin line till the end", ".ID312\n.CMT\n~\n", {0, 1}, 35},
      {"the begin line of the next entry",
       ".ID312\n~\n.ID313\n.BEGIN\na\nb\nc\n~\n",
       {0, 1, 2},
       30},
      {"an empty entry", ".ID312\n.BEGIN\n~\n.ID313\n.BEGIN\nsave\n~\n", {}, 0},
      {"no end line, no last line end", ".ID312\n.BEGIN\none\ntwo", {0, 1}, 30},
      {"a line of a NUL first",
       ".ID312\n.BEGIN\n" + std::string(1, '\0') + "hidden\nshown\n~\n",
       {1},
       30},
      {"lines longer than the panel", ".ID312\n.BEGIN\n" + long_line + "\n~\n", {0, 1}, 30},
      {"more lines than the panel", ".ID312\n.BEGIN\n" + many + "~\n", FirstRows(kRows), 30},
      {"an identification line that only begins so", ".ID3120\n.BEGIN\nx\n~\n", {0}, 30},
      {"in lower case, with more after it", ".id312 load\n.BEGIN\nx\ny\n~\n", {0, 1}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a program directory and a run of its own, because the cases differ in the
    // contents of HELP.TXT.
    const ProgramDir p = WithHelp(c.file);
    const auto run = RunKelvane(p, Shoot("before.png") + HelpOn(kLoad) + Shoot("shown.png") +
                                       ClosePanel() + Shoot("closed.png") + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto before = Shot(run, "before.png"), shown = Shot(run, "shown.png"),
               closed = Shot(run, "closed.png");
    EXPECT_EQ(RowsWith(shown), c.rows);
    // An empty entry has no first row to measure, and c.rows[0] may not be read then.
    if (!c.rows.empty()) {
      const Rect r = Row(c.rows[0]);
      // The search goes right in strips one pixel wide, from x 27. If the row holds no text, x
      // ends at 294, one past the row, which matches no expected column.
      int x = r.x1;
      while (x <= r.x2 && CountColor(shown, {x, r.y1, x, r.y2}, kText) == 0) ++x;
      EXPECT_EQ(x, c.first_x);
    }
    // Text has to end at x 290 at the latest: the three columns before the frame's inner edge stay
    // free, even beside the 600-letter line.
    EXPECT_EQ(CountColor(shown, {291, 30, 293, 204}, kText), 0) << "cut at the right";
    EXPECT_EQ(CountColor(shown, {27, 200, 293, 204}, kText), 0) << "nothing below the rows";
    EXPECT_GT(CountColor(shown, kPanelButtonRect, kText), 60) << "the button as it is";
    EXPECT_TRUE(SameRegion(before, closed, {0, 0, 319, 239})) << "the screen as it was";
  }
}

// A missing file differs from a missing entry: the entry's absence puts a message into row 0,
// while without HELP.TXT the rows stay empty.
TEST(KelvaneHelp, WithoutAHelpFileThePanelShowsItsTitleAndButtonOnly) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const auto run = RunKelvane(p, HelpOn(kQuit) + Shoot("shown.png") + ClosePanel() + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto shown = Shot(run, "shown.png");
  EXPECT_EQ(RowsWith(shown), std::vector<int>{});
  EXPECT_GT(CountColor(shown, kPanelTitle, kText), 20);
  EXPECT_GT(CountColor(shown, kPanelButtonRect, kText), 60);
}

// The help file has an entry 346 on purpose. A plain click on Info, without F1, must show the
// program's own lines in kInfoText, so a single pixel of kText in the rows would mean that text
// from the wrong source was drawn.
TEST(KelvaneHelp, InfoShowsTheProgramsLinesAndCloses) {
  const ProgramDir p = WithHelp(".ID346\n.BEGIN\nnot this\n~\n");
  const auto run = RunKelvane(p, Shoot("before.png") + Click("left", kInfo) + Shoot("info.png") +
                                     ClosePanel() + Shoot("closed.png") + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto before = Shot(run, "before.png"), info = Shot(run, "info.png");
  EXPECT_GT(RowsWith(info, kInfoText).size(), 8u) << "its lines, in their colour";
  EXPECT_EQ(RowsWith(info, kText), std::vector<int>{}) << "and not the help text";
  EXPECT_GT(CountColor(info, kPanelTitle, kText), 20) << "-- Info --";
  EXPECT_TRUE(SameRegion(before, Shot(run, "closed.png"), {0, 0, 319, 239}));
}

// ---- help authoring ---------------------------------------------------------------------------

constexpr char kOldText[] = ".ID300\n.BEGIN\ngrid\n~\n";
constexpr char kOldHelp[] = ".ID300\r\n.BEGIN\r\ngrid\r\n~\r\n";  // as the file holds it
// The head of a new entry as the program writes it before the editor starts; 347 is the number of
// Quit, the control the test clicks. The stub editors append behind .BEGIN, and the closing ~ is
// added later.
constexpr char kTemplate[] = ".ID347\r\n.CMT\r\n.BMP\r\n.BEGIN\r\n";

// A stand-in for the user's text editor: runs `body` with the file as $1.
std::string StubEditor(const ProgramDir& p, const std::string& body) {
  // The temporary stream closes at the end of its statement, so the script is complete on disk
  // before it becomes executable and is run. A file still open for writing could not be started.
  const std::string path = p.dir + "stubeditor.sh";
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

// rfind with position 0 can match at the start of a line and nowhere else, so a prefix that turns
// up in the middle of a trace line is not counted.
int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The path under test is F11, a click on Quit, the entry file with the template, the editor, and
// then the entry copied to the end of HELP.TXT. The copy turns line ends into \r\n, completes a
// last line that lacks one and adds ~. An editor that fails to start still leaves an entry, with
// nothing between .BEGIN and ~.
TEST(KelvaneHelpAuthoring, AClickWritesTheEditedEntryAndTheEditorComesBack) {
  // `prepare` and `error` may be null. A non-null `error` also makes the script press Enter, since
  // the program then waits for a key before it goes on. `spawns` counts attempts, so an editor
  // that cannot start still has 1.
  struct Case {
    const char* what;
    std::string editor;  // the stub's body, or a path for VISUAL when it begins with '/'
    void (*prepare)(const std::string& dir);
    const char* error;     // on standard error, followed by a wait for a key
    std::string appended;  // what HELP.TXT grows by
    int spawns;
  } cases[] = {
      {"an edited entry", "printf 'edited line\\n' >> \"$1\"", nullptr, nullptr,
       std::string(kTemplate) + "edited line\r\n~\r\n", 1},
      {"a last line without its end", "printf 'no end' >> \"$1\"", nullptr, nullptr,
       std::string(kTemplate) + "no end\r\n~\r\n", 1},
      {"an editor that cannot start", "/no/such/editor", nullptr, "Error from spawnle",
       std::string(kTemplate) + "~\r\n", 1},
      {"a help file that cannot be opened", "printf 'x\\n' >> \"$1\"",
       [](const std::string& d) {
         fs::remove(d + "HELP.TXT");
         fs::create_directory(d + "HELP.TXT");
       },
       "Error opening help.txt", "", 1},
      {"an entry file that cannot be made", "printf 'x\\n' >> \"$1\"",
       [](const std::string& d) { fs::create_directory(d + "sprhelpt.tmp"); }, "Error opening file",
       "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramDir p = WithHelp(kOldText);
    // This has to follow WithHelp, which writes the HELP.TXT that one of the cases replaces by a
    // directory.
    if (c.prepare) c.prepare(p.dir);
    e2e::Options o;
    o.args = {"makehelp"};
    o.env = {{"VISUAL", c.editor[0] == '/' ? c.editor : StubEditor(p, c.editor)}};
    // The palette is changed first: the restart reads the palette file again.
    const auto run =
        RunKelvane(p,
                   Shoot("start.png") + Click("right", kPaletteMiddle) + Click("left", 160, 94) +
                       Click("left", 218, 154) + Shoot("before.png") + "key F11\n" +
                       Click("left", kQuit) + (c.error ? "key Enter\n" : "") + Shoot("after.png") +
                       Move(133, 30) + "shot arrow.png\nkey F12\n",
                   o);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    if (c.error) {
      EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    EXPECT_EQ(Count(run.trace, "spawn c:\\boot\\q.exe "), c.spawns);
    if (c.spawns) {
      const auto spawn = std::find_if(run.trace.begin(), run.trace.end(), [](const std::string& l) {
        return l.rfind("spawn", 0) == 0;
      });
      // The last 13 characters of the line are the backslash and the 12 of sprhelpt.tmp, so the
      // entry file must be the final argument given to the editor.
      EXPECT_EQ(spawn->substr(spawn->size() - 13), "\\sprhelpt.tmp") << *spawn;
    }
    // One mode set belongs to the start and one to the return from authoring. The second is
    // expected even in the case where no editor was spawned.
    EXPECT_EQ(Count(run.trace, "mode 19"), 2) << "the graphics come back";
    if (!fs::is_directory(p.dir + "HELP.TXT")) {
      EXPECT_EQ(ReadText(p.dir + "HELP.TXT"), kOldHelp + c.appended);
    }
    if (!fs::is_directory(p.dir + "sprhelpt.tmp")) {
      // sizeof counts the closing NUL, hence the - 1: 28 characters are compared. What the editor
      // appended after them is left out, as it differs between the cases.
      EXPECT_EQ(ReadText(p.dir + "sprhelpt.tmp").substr(0, sizeof kTemplate - 1), kTemplate)
          << "the entry file stays";
    }
    const auto start = Shot(run, "start.png"), before = Shot(run, "before.png"),
               after = Shot(run, "after.png");
    EXPECT_NE(before.rgb, start.rgb) << "the palette was changed";
    EXPECT_EQ(after.rgb, start.rgb) << "the palette file's colours are back";
    // The pixels must match the shot taken just before F11, although the colours now match the
    // first shot: the screen is redrawn as it stood, with the palette read anew.
    EXPECT_TRUE(SameRegion(before, after, {0, 0, 319, 239})) << "the main screen is back";
    const auto arrow = Shot(run, "arrow.png");
    EXPECT_EQ(arrow.at(133, 30), kCursor) << "the arrow pointer";
    EXPECT_EQ(arrow.at(134, 30), kBackground);
  }
}

TEST(KelvaneHelpAuthoring, WithoutMakehelpF11WritesNothing) {
  const ProgramDir p = WithHelp(kOldText);
  e2e::Options o;
  // The command `true` would start and succeed at once, so an F11 that did begin authoring would
  // show as a spawn in the trace and not as a failed start.
  o.env = {{"VISUAL", "true"}};
  // With no authoring mode to take the click, Quit asks its question, and n answers it so that F12
  // can end the run.
  const auto run = RunKelvane(
      p, "key F11\n" + Move(kLeftGrid) + Click("left", kQuit) + "key n\n" + "key F12\n", o);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(Count(run.trace, "spawn"), 0);
  EXPECT_FALSE(fs::exists(p.dir + "sprhelpt.tmp"));
  EXPECT_EQ(ReadText(p.dir + "HELP.TXT"), std::string(kOldHelp));
}

}  // namespace
}  // namespace kelvane_test
