// The line editor over its key table, and the caret's shapes and blinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "toolkit/stredit.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using namespace tktest;

// Checks StrEditor through tables of single keys and a long random key sequence, and Caret through
// the pixels it leaves and the ticks that pass. The editor tests mostly run on a private editor
// inside Line, whose block is filled with this character so that a write past the buffer can be
// seen. The caret tests work on the static Caret fields and on gStrEditor.insert, which picks the
// shape, so their fixture sets these before each test. Blinking is driven by hand: the tick
// counter is advanced and the global callback list is run once.
constexpr char kCanary = '#';

// An editor on a buffer of `size` bytes inside a larger block, so that a write past the buffer
// shows in the canary bytes after it.
class Line {
 public:
  // The order matters. The fill comes before the text, or it would wipe it. The size is set before
  // the string, because an editor made with size 0 has a maxLen of 65535 and would refuse no text.
  // The position comes last, since CSetPos ignores anything beyond the current length, which is 0
  // until the string is set. The text with its NUL must fit the block.
  Line(const std::string& text, WORD size, WORD pos = 0, BYTE insertMode = 1)
      : size_(size), ed(nullptr, 0) {
    block_.fill(kCanary);
    std::memcpy(block_.data(), text.c_str(), text.size() + 1);
    ed.CSetMaxLen(size);
    ed.CSetStr(block_.data(), 0);
    ed.CSetPos(pos);
    ed.insert = insertMode;
  }
  std::string Text() const { return block_.data(); }
  bool CanaryIntact() const {
    return std::all_of(block_.begin() + size_, block_.end(), [](char c) { return c == kCanary; });
  }
  // Gives the raw bytes, so that a test can look for the terminator exactly at len. Text() stops
  // at the first NUL wherever it is.
  char* Buffer() { return block_.data(); }

 private:
  std::array<char, 512> block_{};
  WORD size_;

 public:
  // Points into block_ of the same object, so a copied Line would go on editing the block of the
  // one it was copied from.
  StrEditor ed;
};

class LineEditor : public ToolkitTest {};

