// kelvane end to end: the real program, headless, in a program directory of the test's own
// (known colours and icons), driven by scripts of mouse and key steps.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

// Left strokes in these tests leave 8. The right colour starts at 0, which is also what an empty
// sprite shows, so a right-button stroke is only visible on pixels painted before; the tests below
// therefore paint with the left button first.
constexpr int kLeftColor = 8;  // DefColors[7]
constexpr int kCursor = 28;    // DefColors[8]

ProgramDir Standard() {
  return MakeProgramDir(SlbFile(TestIcons()));
}

// Keeps the trace lines that start with "mode " or "spawn ", in trace order, so a test can compare
// the whole sequence of video mode changes and started programs in one go. An empty result means
// neither happened. rfind with position 0 matches at the line's start alone, so a line that merely
// contains the word is not taken.
std::vector<std::string> ModeLines(const e2e::Run& run) {
  std::vector<std::string> out;
  for (const auto& l : run.trace)
    if (l.rfind("mode ", 0) == 0 || l.rfind("spawn ", 0) == 0) out.push_back(l);
  return out;
}

TEST(KelvaneStartUp, TheMainScreenShowsEveryObjectInItsColours) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(p, "shot start.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // The video start passes through text mode on its way to Mode X.
  EXPECT_EQ(ModeLines(run), (std::vector<std::string>{"mode 3", "mode 19", "mode 3"}));
  EXPECT_EQ(run.trace.back(), "exit 0");
  const auto s = Shot(run, "start.png");

  // The test palette is in the DAC, the whole screen in the background colour.
  EXPECT_EQ(s.rgb[3 * 21], 85) << "entry 21 is (21, 63, 19)";
  // The palette file counts components from 0 to 63, the shot from 0 to 255: a third of 63, 21,
  // shows as a third of 255, 85, and the full 63 as 255.
  EXPECT_EQ(s.rgb[3 * 21 + 1], 255);
  EXPECT_EQ(s.at(133, 30), kBackground);
  EXPECT_EQ(s.at(267, 150), kBackground);

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("view slot " + std::to_string(i));
    const Rect v = kViews[i], st = kStrips[i];
    EXPECT_EQ(s.at(v.x2, 40), kOutline) << "the box's outline";
    EXPECT_EQ(s.at(v.x1 + 40, v.y1 + 40), 0) << "an empty sprite shows colour 0";
    EXPECT_EQ(s.at(v.x1 + 33, v.y1 + 10), kLeftColor) << "the 32 x 32 frame";
    EXPECT_EQ(s.at(v.x1 + 10, v.y1 + 33), kLeftColor);
    EXPECT_EQ(s.at(st.x1 + 20, st.y1), kOutline) << "the strip's outline";
    // At the start slot 0 is in the left grid and slot 1 in the right one, so their strips carry
    // the two marking colours; slots 2 and 3 are in neither and their strips stay 0. The count
    // below must come to 256 pixels, so a partly filled strip fails.
    const int strip = i == 0 ? kLeftStrip : i == 1 ? kRightStrip : 0;
    EXPECT_EQ(CountColor(s, {st.x1 + 1, st.y1 + 1, st.x2 - 1, st.y2 - 1}, strip), 64 * 4);
  }

  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE("grid " + std::to_string(g));
    const Rect r = kGrids[g];
    EXPECT_EQ(s.at(r.x1 + 50, r.y1), kLight) << "raised inner ring";
    EXPECT_EQ(s.at(r.x1, r.y1 + 50), kLight);
    EXPECT_EQ(s.at(r.x2, r.y1 + 50), kDark);
    EXPECT_EQ(s.at(r.x1 + 50, r.y2), kDark);
    EXPECT_EQ(s.at(r.x1 + 50, r.y1 - 1), kLight) << "raised outer ring";
    EXPECT_EQ(s.at(r.x1 + 50, r.y2 + 1), kDark);
    // Cells are 4 pixels apart, with the first line one pixel inside the ring: lines lie at
    // offsets 1, 5, 9 and so on to 125. Offset 60 falls between the lines at 57 and 61, so a dark
    // pixel sampled there belongs to the line under test and not to one crossing it. The diagonal
    // of cells (k, 31 - k) touches each column and each row once.
    for (int k = 0; k < 32; ++k) {
      EXPECT_EQ(s.at(r.x1 + 1 + 4 * k, r.y1 + 60), kDark) << "vertical grid line " << k;
      EXPECT_EQ(s.at(r.x1 + 60, r.y1 + 1 + 4 * k), kDark) << "horizontal grid line " << k;
      EXPECT_EQ(CellColor(s, g, k, 31 - k), 0) << "empty cell " << k;
    }
  }

  for (int i = 0; i < 22; ++i) {
    SCOPED_TRACE(std::string("icon ") + kIconNames[i]);
    const auto icon = TestIcon(i);
    const Rect b = kIconButtons[i];
    // The icon's header counts its width in groups of four pixels and its height in single rows,
    // hence 4 * columns beside plain rows in all the arithmetic here.
    const int columns = icon[0], rows = icon[1];
    // The free space is halved by integer division, which drops the fraction towards zero even
    // when the icon is wider than the button: -7 / 2 is -3, where rounding down would give -4 and
    // shift the whole icon by one pixel.
    const int x0 = b.x1 + (b.x2 - b.x1 - 4 * columns + 1) / 2;
    const int y0 = b.y1 + (b.y2 - b.y1 - rows + 1) / 2;
    int wrong = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 4 * columns && x0 + x < 320; ++x) {
        const int v = PbmPixel(icon, x, y);
        // Strictly inside the button's edge, whose own pixels belong to the raised ring. A 0 pixel
        // of the icon must show the background on the face, but on or beyond the ring nothing can
        // be said about what lies under it, so it is not compared.
        const bool inside = x0 + x > b.x1 && x0 + x < b.x2 && y0 + y > b.y1 && y0 + y < b.y2;
        if (v == 0 && !inside) continue;  // transparent over whatever lies outside the face
        wrong += s.at(x0 + x, y0 + y) != (v == 0 ? kBackground : Recolored(v));
      }
    EXPECT_EQ(wrong, 0);
    // An icon that reaches the button's top or bottom row may cover the very ring pixels looked at
    // here, so the ring is checked only for icons that stay clear of both rows.
    if (y0 > b.y1 && y0 + rows - 1 < b.y2) {
      EXPECT_EQ(s.at((b.x1 + b.x2) / 2, b.y1), kLight) << "the button is raised";
      EXPECT_EQ(s.at((b.x1 + b.x2) / 2, b.y2), kDark);
    }
  }
  // With x1 at 310 the start is 310 - 3 = 307; a start rounded down would put the icon's first
  // pixel at 306. This pins the rounding by a fixed screen position, apart from the formula in the
  // loop above.
  EXPECT_EQ(s.at(307, 85), Recolored(PbmPixel(TestIcon(18), 0, 0)))
      << "an icon wider than its button starts at x1 + (-7 / 2), rounded towards zero";

  for (const Rect& b : kTextButtons) {
    // More than four text pixels show that some caption is there; its wording is not checked.
    EXPECT_GT(CountColor(s, {b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1}, kText), 4)
        << "a caption at " << b.x1 << "," << b.y1;
    EXPECT_EQ(s.at(b.x1, b.y1 + 3), kLight);
  }
  for (const Rect& b : {kColorSelector, kPaletteButton}) {
    EXPECT_EQ(s.at(b.x1 + 10, b.y1), kLight) << "the colour selector's and palette's places";
    EXPECT_EQ(s.at(b.x1 + 10, b.y2), kDark);
  }
  // The empty library: nine empty thumbnails, the first one outlined as the current sprite.
  for (int k = 0; k < 9; ++k) {
    // Entry 0 is outlined in the left strip's colour even though the library is empty, so the
    // current-sprite mark does not depend on a sprite being there. The 256 background pixels are
    // the inside of a 16 x 16 thumbnail.
    const Rect t = kThumbnails[k];
    EXPECT_EQ(s.at(t.x1 + 8, t.y2), k == 0 ? kLeftStrip : kOutline) << "thumbnail " << k;
    EXPECT_EQ(CountColor(s, {t.x1 + 1, t.y1 + 1, t.x2 - 1, t.y2 - 1}, kBackground), 256);
  }
}

