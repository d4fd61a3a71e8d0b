#pragma once
// The demonstration programs run end to end as a user starts them: from a demos folder laid out
// like the run tree's (kelvane.ini and data/standard.pal beside the program, the font in
// ../tool), made fresh for each run from the run tree's files, or from a test's own.
//
// Also what the tests read back from a screenshot: texts in the user font, drawn as __PRINTMSG
// draws them, and the free-memory figure of "coreleft: N bytes".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/testing/e2e.h"

namespace demo_test {

// The system colours of the shipped demos/KELVANE.INI: background, text, light and dark edge,
// highlight, outline.
constexpr int kBackground = 7, kText = 0, kLight = 15, kDark = 8, kHighlight = 4, kOutline = 1;

// What a run's demos folder holds; a file left empty is not there at all.
struct Files {
  std::optional<std::string> ini;           // default: the run tree's KELVANE.INI
  std::optional<std::vector<uint8_t>> pal;  // default: the run tree's STANDARD.PAL
  std::optional<std::vector<uint8_t>> fnt;  // default: the run tree's SMALTHIN.FNT
  bool without_ini = false, without_pal = false, without_fnt = false;
};

// The run tree's program of that name (boxdemo, boxdemo2, mgrdemo).
std::string Program(const std::string& name);
std::vector<uint8_t> RunTreeFont();

// Runs the program in a fresh folder laid out from `files`; its shots are in run.dir.
e2e::Run RunDemo(const std::string& name, const std::string& script, const Files& files = {});
// Lays the folder out without running anything; returns the demos folder (removed when the
// test program ends, unless E2E_KEEP is set).
std::string MakeDemoDir(const Files& files = {});

// The user font as the kit draws it: glyph rows, bit 0 leftmost, and the advance.
struct Font {
  std::vector<uint8_t> file;
  explicit Font(std::vector<uint8_t> bytes) : file(std::move(bytes)) {}
  int height() const { return file[2]; }
  bool has(unsigned char c) const;
  int advance(unsigned char c) const;
  bool bit(unsigned char c, int row, int col) const;
  int measure(const std::string& text) const;  // V_STRPIXELLEN of a proportional font
};
const Font& SmallThin();  // the run tree's font, read once

// Where a button's caption goes in that font (a rectangle of either demo's layout): centred as
// Button::CCenterMsgX and V_CENTERMSGY place it.
template <class Rect>
int CaptionX(const Rect& r, const std::string& text) {
  return r.x1 + (r.x2 - r.x1 - SmallThin().measure(text)) / 2;
}
template <class Rect>
int CaptionY(const Rect& r) {
  return r.y1 + (r.y2 - r.y1 - SmallThin().height()) / 2 + 1;
}

// Pixels of the box [x, x + width) x [y, y + height) that differ from `text` drawn there in
// `fg` on `bg` (width: the text's own when -1).
int TextMismatches(const e2e::Image& shot, const Font& font, const std::string& text, int x, int y,
                   int fg, int bg, int width = -1);
// The figure of "coreleft: N bytes" drawn at (x, y), or nothing when that is not what is there.
std::optional<unsigned> ReadCoreLeft(const e2e::Image& shot, const Font& font, int x, int y, int fg,
                                     int bg);
// The same anywhere on row y between x1 and x2 (a centred caption).
std::optional<unsigned> FindCoreLeft(const e2e::Image& shot, const Font& font, int x1, int x2,
                                     int y, int fg, int bg);

// The pixels of a screenshot in a rectangle, row by row: for comparing two shots' areas.
std::vector<uint8_t> Area(const e2e::Image& shot, int x1, int y1, int x2, int y2);

// The cursor's colours at (x, y) of its 8 x 12 block (0: the picture shows through).
int CursorPixel(int x, int y);

}  // namespace demo_test