TEST_F(LineEditor, KeyTable) {
  struct Case {
    const char* name;
    const char* text;
    // The size counts the terminator: 16 leaves room for 15 characters, and 4 is already full with
    // "abc".
    WORD size, pos;
    BYTE insertMode;
    int key, force;
    const char* after;
    WORD posAfter;
    // 0 means the text changed, -1 that the line was full; otherwise it is the key itself. Home
    // and End return their key with update 1 even when the cursor was already there, while Left
    // and Right at the edge give update 0.
    int result;
    BYTE update;
    bool beeps;
  } cases[] = {
      {"backspace at 0", "abc", 16, 0, 1, KEY_BACKSPACE, 0, "abc", 0, KEY_BACKSPACE, 0, false},
      {"backspace inside", "abc", 16, 2, 1, KEY_BACKSPACE, 0, "ac", 1, 0, 1, false},
      {"backspace at the end", "abc", 16, 3, 1, KEY_BACKSPACE, 0, "ab", 2, 0, 1, false},
      {"del at the end", "abc", 16, 3, 1, KEY_DEL, 0, "abc", 3, KEY_DEL, 0, false},
      {"del inside", "abc", 16, 1, 1, KEY_DEL, 0, "ac", 1, 0, 1, false},
      {"del at 0", "abc", 16, 0, 1, KEY_DEL, 0, "bc", 0, 0, 1, false},
      {"home", "abc", 16, 2, 1, KEY_HOME, 0, "abc", 0, KEY_HOME, 1, false},
      {"home already there", "abc", 16, 0, 1, KEY_HOME, 0, "abc", 0, KEY_HOME, 1, false},
      {"end", "abc", 16, 1, 1, KEY_END, 0, "abc", 3, KEY_END, 1, false},
      {"end already there", "abc", 16, 3, 1, KEY_END, 0, "abc", 3, KEY_END, 1, false},
      {"left", "abc", 16, 2, 1, KEY_LEFT, 0, "abc", 1, KEY_LEFT, 1, false},
      {"left at 0", "abc", 16, 0, 1, KEY_LEFT, 0, "abc", 0, KEY_LEFT, 0, false},
      {"right", "abc", 16, 1, 1, KEY_RIGHT, 0, "abc", 2, KEY_RIGHT, 1, false},
      {"right at the end", "abc", 16, 3, 1, KEY_RIGHT, 0, "abc", 3, KEY_RIGHT, 0, false},
      {"insert inside", "abc", 16, 1, 1, 'X', 0, "aXbc", 2, 0, 1, false},
      {"insert at the end", "abc", 16, 3, 1, '~', 0, "abc~", 4, 0, 1, false},
      {"insert into empty", "", 16, 0, 1, ' ', 0, " ", 1, 0, 1, false},
      {"overwrite inside", "abc", 16, 1, 0, 'X', 0, "aXc", 2, 0, 1, false},
      {"overwrite at the end grows", "abc", 16, 3, 0, 'X', 0, "abcX", 4, 0, 1, false},
      {"full, insert", "abc", 4, 1, 1, 'X', 0, "abc", 1, -1, 0, true},
      {"full, overwrite inside", "abc", 4, 1, 0, 'X', 0, "abc", 1, -1, 0, true},
      {"full, overwrite at the end", "abc", 4, 3, 0, 'X', 0, "abc", 3, -1, 0, true},
      {"last place", "ab", 4, 2, 1, 'c', 0, "abc", 3, 0, 1, false},
      {"forced enter", "ab", 16, 1, 1, KEY_ENTER, 1, "a\rb", 2, 0, 1, false},
      {"forced extended key keeps its low byte", "", 16, 0, 1, KEY_F1, 1, "\x3A", 1, 0, 1, false},
      {"forced when full", "abc", 4, 3, 1, 'X', 1, "abc", 3, -1, 0, true},
  };
  for (const Case& c : cases) {
    // The speaker log keeps growing from case to case, so each one starts with it empty.
    Speaker().clear();
    Line line(c.text, c.size, c.pos, c.insertMode);
    EXPECT_EQ(line.ed.CEdit(c.key, c.force), c.result) << c.name;
    EXPECT_EQ(line.Text(), c.after) << c.name;
    EXPECT_EQ(line.ed.CLen(), std::strlen(c.after)) << c.name;
    EXPECT_EQ(line.ed.CPos(), c.posAfter) << c.name;
    EXPECT_EQ(line.ed.CIsUpdate(), c.update) << c.name;
    // No case presses Ins, so the mode must come out as it went in.
    EXPECT_EQ(line.ed.CIsInsert(), c.insertMode) << c.name;
    EXPECT_TRUE(line.CanaryIntact()) << c.name;
    // One beep leaves two entries, 1000 and then 0. Comparing the whole log also catches a second
    // beep.
    const std::vector<unsigned> beep = {1000, 0};
    EXPECT_EQ(Speaker(), c.beeps ? beep : std::vector<unsigned>()) << c.name;
  }
}

TEST_F(LineEditor, KeysThatAreNeitherCharactersNorEditingKeysChangeNothing) {
  // 31 and 127 are the nearest values outside the typed range of 32 to 126. The cursor stands
  // inside the text, so that a wrong deletion, insertion or move would show.
  for (int key : std::initializer_list<int>{KEY_ENTER, KEY_ESC, 9, 0, 31, 127, 128, 255, KEY_F1,
                                            KEY_F12, 327, 335, 329}) {
    Line line("abc", 16, 1);
    EXPECT_EQ(line.ed.CEdit(key, 0), key) << key;
    EXPECT_EQ(line.Text(), "abc") << key;
    EXPECT_EQ(line.ed.CPos(), 1) << key;
    EXPECT_EQ(line.ed.CIsUpdate(), 0) << key;
  }
  EXPECT_TRUE(Speaker().empty());
}

TEST_F(LineEditor, InsToggleThenTypingOverwrites) {
  Line line("abc", 16, 1);
  // Ins flips the mode but returns its key with update 0, because the text itself needs no
  // redrawing.
  EXPECT_EQ(line.ed.CEdit(KEY_INS, 0), KEY_INS);
  EXPECT_EQ(line.ed.CIsUpdate(), 0);
  EXPECT_EQ(line.ed.CIsInsert(), 0);
  line.ed.CEdit('X', 0);
  EXPECT_EQ(line.Text(), "aXc");
  line.ed.CEdit(KEY_INS, 0);
  EXPECT_EQ(line.ed.CIsInsert(), 1);
  // The 'X' replaced 'b' and moved the cursor to 2, so in insert mode the 'Y' goes in before 'c'.
  line.ed.CEdit('Y', 0);
  EXPECT_EQ(line.Text(), "aXYc");
}