// The twelve colours of an ini file: column 20 of each '~' line.
std::vector<int> IniColors(const std::string& text) {
  // Example: in "~draw colour        8" the tilde, the name and the spaces fill columns 0 to 19,
  // so atoi starts at the 8 and stops at whatever follows the number. Lines without a tilde or
  // with nothing at column 20 are passed over without leaving a gap, so callers must check that
  // twelve values came back before they index them.
  std::vector<int> colours;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line) && colours.size() < 12;)
    if (line.size() > 20 && line[0] == '~') colours.push_back(std::atoi(line.c_str() + 20));
  return colours;
}

// The records of a sprite library: name and data.
std::vector<Record> SlbRecords(const std::string& bytes) {
  // Walks the library as the test reads it: 4 bytes of signature, then records of an 18-byte
  // header and their data. In the header the data size is a word at offset 2 and the name takes up
  // to 14 bytes from offset 4.
  std::vector<Record> out;
  // A little-endian word. The casts to uint8_t matter where char is signed: without them a byte
  // such as 0x80 would widen to a negative number and spoil the size. Bytes 0x40, 0x01 give 0x140,
  // or 320.
  auto word = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                  << 8);
  };
  // The condition guarantees a whole header, so the size and name reads stay inside the file; a
  // shorter tail is ignored. Each pass advances by at least 18 bytes, so a record of size 0 cannot
  // stall the loop.
  for (size_t at = 4; at + 18 <= bytes.size();) {
    const size_t size = static_cast<size_t>(word(at + 2));
    Record r;
    // A name may fill all 14 bytes without a closing zero; the bound keeps strnlen from running on
    // into the record's data.
    r.name = std::string(bytes.c_str() + at + 4, strnlen(bytes.c_str() + at + 4, 14));
    // A size that reaches past the end of the file is cut to the bytes that are there. The step
    // below still uses the full size, which then ends the loop.
    r.data.assign(bytes.begin() + static_cast<long>(at + 18),
                  bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 18 + size)));
    out.push_back(r);
    at += 18 + size;
  }
  return out;
}

