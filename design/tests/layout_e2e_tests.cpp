// design's layout file end to end: what Save writes, what Load makes of it and of hand-written
// and hostile files, the file-name dialog, and the 500 slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "design/tests/design_fixture.h"

namespace design_test {
namespace {

namespace fs = std::filesystem;
// Scripts draw objects or load a layout, save the canvas, and the saved bytes are compared with an
// expected text; messages, screenshots and the directory's list of files show the side effects.
// Most loads go through LoadAndSave, which writes in.lay, loads it and saves it as OUT.LAY. An
// object's slot is its identifier minus the base, and Save writes the slots in order, so the
// expected text also checks where each object landed. Expected output starts with the line "path:
// ||", which design prints even when nothing goes wrong.
const std::string kEnd = "key F12\n";
// The canvas without its frame, whose colour depends on whether the canvas's own loop is running.
const Rect kInside = {1, 21, 319, 259};

std::string AButton(int x1, int y1, int x2, int y2, long id) {
  return ObjectLines("Button", x1, y1, x2, y2, id);
}

// Loads IN.LAY, written from `text`, and saves the result as OUT.LAY.
e2e::Run LoadAndSave(const DesignDir& dir, const std::string& text, const std::string& before = "",
                     const std::string& after = "") {
  // `before` acts on the canvas ahead of the load, `after` between load and save. The 6 erases
  // "IN.LAY", which the file-name box still holds.
  dir.put("in.lay", text);
  return RunDesign(dir, before + LoadFrom("IN.LAY") + after + SaveAs("OUT.LAY", 6) + kEnd);
}

using Names = std::set<std::string>;

TEST(DesignLayout, WhatIsDrawnIsSavedExactlyAndLoadsBackToTheSameScreenAndFile) {
  // The type button goes from StrBox straight back to ScrObj, so the fifth object is a ScrObj
  // again. With snapping off its odd coordinates stay: (21, 101) is stored as (21, 81), only the
  // canvas's 20 rows taken off.
  const std::string drawing = Click(kType) + Drag(10, 30, 50, 70) +                  // ScrObj
                              Click(kType) + Drag(70, 30, 110, 70) +                 // Button
                              Click(kType) + Drag(130, 30, 170, 70) +                // ChkBox
                              Click(kType) + Drag(190, 30, 310, 50) +                // StrBox
                              Click(kSnap) + Click(kType) + Drag(21, 101, 63, 163);  // unsnapped
  const DesignDir dir;
  const auto drawn = RunDesign(dir, drawing + "shot drawn.png\n" + SaveAs("HAND.LAY") + kEnd);
  ASSERT_EQ(drawn.exit_code, 0) << drawn.out << drawn.err;
  const std::string expected = Dos(
      "$300\n" + ObjectLines("ScrObj", 12, 12, 52, 52, 300) + AButton(72, 12, 112, 52, 301) +
      ObjectLines("ChkBox", 132, 12, 172, 52, 302) + ObjectLines("StrBox", 192, 12, 312, 32, 303) +
      ObjectLines("ScrObj", 21, 81, 63, 143, 304));
  EXPECT_EQ(dir.get("hand.lay"), expected);

  // A second directory holds nothing but the layout, so the second run can take the drawing from
  // nowhere else.
  const DesignDir fresh;
  fresh.put("hand.lay", dir.get("hand.lay"));
  const auto loaded =
      RunDesign(fresh, LoadFrom("HAND.LAY") + "shot loaded.png\n" + SaveAs("AGAIN.LAY", 8) + kEnd);
  ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_EQ(loaded.out, "path: ||\n") << "no message";
  EXPECT_EQ(loaded.err, "");
  // Only the canvas is compared: the first run has chosen a type and switched snapping off, and
  // the second has done neither.
  EXPECT_TRUE(SameRegion(Shot(drawn, "drawn.png"), Shot(loaded, "loaded.png"), kInside));
  EXPECT_EQ(fresh.get("again.lay"), expected);
  // The list is exact, script and trace files included, so a leftover of any name fails the test.
  EXPECT_EQ(fresh.tree(), (Names{"EGAVGA.BGI", "again.lay", "hand.lay", "loaded.png",
                                 "pc_script.txt", "pc_trace.txt"}))
      << "no file left behind";
}

TEST(DesignLayout, EveryTextComesBackUnchanged) {
  // As Save writes it: texts in the order .i .h .n !1 !2, blanks and punctuation as they are,
  // a one-character comment, and a text of 255 characters, as much as a text box holds.
  const std::string longest(255, 'L');
  // Text lines stand before the object they belong to: ".nplain" names object 301, not 300. Only
  // the start of a line decides its kind, so "!2.n not a name line" is a second comment whose text
  // begins with ".n".
  const std::string file =
      Dos("$300\n"
          ".iID_OK\n.hOkHandler\n.n The \"OK\" button: 100% sure; ~#@$!\n!1x\n!2" +
          longest + "\n" + AButton(12, 12, 52, 52, 300) + ".nplain\n" +
          ObjectLines("ScrObj", 60, 8, 100, 40, 301) + "!1  leading and trailing blanks  \n" +
          ObjectLines("ChkBox", 132, 12, 172, 52, 302) + ".iID_NAME\n!2.n not a name line\n" +
          ObjectLines("StrBox", 192, 12, 312, 32, 303));
  const DesignDir dir;
  const auto run = LoadAndSave(dir, file);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.get("out.lay"), file);
}

TEST(DesignLayout, HandWrittenAndHostileFilesGiveTheirMessagesAndCorruptNothing) {
  // With a two-character marker, 253 characters fill a line to 255. Were the line split there, the
  // rest would be read as a line of its own: "$7" as a base line, "~" as an end line. The name is
  // cut at 255 characters, which keeps the 253 x and "$7" and drops "~" and the y's.
  const std::string x253(253, 'x'), z253(253, 'z');
  struct Case {
    // `out` is what the load adds after the "path: ||" line, `err` the whole error output and
    // `saved` the whole of OUT.LAY.
    std::string name, file, out, err, saved;
    std::string before = "";  // steps before the load
  };
  // Slots explain several results. With base 500, object 501 goes to slot 1 and 500 to slot 0, so
  // Save swaps them. 800 - 300 = 500 is one past the last slot, and 65836 would turn into 300 if
  // it were cut to 16 bits; both are refused. Beside a drawn object, 300 meets an occupied slot
  // and is refused, while 299 lies below the base and gets the first free slot, hence 301. The NUL
  // line needs its explicit length of 7, as the string would otherwise end at the NUL.
  const Case cases[] = {
      {"a line longer than the old buffer stays one line",
       Dos(".n" + x253 + "$7~" + std::string(40, 'y') + "\n!1" + z253 + "~\n" +
           AButton(12, 12, 52, 52, 300)),
       "", "", Dos("$300\n.n" + x253 + "$7\n!1" + z253 + "~\n" + AButton(12, 12, 52, 52, 300))},
      {"short text lines are skipped", Dos(".i\n!\n.\n!1\n.nname\n" + AButton(12, 12, 52, 52, 300)),
       "",
       "load: string '.i' short!\nload: string '!' short!\nload: string '.' short!\n"
       "load: string '!1' short!\n",
       Dos("$300\n.nname\n" + AButton(12, 12, 52, 52, 300))},
      {"an unknown type takes the type before it",
       Dos(AButton(12, 12, 52, 52, 300) + ":  999 Widget\n@OFFX+60, OFFY+60, OFFX+80, OFFY+80\n"
                                          "#301\n~\n"),
       "Load: Unknown Object type id: 999\n", "",
       Dos("$300\n" + AButton(12, 12, 52, 52, 300) + AButton(60, 60, 80, 80, 301))},
      {"an unknown first type with no type chosen creates nothing",
       Dos(":  999 Widget\n@OFFX+60, OFFY+60, OFFX+80, OFFY+80\n#300\n~\n"),
       "Load: Unknown Object type id: 999\n", "", Dos("$300\n")},
      {"a base line numbers the objects from it",
       Dos("$500\n" + AButton(12, 12, 52, 52, 501) + AButton(60, 12, 80, 32, 500)), "", "",
       Dos("$500\n" + AButton(60, 12, 80, 32, 500) + AButton(12, 12, 52, 52, 501))},
      {"a line that starts with a NUL",
       std::string("\0junk\r\n", 7) + Dos(AButton(12, 12, 52, 52, 300)), "",
       "load: string too short.\n", Dos("$300\n" + AButton(12, 12, 52, 52, 300))},
      {"the last end line without a line end still creates its object",
       Dos(AButton(12, 12, 52, 52, 300)).substr(0, Dos(AButton(12, 12, 52, 52, 300)).size() - 2),
       "", "", Dos("$300\n" + AButton(12, 12, 52, 52, 300))},
      {"a position line with five plus signs uses the first four numbers",
       Dos(":  200 Button\n@OFFX+8, OFFY+4, OFFX+40, OFFY+24, +99\n#300\n~\n"), "", "",
       Dos("$300\n" + AButton(8, 4, 40, 24, 300))},
      {"an identifier beyond the 500 slots is refused",
       Dos(AButton(12, 12, 52, 52, 800) + AButton(12, 12, 52, 52, 65836)),
       "Error in CreateObject, bug!.\nError in CreateObject, bug!.\n", "", Dos("$300\n")},
      {"blank, unknown and empty lines are ignored",
       Dos("\n   \nhello\n;comment\n" + AButton(12, 12, 52, 52, 300) + "\n"), "", "",
       Dos("$300\n" + AButton(12, 12, 52, 52, 300))},
      {"loaded beside what is on the canvas", Dos(AButton(60, 60, 100, 100, 300)),
       "Error in CreateObject, bug!.\n", "",
       Dos("$300\n" + ObjectLines("ScrObj", 12, 12, 52, 52, 300)),
       Click(kType) + Drag(10, 30, 50, 70)},
      {"loaded beside what is on the canvas, into the first free slot",
       Dos(AButton(60, 60, 100, 100, 299)), "", "",
       Dos("$300\n" + ObjectLines("ScrObj", 12, 12, 52, 52, 300) + AButton(60, 60, 100, 100, 301)),
       Click(kType) + Drag(10, 30, 50, 70)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    const auto run = LoadAndSave(dir, c.file, c.before);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "path: ||\n" + c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(dir.get("out.lay"), c.saved);
  }
}

TEST(DesignLayout, MissingFilesAndEmptyNamesAreRefusedWithTheirMessages) {
  struct Case {
    std::string script, out;
  };
  // Names that cannot be opened: a missing file, an empty name, a path through a missing
  // directory, and a directory itself.
  const Case cases[] = {
      {LoadFrom("NOSUCH.LAY"), "open file for reading failed.\n"},
      {LoadFrom(""), "open file for reading failed.\n"},
      {SaveAs(""), "open file failed.\n"},
      {SaveAs("NODIR\\OUT.LAY"), "open file failed.\n"},
      {SaveAs("SUB"), "open file failed.\n"},  // a directory
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const DesignDir dir;
    // Gives the "SUB" case an existing directory as its target.
    fs::create_directory(dir.host("sub"));
    const auto run = RunDesign(dir, "shot before.png\n" + c.script + "shot after.png\n" + kEnd);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "path: ||\n" + c.out);
    EXPECT_TRUE(SameRegion(Shot(run, "before.png"), Shot(run, "after.png"), kInside));
    // Neither the failed loads nor the failed saves may create a file; apart from the two shots
    // the directory is as it was.
    EXPECT_EQ(dir.tree(), (Names{"EGAVGA.BGI", "after.png", "before.png", "pc_script.txt",
                                 "pc_trace.txt", "sub"}));
  }
}

TEST(DesignLayout, SaveReplacesTheOldFileOnlyWhenItCanAndNeverLosesIt) {
  const DesignDir dir;
  dir.put("old.lay", "the old layout\r\n");
  dir.put("locked.lay", "a read-only layout\r\n");
  // Takes away write permission, so the second save has to be refused.
  fs::permissions(dir.host("locked.lay"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The second SaveAs erases the seven characters of "OLD.LAY".
  const auto run = RunDesign(dir, Click(kType) + Drag(10, 30, 50, 70) + SaveAs("OLD.LAY") +
                                      SaveAs("LOCKED.LAY", 7) + kEnd);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // One message for two saves: replacing old.lay is silent, and only the read-only file is
  // refused.
  EXPECT_EQ(run.out, "path: ||\nopen file failed.\n");
  EXPECT_EQ(dir.get("old.lay"), Dos("$300\n" + ObjectLines("ScrObj", 12, 12, 52, 52, 300)));
  EXPECT_EQ(dir.get("locked.lay"), "a read-only layout\r\n");
  EXPECT_EQ(dir.tree(),
            (Names{"EGAVGA.BGI", "locked.lay", "old.lay", "pc_script.txt", "pc_trace.txt"}))
      << "no temporary file left behind";
}

TEST(DesignLayout, TheFileDialogClosesCleanlyWithEscAndF12) {
  const DesignDir dir;
  // The mouse is moved over the name box before typing. The script uses this twice, closing the
  // dialog with Esc and then with F12.
  const std::string open = Click(kSave) + "move 300 237\ntype abc\n";
  // The box keeps its text when the dialog closes, so the second "abc" makes it "abcabc"; the last
  // SaveAs therefore erases six characters.
  const auto run = RunDesign(dir, "shot before.png\n" + open + "shot typing.png\nwait 20\n" +
                                      "shot typing2.png\nkey Esc\n" + Park() + "wait 20\n" +
                                      "shot esc.png\nwait 3\nshot esc2.png\n" + open + "key F12\n" +
                                      Park() + "wait 20\nshot f12.png\n" + SaveAs("OUT.LAY", 6));
  // This script has no kEnd. Had F12 ended design itself, the exit code would be 0, as in the
  // other tests.
  EXPECT_EQ(run.exit_code, 3) << "F12 closed the dialog only";
  // Stops at row 389 because the heartbeat outside it keeps changing and would spoil any
  // comparison over time.
  const Rect screen = {0, 0, 639, 389};
  const auto before = Shot(run, "before.png");
  // Only "ab" of the typed "abc" is compared, since the caret stands right after the last
  // character.
  EXPECT_TRUE(TextAt(Shot(run, "typing.png"), 206, 234, "ab")) << "the box edits";
  EXPECT_FALSE(SameRegion(Shot(run, "typing.png"), Shot(run, "typing2.png"),
                          {0, kHeartbeatRow, 56, kHeartbeatRow + 8}))
      << "the heartbeat goes on while the dialog is open";
  // esc.png and esc2.png are taken a few steps apart, so that a caret still blinking is less
  // likely to be missed.
  for (const char* name : {"esc.png", "esc2.png", "f12.png"})
    EXPECT_TRUE(SameRegion(before, Shot(run, name), screen)) << name << ": no dialog, no caret";
  EXPECT_EQ(dir.get("out.lay"), Dos("$300\n")) << "the box kept the name typed last";
  // Closing the dialog with a name in the box must not save under that name.
  EXPECT_FALSE(fs::exists(dir.host("abc")));
}

TEST(DesignSlots, FiveHundredObjectsAndNoMore) {
  std::string file = "$300\r\n";
  std::string saved = file;
  // Identifiers run from 300 to 800, one more than there are slots; the last one, i = 500, is left
  // out of the expected file.
  for (int i = 0; i < 501; ++i) {
    // Small squares in rows of 26 that do not overlap. The last, i = 500, is in column 6 of row
    // 19, at (76, 213), so all of them fit on the canvas.
    const int x = 4 + 12 * (i % 26), y = 4 + 11 * (i / 26);
    const std::string object = Dos(AButton(x, y, x + 4, y + 4, 300 + i));
    file += object;
    if (i < 500) saved += object;
  }
  const DesignDir dir;
  // The type is chosen before the load, so the drag after it tries to create an object while all
  // the slots are taken.
  const auto run = LoadAndSave(dir, file, Click(kType), Drag(100, 100, 140, 140));
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "path: ||\nError in CreateObject, bug!.\nError in CreateObject, bug!.\n")
      << "the 501st of the file, then the one drawn";
  EXPECT_EQ(dir.get("out.lay"), saved);
}

}  // namespace
}  // namespace design_test