TEST_F(LineEditor, WithoutALineNothingHappens) {
  StrEditor ed(nullptr, 0);
  EXPECT_EQ(ed.maxLen, 65535) << "size 0 wraps as the 16-bit field does";
  EXPECT_EQ(ed.CLen(), 0);
  // A new editor starts with update at 1. Clearing it shows that CEdit returns before it touches
  // the flag when there is no line, forced or not.
  ed.update = 0;
  EXPECT_EQ(ed.CEdit('a', 0), 0);
  EXPECT_EQ(ed.CEdit('a', 1), 0);
  EXPECT_EQ(ed.CIsUpdate(), 0);

  char text[] = "hello";
  StrEditor on(text, 10);
  EXPECT_EQ(on.maxLen, 9);
  EXPECT_EQ(on.CLen(), 5);
  // The constructor takes the length of the text but leaves the cursor at 0; moving it to the end
  // is up to the caller.
  EXPECT_EQ(on.CPos(), 0);
  EXPECT_EQ(on.CIsInsert(), 1);
  EXPECT_EQ(on.CIsUpdate(), 1);
}

TEST_F(LineEditor, SetStrClampsOrRefuses) {
  struct Case {
    const char* name;
    WORD oldPos;
    const char* text;  // null: refused
    // 0 keeps the old position, cut to the new length, rather than asking for the start. With old
    // position 5 and "wx", the cursor is first cut to 2; a start position of 3 is then past the
    // end and ignored, so 2 stays.
    WORD initPos;
    WORD result, pos;
    const char* kept;
    BYTE update;
  } cases[] = {
      {"old position still fits", 2, "wxyz", 0, 2, 2, "wxyz", 1},
      {"old position past the new end", 5, "wx", 0, 2, 2, "wx", 1},
      {"start position given", 0, "wxyz", 3, 3, 3, "wxyz", 1},
      {"start position past the end keeps the clamped one", 5, "wx", 3, 2, 2, "wx", 1},
      {"null is refused", 4, nullptr, 1, 0, 4, "abcdefg", 0},
      {"longer than maxLen is refused", 4, "0123456789", 1, 0, 4, "abcdefg", 0},
  };
  for (const Case& c : cases) {
    char old[16] = "abcdefg";
    // Size 10 gives a maxLen of 9, so the ten digits in the last case are one too many.
    StrEditor ed(old, 10);
    ed.CSetPos(c.oldPos);
    ed.update = 0;
    // CSetStr wants a writable buffer and the editor keeps the pointer, so this copy has to live
    // until the checks below are done.
    std::string text = c.text ? c.text : "";
    EXPECT_EQ(ed.CSetStr(c.text ? text.data() : nullptr, c.initPos), c.result) << c.name;
    EXPECT_EQ(ed.CPos(), c.pos) << c.name;
    EXPECT_EQ(std::string(ed.str), c.kept) << c.name;
    EXPECT_EQ(ed.CLen(), std::strlen(c.kept)) << c.name;
    EXPECT_EQ(ed.CIsUpdate(), c.update) << c.name;
  }

  char text[] = "abc";
  StrEditor ed(text, 10);
  ed.update = 0;
  // The length is 3, so 4 is refused without touching update, while 3, just behind the last
  // character, is a valid position.
  ed.CSetPos(4);
  EXPECT_EQ(ed.CPos(), 0) << "past the end: nothing";
  EXPECT_EQ(ed.CIsUpdate(), 0);
  ed.CSetPos(3);
  EXPECT_EQ(ed.CPos(), 3);
  EXPECT_EQ(ed.CIsUpdate(), 1);
}