// A file of the run tree by its DOS name: the host's letter case is not the program's concern.
std::string InRunTree(const std::string& name) {
  // Without a match the joined path comes back with the name as it was asked for. Should two
  // entries differ only in letter case, the one the iterator meets first is taken.
  for (const auto& e : std::filesystem::directory_iterator(RUN_TOOL))
    if (strcasecmp(e.path().filename().c_str(), name.c_str()) == 0) return e.path().string();
  return std::string(RUN_TOOL) + "/" + name;
}

// Runs the program on its shipped ini and icon library instead of the test's own, so the expected
// pixels are worked out from those files here: the twelve ini colours give the recolouring, the
// library's records give the pictures. The fixed counts, 12 and 22, are asserted first because the
// code below indexes by them.
TEST(KelvaneStartUp, TheRunTreeStartsQuietlyWithItsShippedIconsInPlace) {
  const std::string tool = std::string(RUN_TOOL) + "/";
  const auto colours = IniColors(ReadText(InRunTree("kelvane.ini")));
  ASSERT_EQ(colours.size(), 12u);
  const auto records = SlbRecords(ReadText(InRunTree("icons.slb")));
  ASSERT_EQ(records.size(), 22u);
  const auto run = e2e::run(tool + "kelvane", "move 319 236\nshot start.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out + run.err, "") << "no ini, palette, font or library message";
  const auto s = Shot(run, "start.png");
  // Each row maps an icon's colour number to a place in the ini's colours. The rows are applied
  // one after another to the same value, so their order counts: if colours[9] were 9, an icon's 8
  // would become 9 in the first row and then colours[10] in the third.
  auto recolored = [&](int v) {
    const int rows[5][2] = {{8, 9}, {10, 11}, {9, 10}, {7, 6}, {1, 7}};
    for (const auto& r : rows)
      if (v == r[0]) v = colours[static_cast<size_t>(r[1])];
    return v;
  };
  for (int i = 0; i < 22; ++i) {
    SCOPED_TRACE(kIconNames[i]);
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) {
      return strcasecmp(r.name.c_str(), (std::string(kIconNames[i]) + ".pbm").c_str()) == 0;
    });
    // The iterator is dereferenced next, so a missing record has to stop the test here and not
    // merely be noted.
    ASSERT_NE(it, records.end());
    const auto& icon = it->data;
    const Rect b = kIconButtons[i];
    const int columns = icon[0], rows = icon[1];
    const int x0 = b.x1 + (b.x2 - b.x1 - 4 * columns + 1) / 2;
    const int y0 = b.y1 + (b.y2 - b.y1 - rows + 1) / 2;
    int wrong = 0, opaque = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 4 * columns && x0 + x < 320; ++x) {
        const int v = PbmPixel(icon, x, y);
        // Transparent pixels are left out altogether; the test with known icons checks what shows
        // through them.
        if (v == 0) continue;
        ++opaque;
        wrong += s.at(x0 + x, y0 + y) != recolored(v);
      }
    // Without this an icon of nothing but zeros would pass, as there would be no pixel left to be
    // wrong.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(KelvaneStartUp, FatalStartsSayWhyAndEndWithTheirCodes) {
  // Builds a library that lacks one record by name and keeps the others in their order.
  auto without = [](const char* name) {
    auto icons = TestIcons();
    icons.erase(
        std::remove_if(icons.begin(), icons.end(), [&](const Record& r) { return r.name == name; }),
        icons.end());
    return SlbFile(icons);
  };
  auto liar = [] {
    // Its header says 16 x 64 pixels; the record holds 8 x 8.
    auto icons = TestIcons();
    // The header byte counts groups of four pixels, so 4 stands for 16. The picture then claims 16
    // * 64 = 1024 pixels where the record has 64.
    icons[5].data[0] = 4;
    icons[5].data[1] = 64;
    return SlbFile(icons);
  };
  auto bad_signature = [] {
    auto slb = SlbFile(TestIcons());
    // Flipping all eight bits changes the byte whatever its value, so the signature cannot match
    // by chance.
    slb[0] ^= 0xFF;
    return slb;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> slb;
    int code;
    std::string ends_with;
  } cases[] = {
      {"no icon library", {}, 235, "Error opening lib."},
      {"a bad file signature", bad_signature(), 235, "Error opening lib."},
      {"a record larger than its data", liar(), 235, "Error opening lib."},
      {"the last icon missing", without("getarw.pbm"), 4,
       "Error! Bogus. Can't load file getarw.pbm\nBailing!!\n"},
      {"the first icon missing", without("load.pbm"), 4,
       "Error! Bogus. Can't load file load.pbm\nBailing!!\n"},
  };
  // Two kinds of failure are told apart by code: 235 for a library that cannot be opened as a
  // whole, 4 for a single icon missing from it. Taking away the first and the last icon in turn
  // shows that the loading checks both ends of the list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = RunKelvane(MakeProgramDir(c.slb), "key F12\n");
    EXPECT_EQ(run.exit_code, c.code) << run.out << run.err;
    // The subtraction below is unsigned: an output shorter than the expected ending would wrap to
    // a huge position and substr would throw. Stopping here reports the output instead.
    ASSERT_GE(run.out.size(), c.ends_with.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - c.ends_with.size()), c.ends_with);
    // The icons are thus loaded before the first mode change, which leaves the message readable in
    // text mode. AFatalRestartAfterTheShellStillEndsCleanly relies on the same order.
    EXPECT_TRUE(ModeLines(run).empty()) << "the video never started";
  }
}

