/*
 * Builds the directories, palette, icons and sprites that a kelvane run needs, and turns user
 * actions into script text for e2e::run. The script helpers return strings, so larger steps are
 * joined from smaller ones, as LoadRow is from Click, ChooseRow and Park. A test makes its
 * directories first, runs one script, then reads the shots back with Shot and checks pixels with
 * the region and colour helpers. One static list owns the scratch directories, so their paths stay
 * valid across runs.
 */
#include "editor/tests/kelvane_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "editor/sprites/testing/sprite_bytes.h"
#include "editor/tests/kelvane_screen_layout.h"
#include "platform/pc/testing/scratch_dir.h"

namespace kelvane_test {
namespace {

namespace fs = std::filesystem;

// Program directories live until the test program ends (ScratchDir keeps them with E2E_KEEP).
std::vector<std::unique_ptr<pc::testing::ScratchDir>>& dirs() {
  static std::vector<std::unique_ptr<pc::testing::ScratchDir>> all;
  return all;
}

}  // namespace

// The palette name follows a backquote, and each colour line is "~", a label padded to 19
// characters and its value from kColors in the same order.
std::string IniText(const std::string& palette_name) {
  static const char* const labels[12] = {"background", "text",    "light edge", "dark edge",
                                         "highlight",  "outline", "icon 7",     "draw colour",
                                         "cursor",     "icon 8",  "icon 9",     "icon 10"};
  std::string text = "; kelvane test configuration\n[SysColors]\n`" + palette_name + "\n";
  for (int i = 0; i < 12; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "~%-19s%d\n", labels[i], kColors[static_cast<size_t>(i)]);
    text += line;
  }
  text += "[~SysColors]\n[SysFont]\n`]SMALTHIN.FNT\n";
  return text;
}

// The position here is the icon index: 18 is smrarrow, the one TestIcon gives another shape, so a
// reordering must be followed there.
const char* const kIconNames[22] = {
    "load",    "save",     "undo",     "dosprmpt", "pencil", "circle", "line", "rect",
    "clear",   "colorsc",  "rotate_l", "rotate_r", "fliph",  "flipv",  "fill", "sprsize",
    "Animate", "Swapclrs", "smrarrow", "smlarrow", "putarw", "getarw"};

// A column is 4 pixels wide, so `pixels` holds 4 x columns x rows values, row by row.
std::vector<uint8_t> Pbm(int columns, int rows, const std::vector<uint8_t>& pixels) {
  return sprite_bytes::AsBytes(sprite_bytes::Planar(columns, rows, pixels));
}

uint8_t PbmPixel(const std::vector<uint8_t>& pbm, int x, int y) {
  return sprite_bytes::PlanarPixel(sprite_bytes::AsString(pbm), x, y);
}

std::vector<uint8_t> SlbFile(const std::vector<Record>& records) {
  std::vector<sprite_bytes::Entry> entries;
  for (const Record& r : records)
    entries.push_back({r.name, sprite_bytes::AsString(r.data), r.size});
  return sprite_bytes::AsBytes(sprite_bytes::Library(entries));
}

// Each row shifts the seven values by two places and each index by one, so neighbouring icons
// differ: pixel (0, 0) is 0 in icon 0 and 7 in icon 3. The pattern repeats every seven icons.
std::vector<uint8_t> TestIcon(int index) {
  static const uint8_t values[] = {0, 1, 2, 7, 8, 9, 10};
  // The small right arrow gets an icon wider than its button: its place rounds towards zero.
  const int columns = index == 18 ? 4 : 2, rows = index == 18 ? 3 : 8;
  std::vector<uint8_t> pixels(static_cast<size_t>(4 * columns * rows));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 4 * columns; ++x)
      pixels[static_cast<size_t>(y * 4 * columns + x)] = values[(x + 2 * y + index) % 7];
  return Pbm(columns, rows, pixels);
}

std::vector<Record> TestIcons() {
  std::vector<Record> records;
  for (int i = 0; i < 22; ++i)
    records.push_back({std::string(kIconNames[i]) + ".pbm", TestIcon(i)});
  return records;
}

// The rows apply one after another to the running value, so a result that equals a later row's
// first number is replaced again. Their order therefore matters.
int Recolored(int value) {
  // The rows in order: 8 -> [9], 10 -> [11], 9 -> [10], 7 -> [6], 1 -> [7].
  static const int rows[5][2] = {{8, 9}, {10, 11}, {9, 10}, {7, 6}, {1, 7}};
  for (const auto& r : rows)
    if (value == r[0]) value = kColors[static_cast<size_t>(r[1])];
  return value;
}