TEST_F(LineEditor, A256ByteBufferTakes255CharactersInBothModes) {
  for (BYTE insertMode : {1, 0}) {
    Line line("", 256, 0, insertMode);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(line.ed.CEdit('a' + i % 26, 0), 0) << i;
    EXPECT_TRUE(Speaker().empty());
    // In the middle of a full line an overwrite would not make it longer, yet it is refused as
    // well, because addKey checks the length before it looks at the mode.
    line.ed.CSetPos(100);
    EXPECT_EQ(line.ed.CEdit('Z', 0), -1);
    EXPECT_EQ(line.ed.CIsUpdate(), 0);
    EXPECT_EQ(line.ed.CLen(), 255);
    EXPECT_EQ(line.Text().size(), 255u);
    EXPECT_TRUE(line.CanaryIntact());
    EXPECT_EQ(Speaker(), (std::vector<unsigned>{1000, 0}));
    // The second mode runs in the same test and expects silence while it fills its line.
    Speaker().clear();
  }
}

// Whatever is typed, the line stays a terminated string of len characters inside its buffer.
TEST_F(LineEditor, NoKeySequenceWritesPastTheBuffer) {
  const int keys[] = {'a',      'b',       KEY_BACKSPACE, KEY_DEL,   KEY_HOME, KEY_END,
                      KEY_LEFT, KEY_RIGHT, KEY_INS,       KEY_ENTER, KEY_F1,   'z'};
  // The fixed seed repeats the same sequence on every run, so a reported step number can be
  // reproduced.
  std::mt19937 random(7);
  Line line("", 8);
  for (int step = 0; step < 5000; ++step) {
    const int key = keys[random() % std::size(keys)];
    // About one key in five is forced, which also stores Enter and F1 as characters instead of
    // handing them back.
    line.ed.CEdit(key, random() % 5 == 0 ? 1 : 0);
    ASSERT_TRUE(line.CanaryIntact()) << step;
    // The buffer has 8 bytes, so 7 characters and the terminator are the most it can hold.
    ASSERT_LE(line.ed.CLen(), 7) << step;
    ASSERT_LE(line.ed.CPos(), line.ed.CLen()) << step;
    ASSERT_EQ(line.Buffer()[line.ed.CLen()], '\0') << step;
  }
}

class TextCaret : public ToolkitTest {
 protected:
  // The caret fields are static and outlive a test. Clearing drawnOnce makes a first erase take
  // its shape from the current mode and not from an earlier test.
  TextCaret() {
    gStrEditor.insert = 1;
    Caret::on = Caret::draw = Caret::drawnOnce = 0;
    Caret::CSetX(50);
    Caret::CSetY(60);
  }
  ~TextCaret() override {
    // Takes ShowCaret off the global list if a test left the caret shown; with the caret off it
    // does nothing.
    Caret::CHide();
    gStrEditor.insert = 1;
  }
  // Counts the lit pixels in the caret's column from y to y2: 8 for a whole bar in an 8-row font,
  // 0 when erased.
  int Bar() {
    const std::vector<int> px = Area(50, 60, 50, Caret::y2);
    return static_cast<int>(std::count(px.begin(), px.end(), HighColour()));
  }
  // The underline sits one row below y2 and runs from x to x + 4 with both ends drawn, so a whole
  // one counts 5.
  int Underline() {
    const std::vector<int> px = Area(50, Caret::y2 + 1, 54, Caret::y2 + 1);
    return static_cast<int>(std::count(px.begin(), px.end(), HighColour()));
  }
  int Registered() {
    int n = 0;
    for (ListNode* node = ObjMgr::InterCList.ObjHead; node; node = node->next)
      n += static_cast<InterCs*>(node)->InterC == Caret::ShowCaret;
    return n;
  }
  // `n` ticks, then one pass of the global callbacks.
  void Pass(int n) {
    // The counter is 16 bits wide, so the sum is cut back to a WORD and wraps.
    Timer::ticks = static_cast<WORD>(Timer::ticks + n);
    mgr.CallIntCs(&ObjMgr::InterCList);
  }
  ObjMgr mgr;
};

TEST_F(TextCaret, BarSpansTheFontHeight) {
  // A font three rows high: the height is odd, which the centring rule halves away.
  static const BYTE tall[] = {'A', 0, 3, 0, 1, 1, 1, 2};
  struct Case {
    const char* name;
    int font;
    int height;
  } cases[] = {{"ROM 8x8", 0, 8}, {"ROM 8x14", 1, 14}, {"user font", 2, 3}};
  // Must come before the loop, whose last case selects this font as number 2.
  VgaRegisterFont(tall, sizeof tall);
  for (const Case& c : cases) {
    VgaSetFont(c.font);
    ASSERT_EQ(VgaFontHeight, c.height) << c.name;
    // y2 is worked out from the font in use at the time of the call, so CSetY has to follow each
    // font change. The 14-row font gives 40 + 14 - 1 = 53.
    Caret::CSetY(40);
    EXPECT_EQ(Caret::y, 40) << c.name;
    EXPECT_EQ(Caret::y2, 40 + c.height - 1) << c.name;
  }
}

