// design end to end on its main screen: the start-up picture, the grid and snapping, the types
// of new objects and the rubber band, test mode, Quit and F12.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/tests/design_fixture.h"

namespace design_test {
namespace {

// Drives the program with scripts of clicks, drags and keys, then checks screenshots pixel by
// pixel and the layout file it saved. Each run has its own directory, and within a script the
// order matters: type, snapping and test mode stay as the earlier steps left them. Scripts work in
// screen coordinates, while saved objects count rows from the canvas's top, so the helpers below
// convert between the two. Most scripts end with F12, which makes the program exit with code 0.
const std::string kEnd = "key F12\n";

// The saved file of a run that ends with SaveAs("OUT.LAY").
std::string Saved(const e2e::Run& run) {
  // The script saves under an upper-case DOS name, and the host's file has the lower-case one.
  return pc::testing::ReadHostFile(run.dir + "/out.lay");
}

// An object's lines, its rectangle in screen coordinates.
std::string Object(const std::string& type, int x1, int y1, int x2, int y2, int id) {
  // The canvas starts at screen row 20 and column 0, so only the rows shift: screen row 32 is
  // saved as 12.
  return ObjectLines(type, x1, y1 - 20, x2, y2 - 20, id);
}

// Samples the middle of each edge: light at the top and left, dark at the bottom and right. A
// raised button has a second ring one pixel outside its rectangle, of which the top and bottom are
// checked.
bool ButtonLooksRaised(const e2e::Image& s, const Rect& r) {
  return s.at(r.cx(), r.y1) == kLight && s.at(r.x1, r.cy()) == kLight &&
         s.at(r.cx(), r.y2) == kDark && s.at(r.x2, r.cy()) == kDark &&
         s.at(r.cx(), r.y1 - 1) == kLight && s.at(r.cx(), r.y2 + 1) == kDark;
}

TEST(DesignStartUp, TheMainScreenShowsItsBarCanvasGridAndStatusLines) {
  const DesignDir dir;
  const auto run = RunDesign(dir, "shot start.png\n" + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "path: ||\n") << "no quennet.ini: the driver in the current directory";
  EXPECT_EQ(run.err, "");
  // The whole trace is compared, so an extra mode change or a missing return to text mode 3 fails
  // here.
  EXPECT_EQ(run.trace, (std::vector<std::string>{"mode 18", "shot start.png", "mode 3", "exit 0"}));
  const auto s = Shot(run, "start.png");
  ASSERT_EQ(s.width, 640);
  ASSERT_EQ(s.height, 480);

  struct Caption {
    Rect r;
    std::string text;
  };
  const Caption bar[] = {{kQuit, "Quit"},      {kNewObject, "New Object"},
                         {kType, "None"},      {kOperations, "Operations"},
                         {kOperation, "None"}, {kTest, "Test"},
                         {kTestMode, "Off"},   {kSave, "Save"},
                         {kLoad, "Load"},      {kSnap, "Snap To Grid"},
                         {kGrid, "Hide Grid"}};
  for (const Caption& c : bar) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(ButtonLooksRaised(s, c.r));
    EXPECT_TRUE(TextAt(s, CaptionX(c.r, c.text), CaptionY(c.r), c.text));
    EXPECT_EQ(s.at(c.r.x1 + 1, c.r.y1 + 1), kBackground);
  }

  // The canvas: black, the dark grey grid every 4 pixels (rows 20..256, columns 0..316), the
  // outline in the normal colour once the mouse has left it.
  EXPECT_EQ(s.at(kCanvas.cx(), 20), kOutline);
  EXPECT_EQ(s.at(0, 100), kOutline);
  EXPECT_EQ(s.at(320, 100), kOutline);
  EXPECT_EQ(s.at(kCanvas.cx(), 260), kOutline);
  // Column 101 is no multiple of 4, so it meets the horizontal grid lines without running along a
  // vertical one. Row 101 does the same for the columns below.
  for (int y = 24; y <= 256; y += 4) EXPECT_EQ(s.at(101, y), kDark) << "grid row " << y;
  for (int x = 4; x <= 316; x += 4) EXPECT_EQ(s.at(x, 101), kDark) << "grid column " << x;
  // Inside the outline are 319 by 239 pixels, crossed by 59 rows and 79 columns. The 59 * 79
  // crossings belong to both and are taken off once: 18821 + 18881 - 4661 = 33041 dark pixels.
  EXPECT_EQ(Count(s, {1, 21, 319, 259}, kDark), 59 * 319 + 79 * 239 - 59 * 79);
  EXPECT_EQ(Count(s, {1, 21, 319, 259}, 0), 319 * 239 - Count(s, {1, 21, 319, 259}, kDark));