// Components stay within 0 to 63. They depend on i % 64 alone, so entries 1 and 65 are both 1, 3,
// 7.
std::vector<uint8_t> TestPalette() {
  std::vector<uint8_t> pal(768);
  for (int i = 0; i < 256; ++i) {
    pal[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(i % 64);
    pal[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>((3 * i) % 64);
    pal[static_cast<size_t>(3 * i + 2)] = static_cast<uint8_t>((7 * i) % 64);
  }
  return pal;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so a missing directory throws here
  // too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

ProgramDir MakeProgramDir(const std::vector<uint8_t>& icons_slb, const std::string& palette_name) {
  dirs().push_back(std::make_unique<pc::testing::ScratchDir>("kelvane"));
  const std::string dir = dirs().back()->str();
  ProgramDir p{dir + "/", dir + "/kelvane"};
  pc::testing::PlaceProgram(KELVANE, p.program);  // its own path must be this directory
  fs::copy_file(std::string(RUN_TOOL) + "/SMALTHIN.FNT", p.dir + "SMALTHIN.FNT");
  // The temporary stream closes at the end of this statement, so the text is on disk before any
  // run.
  std::ofstream(p.dir + "kelvane.ini", std::ios::binary) << IniText(palette_name);
  // The file name is fixed; `palette_name` changes only what the ini asks for.
  WriteFile(p.dir + "TEST.PAL", TestPalette());
  // Empty bytes mean a program directory without icons.slb.
  if (!icons_slb.empty()) WriteFile(p.dir + "icons.slb", icons_slb);
  return p;
}

std::string MakeWorkDir() {
  dirs().push_back(std::make_unique<pc::testing::ScratchDir>("kwork"));
  return dirs().back()->str() + "/";
}

e2e::Run RunKelvane(const ProgramDir& p, const std::string& script, e2e::Options options) {
  return e2e::run(p.program, Park() + script, options);
}

e2e::Run RunKelvaneIn(const ProgramDir& p, const std::string& dir, const std::string& script,
                      e2e::Options options) {
  // `options` is a copy, so the caller's own stays unchanged and any `dir` set in it is
  // overridden.
  options.dir = dir;
  return RunKelvane(p, script, options);
}

std::string Click(const char* button, int x, int y) {
  return e2e::Script().click(button, x, y);
}

std::string Move(int x, int y) {
  return e2e::Script().move(x, y);
}

std::string ReplaceBoxText(const std::string& text) {
  // The edit starts as the mouse enters the box, with the cursor after the text.
  e2e::Script steps;
  steps.move(kFileBox.x, kFileBox.y);
  // Clears up to 24 characters; a longer old text would keep its beginning in front of the new
  // one.
  for (int i = 0; i < 24; ++i) steps.key("Backspace");
  if (!text.empty()) steps.type(text);
  return steps;
}

// `k` counts visible rows, not list entries: with the list scrolled to entries 502 to 511, row 9
// picks entry 511. The dialog must already be open, and "y" answers its question.
std::string ChooseRow(int k) {
  return Click("left", FileRow(k)) + Click("left", kFileOk) + e2e::Script().key("y").str();
}

std::string ChooseName(const std::string& name) {
  return ReplaceBoxText(name) + Click("left", kFileOk) + e2e::Script().key("y").str();
}

std::string LoadRow(const char* button, int row) {
  return Click(button, kLoad) + ChooseRow(row) + Park();
}

// `in_area` runs after the name is confirmed and before the area's OK; left empty, it accepts the
// area as offered.
std::string SaveAs(const char* button, const std::string& name, const std::string& in_area) {
  return Click(button, kSave) + ChooseName(name) + in_area + Click("left", kAreaOk) + Park();
}

// `walk` runs in the open dialog before the name is typed, so it can change directory first.
std::string SaveLibAs(const std::string& name, const std::string& walk) {
  return Click("right", kLibLoadSave) + walk + ChooseName(name) + Park();
}

// Values run from `base` to `base` + 89, so a `base` above 166 can wrap past 255. Pixel (1, 30)
// gives 91 % 90 = 1, hence `base` + 1.
std::vector<uint8_t> PatternPbm(int columns, int rows, int base) {
  std::vector<uint8_t> pixels(static_cast<size_t>(4 * columns * rows));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 4 * columns; ++x)
      pixels[static_cast<size_t>(y * 4 * columns + x)] =
          static_cast<uint8_t>(base + (x + 3 * y) % 90);
  return Pbm(columns, rows, pixels);
}

e2e::Image Shot(const e2e::Run& run, const std::string& name) {
  return e2e::read_png(run.dir + "/" + name);
}

// Both corners belong to the region, as in CountColor.
bool SameRegion(const e2e::Image& a, const e2e::Image& b, const Rect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int CountColor(const e2e::Image& s, const Rect& r, int colour) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += s.at(x, y) == colour;
  return n;
}

// The added 1 steps over the view box's frame, so (0, 0) is the sprite's own first pixel.
int ViewPixel(const e2e::Image& s, int slot, int x, int y) {
  return s.at(kViews[slot].x1 + 1 + x, kViews[slot].y1 + 1 + y);
}

// Fits grids with 4-pixel cells: column 2 is sampled from x1 + 10 to x1 + 12, leaving out the line
// between cells. A cell that is not uniform gives -1.
int CellColor(const e2e::Image& s, int grid, int col, int row) {
  const int x = kGrids[grid].x1 + 1 + 4 * col + 1, y = kGrids[grid].y1 + 1 + 4 * row + 1;
  // The corner supplies the colour because the centre of a cell of colour 0 differs.
  const int c = s.at(x, y);
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) {
      // Colour 0 is accepted only with a kBackground dot in the middle of the 3 x 3 sample.
      const int want = c == 0 && dx == 1 && dy == 1 ? kBackground : c;
      if (s.at(x + dx, y + dy) != want) return -1;
    }
  return c;
}

bool RowHasText(const e2e::Image& s, int k) {
  return CountColor(s, FileRowText(k), kText) > 0;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Leaves out names starting with "pc_" and the .png shots; subdirectories are listed too.
    if (name.rfind("pc_", 0) != 0 && e.path().extension() != ".png") names.push_back(name);
  }
  // Directory iteration has no fixed order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kelvane_test