TEST(KelvaneSlots, StripsAndViewBoxesChooseTheLeftAndRightSlots) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(p,
                              "click left 167 68\n"   // strip of slot 2: the left slot
                              "click right 233 33\n"  // view box of slot 3: the right slot
                              "move 319 236\nshot chosen.png\n"
                              "click left 233 68\n"  // the right slot's strip, left button: nothing
                              "click right 167 33\n"  // the left slot's box, right button: nothing
                              "move 319 236\nshot refused.png\n"
                              "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto chosen = Shot(run, "chosen.png"), refused = Shot(run, "refused.png");
  // The first two clicks moved both marks, so slots 0 and 1 fall back to 0. The same values are
  // expected of both shots, since a slot held by one grid is refused to the other.
  const int want[4] = {0, 0, kLeftStrip, kRightStrip};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chosen.at(kStrips[i].x1 + 30, 68), want[i]) << "strip " << i;
    EXPECT_EQ(refused.at(kStrips[i].x1 + 30, 68), want[i]) << "strip " << i;
  }
  // The boxes' outlines take the mouse's highlight; strips and grids stay as they were.
  EXPECT_TRUE(SameRegion(chosen, refused, {0, 66, 319, 220}));
}

TEST(KelvanePencil, BothButtonsPaintInBothGridsAndTheSlotKeepsIt) {
  const ProgramDir p = Standard();
  // One script covers painting and moving. Near its end slot 2 has to take the left grid before
  // slot 0 is asked into the right one, because a slot still held by one grid cannot be given to
  // the other.
  const std::string script =
      // Left grid, slot 0: a left stroke over cells 3..6 of row 5, then a right click on 4.
      "drag left " + std::to_string(CellX(0, 3)) + " " + std::to_string(CellY(5)) + " " +
      std::to_string(CellX(0, 6)) + " " + std::to_string(CellY(5)) + "\n" + "click right " +
      std::to_string(CellX(0, 4)) + " " + std::to_string(CellY(5)) + "\n" +
      // Right grid, slot 1: cells (2,2) and (2,3), then the right button on (2,3).
      "drag left " + std::to_string(CellX(1, 2)) + " " + std::to_string(CellY(2)) + " " +
      std::to_string(CellX(1, 2)) + " " + std::to_string(CellY(3)) + "\n" + "click right " +
      std::to_string(CellX(1, 2)) + " " + std::to_string(CellY(3)) + "\n" +
      "move 319 236\nshot painted.png\n"
      // Slot 2 into the left grid, then slot 0 into the right one: its sprite shows there.
      "click left 167 68\nclick right 30 68\nmove 319 236\nshot moved.png\n"
      "key F12\n";
  const auto run = RunKelvane(p, script);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto painted = Shot(run, "painted.png"), moved = Shot(run, "moved.png");

  // Cells 3 to 6 got the left colour, then the right click put 0 back into cell 4. The gap shows
  // that the right button painted and that the drag filled the cells between its two ends.
  const int row5[7] = {0, 0, 0, kLeftColor, 0, kLeftColor, kLeftColor};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(ViewPixel(painted, 0, c, 5), row5[c]) << "slot 0 pixel " << c;
    EXPECT_EQ(CellColor(painted, 0, c, 5), row5[c]) << "left grid cell " << c;
    EXPECT_EQ(CellColor(moved, 1, c, 5), row5[c]) << "slot 0 in the right grid, cell " << c;
  }
  EXPECT_EQ(ViewPixel(painted, 1, 2, 2), kLeftColor);
  EXPECT_EQ(ViewPixel(painted, 1, 2, 3), 0) << "painted over with the right colour, 0";
  EXPECT_EQ(CellColor(painted, 1, 2, 2), kLeftColor);
  EXPECT_EQ(CellColor(painted, 1, 2, 3), 0);
  EXPECT_EQ(CellColor(moved, 0, 3, 5), 0) << "the left grid now shows the empty slot 2";
  EXPECT_EQ(moved.at(30, 68), kRightStrip);
  EXPECT_EQ(moved.at(167, 68), kLeftStrip);
}

