// design end to end on its object operations: choosing and arming them, move and resize with
// the mouse, delete, cut, copy and paste, and their messages for broken layouts; the layout
// file says what became of the objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/tests/design_fixture.h"

namespace design_test {
namespace {

const std::string kEnd = "key F12\n";
const Rect kInside = {1, 21, 319, 259};
const char* const kTypes[] = {"ScrObj", "Button", "ChkBox", "StrBox"};

// Chooses the type of new objects: k clicks on the type button from None (0 ScrObj ...).
std::string TypeClicks(int type) {
  std::string s;
  for (int i = 0; i <= type; ++i) s += Click(kType);
  return s;
}
// The object that a drag from (10, 30) to (50, 70) makes: (12, 12)-(52, 52) on the canvas.
std::string DrawA(int type) {
  return TypeClicks(type) + Drag(10, 30, 50, 70);
}

std::string Saved(const e2e::Run& run, const std::string& name = "out.lay") {
  return pc::testing::ReadHostFile(run.dir + "/" + name);
}
std::string Layout(const std::string& objects, int base = 300) {
  return Dos("$" + std::to_string(base) + "\n" + objects);
}
bool CaptionShown(const e2e::Image& s, const Rect& r, const std::string& caption) {
  return TextAt(s, CaptionX(r, caption), CaptionY(r), caption);
}

TEST(DesignOperations, TheDialogChoosesAndTheOperationButtonArmsAndDisarms) {
  const DesignDir dir;
  const auto run =
      RunDesign(dir, DrawA(1) + "shot start.png\n" + Click(kOperations) + "shot dialog.png\n" +
                         Click(OperChoice(kDelete)) + "shot chosen.png\n" +
                         // Chosen, not armed: a click on the object is the normal mode's.
                         ClickAt(30, 50) +
                         // Armed and disarmed again without touching the canvas.
                         Click(kOperation) + Click(kOperation) + ClickAt(30, 50) +
                         // Arming switches test mode off; the click then deletes.
                         Click(kTest) + Click(kOperation) + "shot armed.png\n" + ClickAt(30, 50) +
                         SaveAs("OUT.LAY") + Click(kOperations) + Click(OperChoice(kNoOperation)) +
                         "shot none.png\n" + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  const auto dialog = Shot(run, "dialog.png");
  const char* names[] = {"Move Object", "Resize Object", "Delete Object", "Cut Object",
                         "Copy Object", "Paste Object",  "Object Info",   "Cancel"};
  for (int k = 1; k <= 8; ++k)
    EXPECT_TRUE(CaptionShown(dialog, OperChoice(k), names[k - 1])) << names[k - 1];
  const auto chosen = Shot(run, "chosen.png");
  EXPECT_TRUE(CaptionShown(chosen, kOperation, "Delete Object"));
  EXPECT_TRUE(SameRegion(Shot(run, "start.png"), chosen, {0, 13, 639, 389}))
      << "the screen under the dialog is back";
  const auto armed = Shot(run, "armed.png");
  EXPECT_TRUE(CaptionShown(armed, kTestMode, "Off"));
  EXPECT_TRUE(SameRegion(Shot(run, "start.png"), armed, kInside)) << "not deleted before";
  EXPECT_EQ(Saved(run), Layout("")) << "deleted by the armed click only";
  EXPECT_TRUE(CaptionShown(Shot(run, "none.png"), kOperation, "None"));
}

// Each kind of object through every operation, in one run each: moved, copied and pasted
// twice, the original resized and cut, one copy deleted, the other described.
TEST(DesignOperations, EveryOperationOnEveryKindOfObject) {
  for (int type = 0; type < 4; ++type) {
    const std::string t = kTypes[type];
    SCOPED_TRACE(t);
    const DesignDir dir;
    const auto run = RunDesign(
        dir, "shot blank.png\n" + DrawA(type) +
                 // Moved by (40, 40) to (52, 72)-(92, 112).
                 Operate(kMove) + Drag(30, 50, 70, 90) + SaveAs("MOVE.LAY") +
                 // Two copies exactly on top of it.
                 Operate(kCopy) + ClickAt(70, 90) + Operate(kPaste) + Click(kOperation) +
                 "shot pasted.png\n" + SaveAs("PASTE.LAY", 8) +
                 // The original, first in the canvas's list, is the one under the mouse: its
                 // lower-right corner goes to (100, 132), then it is cut where only it lies.
                 Operate(kResize) + Drag(70, 90, 100, 130) + Operate(kCut) + ClickAt(96, 124) +
                 SaveAs("CUT.LAY", 9) +
                 // The first copy deleted, the second named.
                 Operate(kDelete) + ClickAt(70, 90) + Operate(kInfo) + ClickAt(70, 90) +
                 TypeInto(InfoText(2), "Copy") + Click(kInfoOk) + SaveAs("INFO.LAY", 7) +
                 // And that one too: nothing is left on the canvas.
                 Operate(kDelete) + ClickAt(70, 90) + "shot empty.png\n" + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Saved(run, "move.lay"), Layout(ObjectLines(t, 52, 52, 92, 92, 300)));
    const std::string copy = ObjectLines(t, 52, 52, 92, 92, 301);
    EXPECT_EQ(Saved(run, "paste.lay"), Layout(ObjectLines(t, 52, 52, 92, 92, 300) + copy +
                                              ObjectLines(t, 52, 52, 92, 92, 302)));
    EXPECT_EQ(Saved(run, "cut.lay"), Layout(ObjectLines(t, 52, 52, 100, 112, 300) + copy +
                                            ObjectLines(t, 52, 52, 92, 92, 302)))
        << "a cut object stays in its slot and in the file";
    EXPECT_EQ(Saved(run, "info.lay"), Layout(ObjectLines(t, 52, 52, 100, 112, 300) +
                                             ObjectLines(t, 52, 52, 92, 92, 301, ".nCopy\n")));
    EXPECT_TRUE(SameRegion(Shot(run, "blank.png"), Shot(run, "empty.png"), {0, 20, 320, 260}))
        << "cut and deleted objects leave no trace";
  }
}

TEST(DesignOperations, DeleteTakesOneLeftClickAndARightClickDoesNothing) {
  const DesignDir dir;
  const std::string right = "click right 30 50\n";
  const auto run =
      RunDesign(dir, DrawA(1) + TypeClicks(0) + Drag(70, 30, 110, 70) + Operate(kDelete) + right +
                         "shot right.png\n" + ClickAt(30, 50) +
                         // A key where the deleted object was reaches nothing.
                         "type abc\n" + ClickAt(90, 50) + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Saved(run), Layout(ObjectLines("ChkBox", 72, 12, 112, 52, 300)))
      << "the right click left delete armed for the left one; the next click was the normal "
         "mode's";
  EXPECT_EQ(Shot(run, "right.png").at(kCanvas.cx(), 20), kHighlight)
      << "the canvas's own loop still runs";
}

TEST(DesignOperations, MoveFollowsTheGridAndAReleaseAwayFromTheCanvasKeepsItPending) {
  struct Case {
    std::string name, script;
    int x1, y1, x2, y2;  // the object afterwards, canvas coordinates
    int erase = 0;       // characters of a name saved before
  };
  const Case cases[] = {
      {"snapped: (32, 52) to (40, 64)", Operate(kMove) + Drag(30, 50, 41, 63), 20, 24, 60, 64},
      {"as the mouse goes", Click(kSnap) + Operate(kMove) + Drag(30, 50, 41, 63), 23, 25, 63, 65},
      {"a press that does not move", Operate(kMove) + ClickAt(30, 50), 12, 12, 52, 52},
      // Released below the canvas: the last point on it was (32, 260), a shift of 208 rows,
      // and nothing is applied. The next drag jumps from there to (100, 100) and goes on to
      // (100, 120): (68, -160) and (0, 20) more.
      {"pending",
       Operate(kMove) + Drag(30, 50, 30, 300) + "shot pending.png\n" + SaveAs("PENDING.LAY") +
           Drag(100, 100, 100, 120),
       80, 80, 120, 120, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    const auto run = RunDesign(dir, DrawA(1) + c.script + SaveAs("OUT.LAY", c.erase) + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(Saved(run), Layout(ObjectLines("Button", c.x1, c.y1, c.x2, c.y2, 300)));
    if (c.name != "pending") continue;
    EXPECT_EQ(Saved(run, "pending.lay"), Layout(ObjectLines("Button", 12, 12, 52, 52, 300)));
    const auto s = Shot(run, "pending.png");
    EXPECT_EQ(s.at(30, 240), kOutline ^ kDark) << "the XOR rectangle stays where it got to";
    EXPECT_EQ(s.at(30, 32), kLight ^ kOutline) << "drawn over the object's own place first";
  }
}

TEST(DesignOperations, ResizeMovesTheLowerRightCornerAndOrdersTheCorners) {
  struct Case {
    int x, y;            // released at
    int x1, y1, x2, y2;  // the object afterwards, canvas coordinates
    std::string line;    // the rectangle line, screen coordinates
  };
  const Case cases[] = {
      {80, 100, 12, 12, 80, 80, "x1=12 y1=32 x2=80 y2=100  [68 by 68]"},
      {5, 23, 4, 4, 12, 12, "x1=12 y1=32 x2=4 y2=24  [8 by 8]"},
      {80, 23, 12, 4, 80, 12, "x1=12 y1=32 x2=80 y2=24  [68 by 8]"},
      {5, 101, 4, 12, 12, 80, "x1=12 y1=32 x2=4 y2=100  [8 by 68]"},
      {12, 32, 12, 12, 12, 12, "x1=12 y1=32 x2=12 y2=32  [0 by 0]"},  // a point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const DesignDir dir;
    const auto run = RunDesign(dir, DrawA(1) + Operate(kResize) + Drag(50, 70, c.x, c.y) +
                                        "shot s.png\n" + SaveAs("OUT.LAY") + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(Saved(run), Layout(ObjectLines("Button", c.x1, c.y1, c.x2, c.y2, 300)));
    EXPECT_TRUE(TextAt(Shot(run, "s.png"), 0, kRectRow, c.line));
  }
}

TEST(DesignOperations, CopyThenPasteFillsTheNextFreeSlotsWithTheTexts) {
  const std::string texts = ".iID_TEXT\n.nText\n!2second\n";
  const DesignDir dir;
  dir.put("in.lay", Layout(ObjectLines("StrBox", 12, 12, 100, 32, 300, texts) +
                           ObjectLines("Button", 12, 60, 52, 100, 302)));
  // The text box is typed into first, in test mode: a copy starts as a new object does.
  const auto run = RunDesign(dir, LoadFrom("IN.LAY") + Click(kTest) + ClickAt(50, 40) +
                                      "move 90 40\ntype abc\n" + Park() + Operate(kCopy) +
                                      ClickAt(50, 40) + Operate(kPaste) + "shot once.png\n" +
                                      Click(kOperation) + SaveAs("OUT.LAY", 6) + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  auto text = [&](int id) { return ObjectLines("StrBox", 12, 12, 100, 32, id, texts); };
  EXPECT_EQ(Saved(run),
            Layout(text(300) + text(301) + ObjectLines("Button", 12, 60, 52, 100, 302) + text(303)))
      << "slots 1 and 3, the free ones";
  EXPECT_TRUE(TextAt(Shot(run, "once.png"), 14, CaptionY({12, 32, 100, 52}), "strbox   "))
      << "drawn on top of the original, with the text \"strbox\"";
}

TEST(DesignOperations, PasteNeedsACopiedObjectThatIsStillThere) {
  struct Case {
    std::string name, script, saved;
  };
  const Case cases[] = {
      {"nothing copied", Operate(kPaste), ObjectLines("Button", 12, 12, 52, 52, 300)},
      // The new object lands in the deleted one's slot; the clipboard named the slot.
      {"copied, deleted, another drawn in its slot",
       Operate(kCopy) + ClickAt(30, 50) + Operate(kDelete) + ClickAt(30, 50) + Click(kType) +
           Click(kType) + Click(kType) + Drag(70, 30, 110, 70) + Operate(kPaste),
       ObjectLines("ScrObj", 72, 12, 112, 52, 300)},
      {"copied, then cut: the cut object is still in its slot",
       Operate(kCopy) + ClickAt(30, 50) + Operate(kCut) + ClickAt(30, 50) + Operate(kPaste),
       ObjectLines("Button", 12, 12, 52, 52, 300) + ObjectLines("Button", 12, 12, 52, 52, 301)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    const auto run = RunDesign(dir, DrawA(1) + c.script + SaveAs("OUT.LAY") + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "path: ||\n");
    EXPECT_EQ(Saved(run), Layout(c.saved));
  }
}

TEST(DesignOperations, APasteKeepsARectangleThatADrawingWouldNotMake) {
  // Resized to a line: its lower-right corner goes to (32, 32).
  const DesignDir dir;
  const auto run =
      RunDesign(dir, DrawA(2) + Operate(kResize) + Drag(30, 50, 30, 32) + Operate(kCopy) +
                         ClickAt(20, 32) + Operate(kPaste) + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(Saved(run), Layout(ObjectLines("ChkBox", 12, 12, 32, 12, 300) +
                               ObjectLines("ChkBox", 12, 12, 32, 12, 301)));
}

TEST(DesignOperations, ObjectsThatNoLongerNameTheirSlotsAreRefusedWithAMessage) {
  std::string full = "$300\r\n";
  for (int i = 0; i < 500; ++i) {
    const int x = 4 + 12 * (i % 26), y = 4 + 11 * (i / 26);
    full += Dos(ObjectLines("Button", x, y, x + 4, y + 4, 300 + i));
  }
  struct Case {
    std::string name, file, script, out, err;
  };
  const Case cases[] = {
      // The base moved past the object drawn before the load: 300 - 301.
      {"below the base", "$301\r\n", Operate(kDelete) + ClickAt(30, 50) + ClickAt(30, 50), "",
       "-1 index negative DoObjOper.\n-1 index negative DoObjOper.\n"},
      // Slot 1 holds no object 300.
      {"not in its slot", "$299\r\n", Operate(kCut) + ClickAt(30, 50), "", "DoObjOper: oops!\n"},
      {"no slot left for a copy", full, Operate(kCopy) + ClickAt(6, 26) + Operate(kPaste),
       "Error in CreateObject, bug!.\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    dir.put("in.lay", c.file);
    const bool full_canvas = c.name == "no slot left for a copy";
    const auto run = RunDesign(dir, (full_canvas ? "" : DrawA(1)) + LoadFrom("IN.LAY") + c.script +
                                        "shot s.png\n" + kEnd + kEnd);
    // The first F12 ends the canvas's own loop while an operation is armed.
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "path: ||\n" + c.out);
    EXPECT_EQ(run.err, c.err);
    if (!full_canvas) {
      EXPECT_EQ(Shot(run, "s.png").at(kCanvas.cx(), 20), kHighlight)
          << "still armed: the canvas's own loop runs";
    }
  }
}

TEST(DesignOperations, ObjectsLoadedWhileAnOperationIsArmedTakePartInIt) {
  const DesignDir dir;
  dir.put("in.lay", Layout(ObjectLines("ChkBox", 60, 60, 100, 100, 300)));
  const auto run = RunDesign(
      dir, Operate(kDelete) + LoadFrom("IN.LAY") + ClickAt(80, 100) + SaveAs("OUT.LAY", 6) + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(Saved(run), Layout("")) << "deleted, not toggled";
}

TEST(DesignTestMode, TextBoxesTakeTypingAndAPressOnTheBarReachesItsControl) {
  const DesignDir dir;
  const auto run =
      RunDesign(dir, TypeClicks(3) + Drag(20, 40, 200, 60) + Click(kTest) + ClickAt(100, 50) +
                         "move 150 50\ntype abc\nshot typed.png\n" + Park() + Click(kSnap) +
                         "shot bar.png\n" + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const Rect box = {20, 40, 200, 60};
  // The caret stands after the last character.
  EXPECT_TRUE(TextAt(Shot(run, "typed.png"), 22, CaptionY(box), "strboxab"));
  const auto bar = Shot(run, "bar.png");
  EXPECT_EQ(bar.at(kSnapBox.x1 + 2, kSnapBox.y1 + 2), kBackground)
      << "the press unchecked snapping";
  EXPECT_EQ(bar.at(kCanvas.cx(), 20), kOutline) << "the canvas's own loop has ended";
  EXPECT_TRUE(TextAt(bar, 22, CaptionY(box), "strboxabc")) << "the box keeps what was typed";
  EXPECT_TRUE(CaptionShown(bar, kTestMode, "On"));
  EXPECT_EQ(Saved(run), Layout(ObjectLines("StrBox", 20, 20, 200, 40, 300)))
      << "test mode changes nothing of the layout";
}

}  // namespace
}  // namespace design_test
