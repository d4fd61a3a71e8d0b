// design end to end on its object info dialog: what it shows of a designed object, the texts
// and the rectangle it stores, and how it closes; the layout file says what it stored.
#include <gtest/gtest.h>

#include <string>

#include "design/tests/design_fixture.h"

namespace design_test {
namespace {

// Each test builds one script string of mouse and key steps, runs design on it in a fresh
// directory and then checks two results: screenshots for what the dialog draws, and the saved
// OUT.LAY for what it stored. A script draws or loads an object, opens the dialog with Describe,
// types into its boxes and closes it before it touches the canvas or saves. The order matters at
// the end too: F12 closes an open dialog and ends design only when none is open, so kEnd has to
// come last.
const std::string kEnd = "key F12\n";
// Index i is the same row as InfoText(i). Leading blanks pad each label to nine characters, so all
// five can be drawn from one x and still line up at the colon.
const char* const kLabels[] = {" ID_Name:", " Handler:", "    Name:", "Comment1:", "Comment2:"};

std::string Saved(const e2e::Run& run) {
  return pc::testing::ReadHostFile(run.dir + "/out.lay");
}
// The base line makes slot 0 identifier 300, and slot n is 300 + n. Dos gives the expected text
// the CR LF line ends of the saved file.
std::string Layout(const std::string& objects) {
  return Dos("$300\n" + objects);
}
// A button from (10, 30) to (50, 70): (12, 12)-(52, 52) on the canvas, in slot 0.
std::string DrawButton() {
  // The first click chooses ScrObj, the second Button. Snapping takes 10 to 12 and 30 to 32, and
  // the canvas starts 20 screen rows down, so the corner (10, 30) is stored as (12, 12).
  return Click(kType) + Click(kType) + Drag(10, 30, 50, 70);
}
// The dialog on the object under (x, y).
std::string Describe(int x, int y) {
  // x and y are screen coordinates: (30, 50) is (30, 30) on the canvas, inside DrawButton's
  // object. The dialog stays open, so the caller has to close it.
  return Operate(kInfo) + ClickAt(x, y);
}
// A box's text where the box draws it.
bool BoxShows(const e2e::Image& s, const Rect& box, const std::string& text) {
  return TextAt(s, box.x1 + 2, CaptionY(box), text);
}
// The one-pixel border is left out, so 0 means that the box holds no visible text.
int TextPixels(const e2e::Image& s, const Rect& r) {
  return Count(s, {r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1}, kText);
}

TEST(DesignObjectInfo, ShowsANewObjectsEmptyTextsItsRectangleSizeAndIdentifier) {
  const DesignDir dir;
  const auto run =
      RunDesign(dir, DrawButton() + "shot before.png\n" + Describe(30, 50) + "shot info.png\n" +
                         Click(kInfoCancel) + "shot after.png\n" + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  const auto s = Shot(run, "info.png");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kLabels[i]);
    EXPECT_TRUE(TextAt(s, 204, 206 + 16 * i, kLabels[i]));
    EXPECT_EQ(TextPixels(s, InfoText(i)), 0) << "empty";
  }
  const struct {
    Rect box;
    const char* label;
  } numbers[] = {{kInfoX1, "x1"}, {kInfoY1, "y1"}, {kInfoX2, "x2"}, {kInfoY2, "y2"}};
  const char* values[] = {" 12", " 12", " 52", " 52"};  // canvas coordinates, three wide
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(numbers[k].label);
    EXPECT_TRUE(TextAt(s, numbers[k].box.x1 - 28, numbers[k].box.y1 + 2, numbers[k].label));
    EXPECT_TRUE(BoxShows(s, numbers[k].box, values[k]));
  }
  // The size is the difference of the corners, 52 - 12 = 40, not a count of pixels including both
  // edges.
  EXPECT_TRUE(TextAt(s, 332, 286, "40 x 40"));
  EXPECT_TRUE(TextAt(s, 332, 302, "ID 300"));
  EXPECT_TRUE(TextAt(s, CaptionX(kInfoOk, "OK"), CaptionY(kInfoOk), "OK"));
  EXPECT_TRUE(TextAt(s, CaptionX(kInfoCancel, "Cancel"), CaptionY(kInfoCancel), "Cancel"));
  // Choosing the info operation changes the caption of the operation button, which lies outside
  // this region; all that is compared here must come back.
  EXPECT_TRUE(SameRegion(Shot(run, "before.png"), Shot(run, "after.png"), {0, 13, 639, 389}))
      << "Cancel: the screen as it was";
  EXPECT_EQ(Saved(run), Layout(ObjectLines("Button", 12, 12, 52, 52, 300)));
}