TEST(KelvanePencil, UndoTakesBackTheLastGestureOfEachGrid) {
  const ProgramDir p = Standard();
  auto click = [](const char* button, int grid, int col, int row) {
    return std::string("click ") + button + " " + std::to_string(CellX(grid, col)) + " " +
           std::to_string(CellY(row)) + "\n";
  };
  // The undo button serves both grids: the left mouse button undoes in the left grid, the right
  // one in the right grid. Each press is followed by a move to the corner, so the cursor does not
  // cover pixels the shots compare.
  const std::string undo_left =
      "click left " + std::to_string(kUndoX) + " " + std::to_string(kUndoY) + "\nmove 319 236\n";
  const std::string undo_right =
      "click right " + std::to_string(kUndoX) + " " + std::to_string(kUndoY) + "\nmove 319 236\n";
  // The right grid is painted last on purpose: the left undo must still find the left grid's own
  // last stroke, at (2, 2), and not the most recent one overall. The second left undo must change
  // nothing, neither stepping further back to (1, 1) nor restoring (2, 2).
  const auto run =
      RunKelvane(p, click("left", 0, 1, 1) + click("left", 0, 2, 2) + click("left", 1, 7, 7) +
                        undo_left + "shot once.png\n" + undo_left + "shot twice.png\n" +
                        undo_right + "shot right.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* name : {"once.png", "twice.png"}) {
    SCOPED_TRACE(name);
    const auto s = Shot(run, name);
    EXPECT_EQ(ViewPixel(s, 0, 1, 1), kLeftColor) << "the earlier gesture stays";
    EXPECT_EQ(CellColor(s, 0, 1, 1), kLeftColor);
    EXPECT_EQ(ViewPixel(s, 0, 2, 2), 0) << "the last one is gone";
    EXPECT_EQ(CellColor(s, 0, 2, 2), 0);
    EXPECT_EQ(ViewPixel(s, 1, 7, 7), kLeftColor) << "the other grid is untouched";
  }
  const auto right = Shot(run, "right.png");
  EXPECT_EQ(ViewPixel(right, 1, 7, 7), 0);
  EXPECT_EQ(CellColor(right, 1, 7, 7), 0);
  EXPECT_EQ(ViewPixel(right, 0, 1, 1), kLeftColor);
}

