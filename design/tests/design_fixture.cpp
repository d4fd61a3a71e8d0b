/*
 * Builds input scripts as plain strings, runs design on them and checks the resulting screenshots
 * pixel by pixel. The script builders only return text, so a test joins them with + and nothing
 * happens until RunDesign plays the whole string. Most of them end by parking the mouse, so the
 * next piece starts from a known place and the cursor covers no control in a shot. The readers
 * then take an image loaded from the run's directory.
 */
#include "design/tests/design_fixture.h"

#include <cstdio>
#include <utility>

#include "assets/fonts/rom_fonts.h"

namespace design_test {
namespace {

// The mouse must rest on the box, since the box edits only while the mouse is over it. The program
// keeps the last name typed, so a second use needs `erase` to cover that name; an empty `name`
// adds nothing to what is left.
std::string FileDialog(const Rect& button, const std::string& name, int erase) {
  e2e::Script s;
  s.click("left", button.cx(), button.cy()).move(kFileNameBox.cx(), kFileNameBox.cy());
  for (int i = 0; i < erase; ++i) s.key("Backspace");
  if (!name.empty()) s.type(name);
  return s.key("Enter").move(kParkX, kParkY);
}

}  // namespace

DesignDir::DesignDir() : ScratchDir("design") {
  put("EGAVGA.BGI", pc::testing::ReadHostFile(std::string(RUN_TOOL) + "/EGAVGA.BGI"));
}

// Any directory already set in `options` is replaced by that of `dir`.
e2e::Run RunDesign(const DesignDir& dir, const std::string& script, e2e::Options options) {
  options.dir = dir.str();
  return e2e::run(DESIGN, Park() + script, options);
}

std::string Park() {
  return e2e::Script().move(kParkX, kParkY);
}

std::string Click(const Rect& r) {
  return e2e::Script().click("left", r.cx(), r.cy()).move(kParkX, kParkY);
}

std::string ClickAt(int x, int y) {
  return e2e::Script().click("left", x, y).move(kParkX, kParkY);
}

std::string Operate(Operation operation) {
  return Click(kOperations) + Click(OperChoice(operation)) + Click(kOperation);
}

// Leaves the mouse on the box instead of parking it.
std::string TypeInto(const Rect& box, const std::string& text, int erase) {
  e2e::Script s;
  s.move(box.cx(), box.cy());
  for (int i = 0; i < erase; ++i) s.key("Backspace");
  if (!text.empty()) s.type(text);
  return s;
}

std::string SaveAs(const std::string& name, int erase) {
  return FileDialog(kSave, name, erase);
}

std::string LoadFrom(const std::string& name, int erase) {
  return FileDialog(kLoad, name, erase);
}

std::string Drag(int x1, int y1, int x2, int y2, const std::string& button) {
  return e2e::Script().drag(button, x1, y1, x2, y2).move(kParkX, kParkY);
}

std::string ObjectLines(const std::string& type, int x1, int y1, int x2, int y2, long id,
                        const std::string& texts) {
  static const std::pair<const char*, int> kCodes[] = {
      {"ScrObj", 101}, {"Button", 200}, {"ChkBox", 201}, {"StrBox", 202}};
  // Stays 0 for a type missing from the table, which then shows up as a mismatch in the expected
  // text.
  int code = 0;
  for (const auto& [name, c] : kCodes)
    if (type == name) code = c;
  char line[200];
  std::snprintf(line, sizeof line, ":%5d %s\n@OFFX+%d, OFFY+%d, OFFX+%d, OFFY+%d\n#%ld\n~\n", code,
                type.c_str(), x1, y1, x2, y2, id);
  return texts + line;
}

std::string Dos(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Adds a "\r" before every "\n", so text that already has "\r\n" would get two.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

e2e::Image Shot(const e2e::Run& run, const std::string& name) {
  return e2e::read_png(run.dir + "/" + name);
}

bool TextAt(const e2e::Image& s, int x, int y, const std::string& text, int fg, int bg) {
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast keeps characters above 127 from indexing before the font.
    const uint8_t* glyph = rom_font_8x8 + static_cast<unsigned char>(text[i]) * 8;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        // Bit 0 is the leftmost pixel of a glyph row.
        const int want = glyph[row] & (1u << col) ? fg : bg;
        if (s.at(x + 8 * static_cast<int>(i) + col, y + row) != want) return false;
      }
  }
  return true;
}

int CaptionX(const Rect& r, const std::string& caption) {
  // For example, 13 characters in a box from x 282 to 392 leave 110 - 104 = 6 pixels, so the text
  // starts at 285.
  return r.x1 + (r.x2 - r.x1 - 8 * static_cast<int>(caption.size())) / 2;
}

int CaptionY(const Rect& r) {
  return r.y1 + (r.y2 - r.y1 - 8) / 2 + 1;
}

bool SameRegion(const e2e::Image& a, const e2e::Image& b, const Rect& r) {
  // Both edges belong to the region.
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int Count(const e2e::Image& s, const Rect& r, int colour) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += s.at(x, y) == colour;
  return n;
}

}  // namespace design_test
