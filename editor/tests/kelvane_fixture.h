#pragma once
// A program directory for kelvane made by a test: the program itself (a hard link, so that its
// own directory is this one), the font of the run tree, and an ini file, palette and icon
// library that the test writes, so that every colour and icon pixel on the screen is known.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/tests/kelvane_screen_layout.h"
#include "platform/host/testing/e2e.h"

namespace kelvane_test {

// The system colours of the test ini: entries 0..11. Entry 7 (the left colour) is also what
// icon value 1 becomes, so an icon recoloured twice shows (8 -> 10 -> entry 11).
constexpr std::array<int, 12> kColors = {20, 21, 22, 23, 24, 25, 26, 8, 28, 10, 30, 31};
constexpr int kBackground = 20, kText = 21, kLight = 22, kDark = 23, kOutline = 25;
constexpr int kLeftStrip = 8, kRightStrip = 31;

// A planar bitmap from linear pixels.
std::vector<uint8_t> Pbm(int columns, int rows, const std::vector<uint8_t>& pixels);
// The pixel (x, y) of a planar bitmap.
uint8_t PbmPixel(const std::vector<uint8_t>& pbm, int x, int y);

struct Record {
  std::string name;
  std::vector<uint8_t> data;
  int size = -1;  // the header's Size; -1: the data's length
};
std::vector<uint8_t> SlbFile(const std::vector<Record>& records);

// The 22 test icons in icon-table order (name without ".pbm"), each with file values
// 0, 1, 2, 7, 8, 9, 10 in a pattern of its own.
extern const char* const kIconNames[22];
std::vector<uint8_t> TestIcon(int index);
std::vector<Record> TestIcons();
// What an icon file value shows as after the recolouring.
int Recolored(int value);

struct ProgramDir {
  std::string dir;      // with a trailing slash
  std::string program;  // dir + "kelvane"
};
// `palette_name` is written into the ini as it stands (a leading ']' means "beside the
// program"); TEST.PAL is always written beside the program.
ProgramDir MakeProgramDir(const std::vector<uint8_t>& icons_slb,
                          const std::string& palette_name = "]TEST.PAL");
// The test ini: `palette_name` as the palette line, then kColors.
std::string IniText(const std::string& palette_name);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::string& path);
// The test palette: entry i is (i % 64, 3i % 64, 7i % 64).
std::vector<uint8_t> TestPalette();

// A fresh directory (with a trailing slash) for a test's files, removed when the tests end.
std::string MakeWorkDir();

// Runs the program with the mouse parked on no object before the script.
e2e::Run RunKelvane(const ProgramDir& p, const std::string& script, e2e::Options options = {});
// The same, started in `dir` (its current directory), as a user starts it where the files are.
e2e::Run RunKelvaneIn(const ProgramDir& p, const std::string& dir, const std::string& script,
                      e2e::Options options = {});

// Script steps at the screen's places, written by e2e::Script.
std::string Click(const char* button, int x, int y);
inline std::string Click(const char* button, Point p) {
  return Click(button, p.x, p.y);
}
std::string Move(int x, int y);
inline std::string Move(Point p) {
  return Move(p.x, p.y);
}
// The mouse back on no object, where it hides nothing that a shot looks at.
inline std::string Park() {
  return Move(319, 236);
}

// The file dialog: the text box's text replaced by `text` (typed over it; Enter not pressed),
// and row k's entry or a name typed over the box's text chosen with OK and yes.
std::string ReplaceBoxText(const std::string& text);
std::string ChooseRow(int k);
std::string ChooseName(const std::string& name);
// Load with `button` the entry of row `row` of the file dialog's list (in a directory of its
// own, ..\ and .\ come first: its first file is row 2).
std::string LoadRow(const char* button, int row);
// Save with `button`: the name typed into the file dialog, then OK in the area selection.
std::string SaveAs(const char* button, const std::string& name, const std::string& in_area = "");
// L/S save (a right click): the file dialog's steps `walk`, then the name typed over the one
// proposed, OK and yes.
std::string SaveLibAs(const std::string& name, const std::string& walk = "");
// A test sprite of `columns` x 4 pixels wide and `rows` high, no pixel 0: pixel (x, y) is
// `base` + (x + 3y) mod 90.
std::vector<uint8_t> PatternPbm(int columns, int rows, int base = 100);

// ---- looking at shots ---------------------------------------------------------------------------
e2e::Image Shot(const e2e::Run& run, const std::string& name);
bool SameRegion(const e2e::Image& a, const e2e::Image& b, const Rect& r);
int CountColor(const e2e::Image& s, const Rect& r, int colour);
// The pixel (x, y) of view slot `slot`'s sprite, as its view box shows it.
int ViewPixel(const e2e::Image& s, int slot, int x, int y);
// Cell (col, row) of a 4-pixel grid: its interior colour when it is one colour, else -1; a
// cell of colour 0 shows the background dot in its middle.
int CellColor(const e2e::Image& s, int grid, int col, int row);
// Whether row k of the file dialog's list shows a text.
bool RowHasText(const e2e::Image& s, int k);
std::vector<uint8_t> ReadBytes(const std::string& path);
// The names in a directory, sorted, but the script, trace and shots of a run there.
std::vector<std::string> Files(const std::string& dir);

}  // namespace kelvane_test