TEST(KelvanePencil, TheStatusLineShowsTheCellUnderTheMouse) {
  const ProgramDir p = Standard();
  const auto run = RunKelvane(p, "move " + std::to_string(CellX(0, 0)) + " " +
                                     std::to_string(CellY(9)) + "\nshot left.png\nmove " +
                                     std::to_string(CellX(1, 0)) + " " + std::to_string(CellY(9)) +
                                     "\nshot right.png\nmove " + std::to_string(CellX(1, 1)) + " " +
                                     std::to_string(CellY(9)) + "\nshot next.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto left = Shot(run, "left.png"), right = Shot(run, "right.png"),
             next = Shot(run, "next.png");
  // Two blank status lines would also be equal, so the comparison with the other grid means
  // something only once text is known to be there.
  EXPECT_GT(CountColor(left, kStatusLine, kText), 10) << "a text is shown";
  EXPECT_TRUE(SameRegion(left, right, kStatusLine)) << "the same cell of the other grid";
  EXPECT_FALSE(SameRegion(right, next, kStatusLine)) << "the next column";
}

TEST(KelvaneModes, HelpModesSwallowTheNextClickAndF11NeedsMakehelp) {
  const std::string paint = "click left " + std::to_string(CellX(0, 4)) + " " +
                            std::to_string(CellY(4)) + "\nmove 319 236\nshot s.png\n";
  // The pointer goes to a cell other than the (4, 4) that is painted later. For F11 this move
  // decides the case: without help authoring it ends the mode and the next click paints, with it
  // the mode stays on and swallows that click.
  const std::string over_grid =
      "move " + std::to_string(CellX(0, 10)) + " " + std::to_string(CellY(10)) + "\n";
  const std::string close_help = "click left 160 211\n";
  // The F11 rows fix how the argument is read: it must be the only one and begin with "makehelp"
  // in lower case. So "makehelpers" counts, while "makehel", "MAKEHELP" and "makehelp" followed by
  // another argument do not.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string before;
    bool painted;
    std::string after = "";  // what closes the help panel that the click opened
  } cases[] = {
      {"normal", {}, "", true},
      {"F1: the click shows help instead", {}, "key F1\n", false, close_help},
      {"the Help button",
       {},
       "click left " + std::to_string(kHelpX) + " " + std::to_string(kHelpY) + "\n",
       false,
       close_help},
      {"F11 without makehelp: a move ends it", {}, "key F11\n" + over_grid, true},
      {"F11 with makehelp", {"makehelp"}, "key F11\n" + over_grid, false},
      {"F11 with makehelpers", {"makehelpers"}, "key F11\n" + over_grid, false},
      {"F11 with MAKEHELP", {"MAKEHELP"}, "key F11\n" + over_grid, true},
      {"F11 with makehel", {"makehel"}, "key F11\n" + over_grid, true},
      {"F11 with makehelp and more", {"makehelp", "x"}, "key F11\n" + over_grid, true},
  };
  const ProgramDir p = Standard();
  // Each case runs twice. This pass paints, closes any help panel and paints again, to show that
  // the mode lasts for one click only. Both paints save s.png, and the later picture is the one
  // expected here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Options o;
    o.args = c.args;
    o.env = {{"VISUAL", "true"}};  // help authoring's text editor leaves the entry as it is
    const auto run = RunKelvane(p, c.before + paint + c.after + paint + "key F12\n", o);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto s = Shot(run, "s.png");
    EXPECT_EQ(ViewPixel(s, 0, 4, 4), kLeftColor) << "the second click paints in every case";
  }
  // The second pass clicks once, so its picture shows whether the mode took that first click. The
  // panel it may have opened is still closed before F12 is sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Options o;
    o.args = c.args;
    o.env = {{"VISUAL", "true"}};
    const auto run = RunKelvane(p, c.before + paint + c.after + "key F12\n", o);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ViewPixel(Shot(run, "s.png"), 0, 4, 4), c.painted ? kLeftColor : 0);
  }
}