TEST_F(TextCaret, BlinksEveryTwoTicksWhileShown) {
  Caret::CShow();
  Caret::CShow();
  EXPECT_EQ(Registered(), 1) << "shown twice, registered once";
  EXPECT_EQ(Bar(), 8) << "drawn at once";
  // With y at 60 and eight rows the bar ends at 67, so rows 59 and 68 must stay unlit.
  EXPECT_NE(Pixel(50, 59), HighColour());
  EXPECT_NE(Pixel(50, 68), HighColour());
  std::vector<int> phases;
  // CShow draws and starts the timer. Tick 1 is too early, tick 2 erases and restarts the timer,
  // tick 4 draws and tick 6 erases again, which gives 8, 0, 0, 8, 8, 0.
  for (int tick = 0; tick < 6; ++tick) {
    Pass(1);
    phases.push_back(Bar());
  }
  EXPECT_EQ(phases, (std::vector<int>{8, 0, 0, 8, 8, 0}));

  Caret::CHide();
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(Caret::on, 0);
  // The erase in CHide leaves the next phase set to draw, so a callback still on the list would
  // bring the bar back after these two ticks.
  Pass(2);
  EXPECT_EQ(Bar(), 0) << "stopped";
}

TEST_F(TextCaret, HideWithoutShowDoesNothing) {
  // A colour that erasing would overwrite. The two pixels checked lie where the bar and the
  // underline would be.
  vi_Fill(40, 50, 70, 80, 9);
  Caret::CHide();
  EXPECT_EQ(Pixel(50, 60), 9);
  EXPECT_EQ(Pixel(50, 68), 9);
}

TEST_F(TextCaret, OverwriteModeIsAnUnderlineAndEraseRemovesTheShapeShown) {
  gStrEditor.insert = 0;
  Caret::CDraw();
  EXPECT_EQ(Underline(), 5);
  EXPECT_EQ(Bar(), 0);
  Caret::CErase();
  EXPECT_EQ(Underline(), 0);

  // Ins pressed while the bar is shown, and again while the caret is erased: each erase takes
  // away what is on the screen, never leaving a stale shape behind.
  gStrEditor.insert = 1;
  Caret::CDraw();
  // CDraw has noted that a bar is on the screen, so CErase removes a bar although the mode now
  // says underline.
  gStrEditor.insert = 0;
  Caret::CErase();
  EXPECT_EQ(Bar(), 0);
  gStrEditor.insert = 1;
  Caret::CDraw();
  gStrEditor.insert = 0;
  Caret::CErase();
  // Only a new draw picks up the changed mode, so this one shows the underline.
  Caret::CDraw();
  EXPECT_EQ(Underline(), 5);
  gStrEditor.insert = 1;
  Caret::CErase();
  EXPECT_EQ(Underline(), 0);
  EXPECT_EQ(Bar(), 0);
}

TEST_F(TextCaret, ABlinkUnderTheMouseCursorIsNotUndoneWhenTheCursorMoves) {
  Caret::CShow();
  // With the caret at x 50 and rows 60 to 67, the cursor counts as over it for x from 42 to 54 and
  // y from 47 to 68, so (48, 58) is inside.
  m.move(48, 58);
  VgaMousePoll();
  vi_MouseShow();
  // The cursor covered the lit bar and will put those pixels back when it moves. ShowCaret
  // therefore hides it before erasing; otherwise the bar would reappear after the move.
  Pass(2);  // the erasing phase, with the cursor over the caret
  m.move(200, 200);
  VgaMousePoll();
  vi_MouseShow();
  EXPECT_EQ(Bar(), 0) << "the cursor put back no stale bar";
  // The next phase draws again, which shows that hiding the cursor did not upset the blinking.
  Pass(2);
  EXPECT_EQ(Bar(), 8);
}

}  // namespace