TEST(DesignObjectInfo, OkStoresTheTextsOfTheBoxesAndTheDialogShowsThemAgain) {
  // In the order of the boxes, which is also the order .i .h .n !1 !2 of the saved lines.
  const std::string typed[] = {"ID_OK", "OkHandler", "the OK button", "first, with blanks", "2"};
  std::string script = DrawButton() + Describe(30, 50);
  for (int i = 0; i < 5; ++i) script += TypeInto(InfoText(i), typed[i]);
  const DesignDir dir;
  // The second OK stores what the boxes were filled with on reopening, so the saved file also
  // shows that a text survives the way into a box and back.
  const auto run = RunDesign(dir, script + Click(kInfoOk) + Describe(30, 50) + "shot again.png\n" +
                                      Click(kInfoOk) + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // A text follows its two-character marker directly: the comment "2" becomes "!22".
  EXPECT_EQ(Saved(run), Layout(ObjectLines("Button", 12, 12, 52, 52, 300,
                                           ".iID_OK\n.hOkHandler\n.nthe OK button\n"
                                           "!1first, with blanks\n!22\n")));
  const auto again = Shot(run, "again.png");
  // The longest sample has 18 characters, so the cut at 21 shortens none of them; a longer sample
  // would be compared by its first 21 only.
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(BoxShows(again, InfoText(i), typed[i].substr(0, 21))) << kLabels[i];
}

TEST(DesignObjectInfo, CancelChangesNothingAndAClearedBoxStoresNoText) {
  const std::string texts = ".iID_NAME\n.hHandler\n.nName\n!1one\n!2two\n";
  struct Case {
    std::string name, script, texts;
  };
  // The last argument of TypeInto is the number of characters to erase first and has to match the
  // loaded text: 4 for "Name", 7 for "ID_NAME" and "Handler", 3 for "one" and "two".
  const Case cases[] = {
      {"typed, then Cancel", TypeInto(InfoText(2), "other", 4) + Click(kInfoCancel), texts},
      {"the name cleared, then OK", TypeInto(InfoText(2), "", 4) + Click(kInfoOk),
       ".iID_NAME\n.hHandler\n!1one\n!2two\n"},
      {"every box cleared, then OK",
       TypeInto(InfoText(0), "", 7) + TypeInto(InfoText(1), "", 7) + TypeInto(InfoText(2), "", 4) +
           TypeInto(InfoText(3), "", 3) + TypeInto(InfoText(4), "", 3) + Click(kInfoOk),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    dir.put("in.lay", Layout(ObjectLines("ChkBox", 12, 12, 52, 52, 300, texts)));
    // The file-name box still holds IN.LAY from the load, so SaveAs erases six characters before
    // it types.
    const auto run = RunDesign(
        dir, LoadFrom("IN.LAY") + Describe(30, 50) + c.script + SaveAs("OUT.LAY", 6) + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    // A cleared text loses its whole line; no bare marker such as ".n" is written.
    EXPECT_EQ(Saved(run), Layout(ObjectLines("ChkBox", 12, 12, 52, 52, 300, c.texts)));
  }
}

TEST(DesignObjectInfo, TheRectangleIsStoredAsTyped) {
  struct Case {
    std::string name;
    Rect box;
    std::string typed;
    int x1, y1, x2, y2;  // canvas coordinates afterwards
  };
  // Each case replaces one number of 12, 12, 52, 52 and leaves the other three. 70000 - 65536 =
  // 4464; a text without leading digits gives 0; "  7xyz" gives 7. The boxes show numbers three
  // wide, hence the three characters erased before typing.
  const Case cases[] = {
      {"left edge right of the right one", kInfoX1, "100", 100, 12, 52, 52},
      {"negative", kInfoY1, "-8", 12, -8, 52, 52},
      {"beyond 16 bits: 70000 wraps", kInfoX2, "70000", 12, 12, 4464, 52},
      {"not a number", kInfoY2, "abc", 12, 12, 52, 0},
      {"blanks, then digits, then the rest", kInfoX1, "  7xyz", 7, 12, 52, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    // A text box, whose text has no room once its corners are reversed.
    const auto run =
        RunDesign(dir, Click(kType) + Click(kType) + Click(kType) + Click(kType) +
                           Drag(10, 30, 50, 70) + Describe(30, 50) + TypeInto(c.box, c.typed, 3) +
                           Click(kInfoOk) + "shot s.png\n" + SaveAs("OUT.LAY") + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    // The corners are not put in order: 100 stays x1 although x2 is 52, unlike after a resize with
    // the mouse.
    EXPECT_EQ(Saved(run), Layout(ObjectLines("StrBox", c.x1, c.y1, c.x2, c.y2, 300)));
    // Only the first case reverses the corners, so the checks of the drawing are for it alone.
    if (c.x1 != 100) continue;
    const auto s = Shot(run, "s.png");
    // x = 76 is halfway between 52 and 100, and row 32 is the object's top edge, canvas row 12.
    EXPECT_EQ(s.at(76, 32), kOutline) << "drawn from its left edge to its right one";
    EXPECT_EQ(Count(s, {0, 20, 320, 260}, kText), 0) << "and no text";
  }
}

TEST(DesignObjectInfo, EachOpeningShowsItsOwnObjectsTexts) {
  // The box keeps the copy it made of a typed text until the dialog closes; the next object,
  // without texts, must not show it.
  const DesignDir dir;
  // The second button lies at (72, 12)-(112, 52) in slot 1, under (90, 50). The last visit erases
  // nothing and types "!", so "first!" in the file shows that the first object's own text was back
  // in the box.
  const auto run =
      RunDesign(dir, DrawButton() + Drag(70, 30, 110, 70) + Describe(30, 50) +
                         TypeInto(InfoText(2), "first") + Click(kInfoOk) + Describe(90, 50) +
                         "shot second.png\n" + Click(kInfoOk) + Describe(30, 50) +
                         TypeInto(InfoText(2), "!", 0) + Click(kInfoOk) + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(TextPixels(Shot(run, "second.png"), InfoText(2)), 0);
  EXPECT_EQ(Saved(run), Layout(ObjectLines("Button", 12, 12, 52, 52, 300, ".nfirst!\n") +
                               ObjectLines("Button", 72, 12, 112, 52, 301)));
}

TEST(DesignObjectInfo, F12InTheDialogClosesItWithoutStoringAnything) {
  const DesignDir dir;
  // The first F12 meets the open dialog and closes only that; kEnd ends the run. The wait gives a
  // caret that was still blinking time to show up in after.png.
  const auto run = RunDesign(
      dir, DrawButton() + "shot before.png\n" + Describe(30, 50) + TypeInto(InfoText(2), "typed") +
               "key F12\n" + Park() + "wait 20\nshot after.png\n" + Describe(30, 50) +
               "shot again.png\n" + Click(kInfoOk) + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(SameRegion(Shot(run, "before.png"), Shot(run, "after.png"), {0, 13, 639, 389}))
      << "no dialog, no caret";
  // The object is described again because an empty box now proves that "typed" was dropped, not
  // just hidden.
  EXPECT_EQ(TextPixels(Shot(run, "again.png"), InfoText(2)), 0);
  EXPECT_EQ(Saved(run), Layout(ObjectLines("Button", 12, 12, 52, 52, 300)));
}

}  // namespace
}  // namespace design_test