TEST(KelvaneModes, F1ShowsTheHelpCursorUntilTheModeEnds) {
  const ProgramDir p = Standard();
  // The pointer returns to (133, 30), where the start screen is plain background, so any other
  // colour there or at the next pixel comes from the cursor. The first click after F1 opens the
  // help and ends the mode; the second closes the panel.
  const auto run = RunKelvane(p,
                              "move 133 30\nshot arrow.png\nkey F1\nshot help.png\n"
                              "click left 40 150\nclick left 160 211\nmove 133 30\n"
                              "shot back.png\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Row 0 of the shapes: the arrow 01 (one pixel), the help cursor 06 (the next two).
  struct Case {
    const char* shot;
    int at133, at134;
  } cases[] = {{"arrow.png", kCursor, kBackground},
               {"help.png", kBackground, kCursor},
               {"back.png", kCursor, kBackground}};
  for (const Case& c : cases) {
    const auto s = Shot(run, c.shot);
    EXPECT_EQ(s.at(133, 30), c.at133) << c.shot;
    EXPECT_EQ(s.at(134, 30), c.at134) << c.shot;
  }
}

TEST(KelvaneButtons, APressSinksTheRingsAndLeavesTheIconAndOnlyALeftClickStartsTheShell) {
  const ProgramDir p = Standard();
  const std::string undo = std::to_string(kUndoX) + " " + std::to_string(kUndoY);
  const auto run =
      RunKelvane(p, "move " + undo + "\ndown left\nshot held.png\nup left\n" +
                        "move 319 236\nshot after.png\nclick right " + std::to_string(kShellX) +
                        " " + std::to_string(kShellY) + "\nclick middle " +
                        std::to_string(kShellX) + " " + std::to_string(kShellY) + "\nkey F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The right and middle clicks on the shell button must leave no spawn line in the trace; a left
  // click there would leave one, as the shell tests below expect.
  EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(),
                          [](const std::string& l) { return l.rfind("spawn", 0) == 0; }),
            0)
      << "the shell button answers the left button only";
  const auto held = Shot(run, "held.png"), after = Shot(run, "after.png");
  const Rect b = kIconButtons[2];  // undo
  EXPECT_EQ(held.at(b.x1 + 3, b.y1), kDark) << "inner ring sunken";
  EXPECT_EQ(held.at(b.x1 + 3, b.y1 - 1), kDark) << "outer ring sunken";
  EXPECT_EQ(after.at(b.x1 + 3, b.y1), kLight) << "raised again";
  const auto icon = TestIcon(2);
  const int x0 = b.x1 + (b.x2 - b.x1 - 4 * icon[0] + 1) / 2,
            y0 = b.y1 + (b.y2 - b.y1 - icon[1] + 1) / 2;
  int wrong = 0;
  for (int y = 0; y < icon[1]; ++y)
    for (int x = 0; x < 4 * icon[0]; ++x) {
      const int v = PbmPixel(icon, x, y);
      const int want = v == 0 ? kBackground : Recolored(v);
      // The cursor sits on the middle of the button while it is held.
      if (x0 + x < kUndoX || y0 + y < kUndoY) wrong += held.at(x0 + x, y0 + y) != want;
      wrong += after.at(x0 + x, y0 + y) != want;
    }
  EXPECT_EQ(wrong, 0) << "the icon stays as painted";
}