  // The snap check box, checked: a light red cross in the corners' diagonals.
  EXPECT_EQ(s.at(kSnapBox.cx(), kSnapBox.y1), kOutline);
  for (int k = 1; k < 10; ++k) {
    EXPECT_EQ(s.at(106 + k, 268 + k), kHighlight);
    EXPECT_EQ(s.at(106 + k, 278 - k), kHighlight);
  }
  // At column 110 the diagonals pass through rows 272 and 274, so row 270 shows the box's plain
  // face.
  EXPECT_EQ(s.at(110, 270), kBackground);

  // The position line shows where the mouse entered the canvas: the driver's centre.
  EXPECT_TRUE(TextAt(s, 0, kPositionRow, "X= 320  Y= 220"));
  EXPECT_EQ(s.at(120, kPositionRow + 8), kBackground);
  EXPECT_EQ(s.at(121, kPositionRow), 0);
  // The heartbeat: " %5u " on its own box.
  EXPECT_EQ(s.at(0, kHeartbeatRow), kBackground);
  // Seven characters of 8 pixels make 56, so column 56 is the last of the box and column 57 is
  // black again.
  EXPECT_EQ(s.at(56, kHeartbeatRow + 8), kBackground);
  EXPECT_EQ(s.at(57, kHeartbeatRow), 0);
  EXPECT_EQ(Count(s, {0, kHeartbeatRow, 8, kHeartbeatRow + 7}, kText), 0) << "a blank first";
  // Nothing else: the hint and rectangle lines are empty.
  EXPECT_EQ(Count(s, {0, kHintRow, 639, kHintRow + 8}, 0), 640 * 9);
  EXPECT_EQ(Count(s, {0, kRectRow, 639, kRectRow + 8}, 0), 640 * 9);
}

TEST(DesignGrid, HideAndShowRedrawTheCanvasWithItsObjects) {
  const DesignDir dir;
  // Two clicks on the type button go from None over ScrObj to Button. The drag then snaps to (12,
  // 32)-(52, 72).
  const auto run = RunDesign(dir, Click(kType) + Click(kType) + Drag(10, 30, 50, 70) +
                                      "shot before.png\n" + Click(kGrid) + "shot hidden.png\n" +
                                      Click(kGrid) + "shot shown.png\n" + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto before = Shot(run, "before.png"), hidden = Shot(run, "hidden.png"),
             shown = Shot(run, "shown.png");
  const Rect button = {12, 32, 52, 72}, inside = {1, 21, 319, 259};
  EXPECT_TRUE(TextAt(hidden, CaptionX(kGrid, "Show Grid"), CaptionY(kGrid), "Show Grid"));
  EXPECT_TRUE(TextAt(shown, CaptionX(kGrid, "Hide Grid"), CaptionY(kGrid), "Hide Grid"));
  // The button has dark edges of its own, so the count over the canvas is compared with that
  // around the button, its outer ring included. A grid line left anywhere else would make the
  // first count larger.
  EXPECT_EQ(Count(hidden, inside, kDark),
            Count(hidden, {button.x1 - 1, button.y1 - 1, button.x2 + 1, button.y2 + 1}, kDark))
      << "no grid: only the button's dark edges";
  EXPECT_TRUE(ButtonLooksRaised(hidden, button));
  EXPECT_TRUE(ButtonLooksRaised(shown, button));
  EXPECT_TRUE(SameRegion(before, shown, inside)) << "the grid is back as it was";
}

TEST(DesignRubberBand, SnappingRoundsTheCornersAndTheRectangleLineShowsThem) {
  struct Case {
    bool snap;
    int x1, y1, x2, y2;      // dragged
    int rx1, ry1, rx2, ry2;  // the object (screen)
    // The line keeps the direction of the drag, so a backwards one shows x1 greater than x2, while
    // the saved object has its corners in order. The size is the distance between the corners: 52
    // - 12 gives 40, not 41.
    std::string line;        // the rectangle line at the band's last step
  };
  const Case cases[] = {
      // Remainders 2 round up; 1 goes down, 2 and 3 up.
      {true, 10, 30, 50, 70, 12, 32, 52, 72, "x1=12 y1=32 x2=52 y2=72  [40 by 40]"},
      {true, 21, 41, 62, 83, 20, 40, 64, 84, "x1=20 y1=40 x2=64 y2=84  [44 by 44]"},
      // Backwards: the same object.
      {true, 50, 70, 10, 30, 12, 32, 52, 72, "x1=52 y1=72 x2=12 y2=32  [40 by 40]"},
      {false, 10, 30, 50, 70, 10, 30, 50, 70, "x1=10 y1=30 x2=50 y2=70  [40 by 40]"},
      {false, 21, 41, 62, 83, 21, 41, 62, 83, "x1=21 y1=41 x2=62 y2=83  [41 by 42]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const DesignDir dir;
    // Snapping is on at the start, so one click on its button turns it off.
    const auto run = RunDesign(dir, (c.snap ? "" : Click(kSnap)) + Click(kType) + Click(kType) +
                                        Drag(c.x1, c.y1, c.x2, c.y2) + "shot s.png\n" +
                                        SaveAs("OUT.LAY") + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(Saved(run), Dos("$300\n" + Object("Button", c.rx1, c.ry1, c.rx2, c.ry2, 300)));
    const auto s = Shot(run, "s.png");
    EXPECT_TRUE(TextAt(s, 0, kRectRow, c.line));
    EXPECT_EQ(s.at(400, kRectRow + 8), kBackground) << "400 pixels wide";
    // Two pixels in from the corner lies on the check box's cross, which is there only while
    // snapping is on.
    EXPECT_EQ(s.at(kSnapBox.x1 + 2, kSnapBox.y1 + 2), c.snap ? kHighlight : kBackground);
  }
}

TEST(DesignRubberBand, TheBandLeavesTheCanvasAsItWasUnlessReleasedWithTheRightButton) {
  const DesignDir dir;
  // Without snapping, so that the anchor lies off the grid lines.
  const auto run = RunDesign(
      dir, Click(kSnap) + "shot start.png\n" + Drag(101, 101, 181, 161) + "shot none.png\n" +
               Click(kType) + Drag(30, 30, 33, 80) + Drag(30, 30, 80, 33) + Drag(30, 30, 30, 30) +
               "shot small.png\n" +
               "move 201 101\ndown left\nmove 250 150\nmove 205 103\nmove 500 300\nup left\n" +
               Park() + "shot abandoned.png\n" + Drag(10, 30, 14, 34) +
               Drag(61, 101, 101, 141, "right") + "shot right.png\n" + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const Rect inside = {1, 21, 319, 259};
  const auto start = Shot(run, "start.png");
  // In turn: a drag with the type None, drags less than 4 pixels wide or high, and a band whose
  // button is released outside the canvas. The first screenshot was taken after snapping went off,
  // and only the inside is compared, since the status lines change.
  for (const char* name : {"none.png", "small.png", "abandoned.png"})
    EXPECT_TRUE(SameRegion(start, Shot(run, name), inside)) << name;
  const auto right = Shot(run, "right.png");
  // The band runs from (61, 101) to (101, 141), off the grid lines. Column 70 is no grid column,
  // so the XOR over black gives the plain outline colour, while column 80 is one and mixes in the
  // grid's dark grey.
  EXPECT_EQ(right.at(70, 101), kOutline) << "the band stays after a right-button drag";
  EXPECT_EQ(right.at(101, 121), kOutline);
  EXPECT_EQ(right.at(80, 101), kOutline ^ kDark) << "XORed over a grid line";
  // The band left by the right button is on the screen only and is not saved.
  EXPECT_EQ(Saved(run), Dos("$300\n" + Object("ScrObj", 10, 30, 14, 34, 300)))
      << "only the drag of 4 by 4 pixels made an object";
}

TEST(DesignTypes, TheTypeButtonCyclesAndEachTypeIsDrawnAsItsWidget) {
  const DesignDir dir;
  std::string script;
  const char* captions[] = {"ScrObj", "Button", "ChkBox", "StrBox", "ScrObj"};
  // The fifth click shows that StrBox is followed by ScrObj and not by None. Nothing is drawn
  // after it, so the file holds four objects, with ids from 300 up in the order of drawing.
  for (int i = 0; i < 5; ++i) {
    script += Click(kType) + "shot type" + std::to_string(i) + ".png\n";
    if (i < 4) script += Drag(10 + 60 * i, 30, 50 + 60 * i, 70);
  }
  const auto run = RunDesign(dir, script + "shot s.png\n" + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(TextAt(Shot(run, "type" + std::to_string(i) + ".png"), CaptionX(kType, captions[i]),
                       CaptionY(kType), captions[i]))
        << captions[i];
  EXPECT_EQ(Saved(run),
            Dos("$300\n" + Object("ScrObj", 12, 32, 52, 72, 300) +
                Object("Button", 72, 32, 112, 72, 301) + Object("ChkBox", 132, 32, 172, 72, 302) +
                Object("StrBox", 192, 32, 232, 72, 303)));
  const auto s = Shot(run, "s.png");
  // A plain object: an outline, the grid seen through it.
  EXPECT_EQ(s.at(30, 32), kOutline);
  // Column 32 is a grid column inside the object, so its dark pixel shows that the face is not
  // filled.
  EXPECT_EQ(s.at(32, 52), kDark);
  // A button: raised rings, a light grey face.
  EXPECT_TRUE(ButtonLooksRaised(s, {72, 32, 112, 72}));
  EXPECT_EQ(s.at(90, 50), kBackground);
  // A check box: an outline on a light grey face, unchecked.
  EXPECT_EQ(s.at(150, 32), kOutline);
  // All 39 by 39 pixels inside the outline are face, so neither a cross nor the grid shows.
  EXPECT_EQ(Count(s, {133, 33, 171, 71}, kBackground), 39 * 39);
  // A text box shows its text, cut to its width.
  EXPECT_TRUE(TextAt(s, 194, CaptionY({192, 32, 232, 72}), "strb"));
}

TEST(DesignTypes, TheNewObjectDialogChoosesATypeAndHintsAtEachChoice) {
  const DesignDir dir;
  // The pointer rests on choice 4 and then on choice 5 before anything is clicked, since the hints
  // follow the mouse. Cancel sets the type back to None, so the second drag makes no object.
  const auto run = RunDesign(
      dir,
      "shot start.png\n" + Click(kNewObject) + "move 60 8\nshot hint40.png\n" +
          "move 300 150\nshot dialog.png\nmove 80 60\nshot hint4.png\nmove 81 60\nmove 80 72\n" +
          "shot hint5.png\n" + Click(Choice(4)) + "shot strbox.png\n" + Drag(10, 30, 100, 50) +
          Click(kNewObject) + Click(Choice(5)) + "shot none.png\n" + Drag(10, 100, 100, 150) +
          SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(TextAt(Shot(run, "hint40.png"), 0, kHintRow, "Create a new object."));
  const auto dialog = Shot(run, "dialog.png");
  EXPECT_TRUE(TextAt(Shot(run, "hint4.png"), 0, kHintRow, "Create a new object of type StrBox "));
  const char* names[] = {"ScrObj", "Button", "ChkBox", "StrBox", "Cancel"};
  // Choices count from 1 and the names from 0.
  for (int k = 1; k <= 5; ++k)
    EXPECT_TRUE(
        TextAt(dialog, CaptionX(Choice(k), names[k - 1]), CaptionY(Choice(k)), names[k - 1]))
        << names[k - 1];
  EXPECT_TRUE(TextAt(Shot(run, "hint5.png"), 0, kHintRow, "Do not create a new object.     "));
  const auto strbox = Shot(run, "strbox.png");
  EXPECT_TRUE(TextAt(strbox, CaptionX(kType, "StrBox"), CaptionY(kType), "StrBox"));
  EXPECT_TRUE(SameRegion(strbox, Shot(run, "start.png"), {0, 13, 320, 100}))
      << "the screen under the dialog is back";
  EXPECT_TRUE(TextAt(Shot(run, "none.png"), CaptionX(kType, "None"), CaptionY(kType), "None"));
  EXPECT_EQ(Saved(run), Dos("$300\n" + Object("StrBox", 12, 32, 100, 52, 300)));
}

TEST(DesignTestMode, DesignedObjectsReactUntilAPressOutsideTheCanvas) {
  const DesignDir dir;
  // Three clicks on the type button give ChkBox, and corners on multiples of 4 stay where they are
  // when snapped. The same drag is made twice: in test mode it must draw nothing, and after it the
  // type is still ChkBox, so it makes the second object.
  const auto run =
      RunDesign(dir, Click(kType) + Click(kType) + Click(kType) + Drag(20, 40, 60, 80) +
                         Click(kTest) + "shot on.png\n" + ClickAt(40, 60) + "shot checked.png\n" +
                         Drag(100, 100, 160, 160) + "shot nodraw.png\n" + Click(kTestMode) +
                         "shot off.png\n" + Drag(100, 100, 160, 160) + SaveAs("OUT.LAY") + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(TextAt(Shot(run, "on.png"), CaptionX(kTestMode, "On"), CaptionY(kTestMode), "On"));
  const auto checked = Shot(run, "checked.png");
  // The pixel just inside the corner belongs to the check box's cross.
  EXPECT_EQ(checked.at(21, 41), kHighlight) << "the check box toggled";
  EXPECT_EQ(checked.at(kCanvas.cx(), 20), kHighlight) << "the canvas's own loop runs";
  EXPECT_EQ(Count(Shot(run, "nodraw.png"), {101, 101, 159, 159}, kOutline), 0) << "no band";
  EXPECT_TRUE(TextAt(Shot(run, "off.png"), CaptionX(kTestMode, "Off"), CaptionY(kTestMode), "Off"));
  // The box checked in test mode is saved with the same lines as one that was never clicked.
  EXPECT_EQ(Saved(run), Dos("$300\n" + Object("ChkBox", 20, 40, 60, 80, 300) +
                            Object("ChkBox", 100, 100, 160, 160, 301)))
      << "test mode changed nothing of the layout";
}

// Exit code 3 means that the script ran out with the program still running, so it stands for a
// question answered with no. Yes, y and Enter quit with 0, as does F12 when no question is open.
TEST(DesignQuit, AskedFirstAndF12EndsAtOnce) {
  struct Case {
    std::string script;
    int exit_code;
  };
  const std::string ask = Click(kQuit);
  // The question is centred on a 320-pixel screen, as the toolkit's dialog places it.
  constexpr Rect kYes = {114, 132, 144, 146}, kNo = {174, 132, 204, 146};
  const Case cases[] = {
      {ask + "shot q.png\n" + Click(kNo) + "shot no.png\n", 3},
      {ask + "key Esc\nkey F12\nkey n\n", 3},  // the question ignores Esc and F12
      {ask + Click(kNo) + ask + Click(kYes), 0},
      {ask + "key y\n", 0},
      {ask + "key Enter\n", 0},
      {"key F12\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new directory and a new run for each row, since a row may end the program.
    const DesignDir dir;
    const auto run = RunDesign(dir, "shot start.png\n" + c.script);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(run.trace.back(), "exit 0");
    }
  }
  const DesignDir dir;
  // Runs the first row again for its pictures, so the row with q.png and no.png must stay first in
  // the table.
  const auto run = RunDesign(dir, "shot start.png\n" + cases[0].script);
  const auto q = Shot(run, "q.png");
  // The text starts 4 pixels in from the dialog's corner.
  EXPECT_TRUE(TextAt(q, 99, 114, " Really quit!? ")) << "in the dialog (95, 110)-(224, 150)";
  EXPECT_TRUE(SameRegion(Shot(run, "start.png"), Shot(run, "no.png"), kCanvas))
      << "no: everything as it was";
}

}  // namespace
}  // namespace design_test