// A stand-in for the user's shell: notes where it started, then does what the test asks.
std::string StubShell(const std::string& then = "") {
  const ProgramDir d = MakeProgramDir({});
  const std::string path = d.dir + "stubshell.sh";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before it is made executable. The log's path is read from the environment when the script
  // runs, so a caller has to set KELVANE_SHELL_LOG.
  std::ofstream(path) << "#!/bin/sh\npwd > \"$KELVANE_SHELL_LOG\"\n" << then;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

TEST(KelvaneShell, TheShellStartsInTheStartDirectoryAndTheSpritesComeBack) {
  // The palette is named relative to the current directory and lies only beside the program:
  // it is found only once the current directory is the program directory, after the shell.
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()), "TEST.PAL");
  const std::string log = p.dir + "shell.log";
  e2e::Options o;
  o.env = {{"SHELL", StubShell()}, {"KELVANE_SHELL_LOG", log}};
  // Paints in both grids, slots 0 and 1, so that the sprites compared after the shell are not
  // merely empty ones.
  const std::string paint = "drag left " + std::to_string(CellX(0, 1)) + " " +
                            std::to_string(CellY(1)) + " " + std::to_string(CellX(0, 9)) + " " +
                            std::to_string(CellY(8)) + "\n" + "drag left " +
                            std::to_string(CellX(1, 30)) + " " + std::to_string(CellY(2)) + " " +
                            std::to_string(CellX(1, 3)) + " " + std::to_string(CellY(29)) + "\n";
  const auto run =
      RunKelvane(p,
                 paint + "move 319 236\nshot before.png\nclick left " + std::to_string(kShellX) +
                     " " + std::to_string(kShellY) + "\nmove 319 236\nshot after.png\nkey F12\n",
                 o);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // Before the spawn come the start's two modes and the return to text for the shell; after it the
  // same start runs again, and the last mode 3 is the exit.
  EXPECT_EQ(ModeLines(run),
            (std::vector<std::string>{"mode 3", "mode 19", "mode 3", "spawn c:\\command.com",
                                      "mode 3", "mode 19", "mode 3"}));
  // pwd ends its line with a newline, which would otherwise become part of the path.
  std::string started = ReadText(log);
  if (!started.empty() && started.back() == '\n') started.pop_back();
  // Both sides are made canonical because the same directory can be reached by different names,
  // for example through a symbolic link.
  EXPECT_EQ(std::filesystem::canonical(started), std::filesystem::canonical(run.dir))
      << "the shell starts where the editor was started";

  const auto before = Shot(run, "before.png"), after = Shot(run, "after.png");
  EXPECT_GT(CountColor(before, kViews[0], kLeftColor), 40) << "something was painted";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameRegion(before, after, kViews[i])) << "slot " << i;
  for (int g = 0; g < 2; ++g) EXPECT_TRUE(SameRegion(before, after, kGrids[g])) << "grid " << g;
  // All but the colour selector, whose mark takes a dark or a light frame by the palette.
  EXPECT_TRUE(SameRegion(before, after, {0, 0, 268, 224})) << "the whole screen is back";
  // Together the three regions leave out x 269 to 319 at y 94 to 159, the selector, and the rows
  // from 225 down.
  EXPECT_TRUE(SameRegion(before, after, {269, 0, 319, 93}));
  EXPECT_TRUE(SameRegion(before, after, {269, 160, 319, 224}));

  // Entry 21 has the full green of 63 in the test palette, so its green byte tells whether the
  // palette was loaded: 0 before, 255 after.
  EXPECT_EQ(before.rgb[3 * 21 + 1], 0) << "no palette before: the start directory has none";
  EXPECT_EQ(after.rgb[3 * 21 + 1], 255) << "after the shell the program directory is current";
  EXPECT_NE(run.out.find("TEST.PAL"), std::string::npos) << "the first read said it failed";
}

TEST(KelvaneShell, AFatalRestartAfterTheShellStillEndsCleanly) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  e2e::Options o;
  // The stub deletes the icon library while the editor waits, so the start that follows the shell
  // meets the same failure as a first start without a library, with the same code 235 and message.
  o.env = {{"SHELL", StubShell("rm -f \"$KELVANE_ICONS\"\n")},
           {"KELVANE_SHELL_LOG", p.dir + "shell.log"},
           {"KELVANE_ICONS", p.dir + "icons.slb"}};
  const auto run = RunKelvane(
      p, "click left " + std::to_string(kShellX) + " " + std::to_string(kShellY) + "\nkey F12\n",
      o);
  EXPECT_EQ(run.exit_code, 235) << run.out << run.err;
  // The list ends with the spawn: the text mode set for the shell is still on when the restart
  // fails, and no further mode change follows.
  EXPECT_EQ(ModeLines(run),
            (std::vector<std::string>{"mode 3", "mode 19", "mode 3", "spawn c:\\command.com"}));
  EXPECT_NE(run.out.find("Error opening lib."), std::string::npos) << run.out;
}

TEST(KelvaneShell, AShellThatCannotStartEndsTheProgramWithCode2) {
  const ProgramDir p = Standard();
  e2e::Options o;
  o.env = {{"SHELL", p.dir + "no-such-shell"}};
  const auto run = RunKelvane(
      p, "click left " + std::to_string(kShellX) + " " + std::to_string(kShellY) + "\nkey F12\n",
      o);
  // The F12 in the script would end the run with 0, so code 2 shows that the failed start itself
  // ended the program. Its message is looked for in the error output, whereas the library's
  // message above goes to the standard output.
  EXPECT_EQ(run.exit_code, 2) << run.out << run.err;
  EXPECT_NE(run.err.find("Error from spawnle"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kelvane_test
