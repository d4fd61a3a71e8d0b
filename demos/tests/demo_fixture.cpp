/*
 * Lays out a scratch demos folder for each run, starts a program on it, and reads texts back from
 * the screenshots. MakeDemoDir builds the folder and RunDemo hands it to the end-to-end runner.
 * Reading back rests on Font, which decodes the raw font bytes: TextMismatches draws the expected
 * text from it and counts differing pixels, and ReadCoreLeft and FindCoreLeft build on a count of
 * zero.
 */
#include "demos/tests/demo_fixture.h"

#include <filesystem>
#include <memory>

#include "platform/pc/testing/scratch_dir.h"

namespace demo_test {
namespace {

namespace fs = std::filesystem;
using pc::testing::ReadHostFile;
using pc::testing::WriteHostFile;

// The folders of the runs, removed when the test program ends (kept with E2E_KEEP=1).
std::vector<std::unique_ptr<pc::testing::ScratchDir>>& dirs() {
  static std::vector<std::unique_ptr<pc::testing::ScratchDir>> all;
  return all;
}

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string Text(const std::vector<uint8_t>& b) {
  return {b.begin(), b.end()};
}

// The arrow of the demos' cursor, as the screen shows it.
constexpr int kArrow[12][8] = {
    {115, 0, 0, 0, 0, 0, 0, 0},         {115, 115, 0, 0, 0, 0, 0, 0},
    {115, 116, 115, 0, 0, 0, 0, 0},     {115, 116, 116, 115, 0, 0, 0, 0},
    {115, 116, 117, 116, 115, 0, 0, 0}, {115, 116, 117, 116, 116, 115, 0, 0},
    {115, 116, 117, 116, 115, 0, 0, 0}, {115, 116, 116, 115, 0, 0, 0, 0},
    {115, 116, 115, 117, 117, 0, 0, 0}, {115, 115, 0, 117, 117, 117, 0, 0},
    {115, 0, 0, 117, 117, 0, 0, 0},     {0, 0, 0, 117, 0, 0, 0, 0},
};

// Whether `text` is drawn at (x, y); the next x after it, or nothing.
std::optional<int> Matches(const e2e::Image& shot, const Font& font, const std::string& text, int x,
                           int y, int fg, int bg) {
  // One wrong pixel is enough to refuse the text.
  if (TextMismatches(shot, font, text, x, y, fg, bg) != 0) return std::nullopt;
  return x + font.measure(text);
}

}  // namespace

std::string Program(const std::string& name) {
  return std::string(RUN_DEMOS) + "/" + name;
}

std::vector<uint8_t> RunTreeFont() {
  return Bytes(ReadHostFile(fs::path(RUN_TOOL) / "SMALTHIN.FNT"));
}

// Read on the first call; the reference stays good until the program ends.
const Font& SmallThin() {
  static const Font font(RunTreeFont());
  return font;
}

std::string MakeDemoDir(const Files& files) {
  // The list owns the folder, so the path returned below outlives this call.
  dirs().push_back(std::make_unique<pc::testing::ScratchDir>("demo"));
  const pc::testing::ScratchDir& root = *dirs().back();
  fs::create_directories(root.host("demos/data"));
  fs::create_directories(root.host("tool"));
  // A without_ flag wins even when the test also gives contents for that file.
  if (!files.without_ini)
    root.put("demos/KELVANE.INI",
             files.ini ? *files.ini : ReadHostFile(fs::path(RUN_DEMOS) / "KELVANE.INI"));
  if (!files.without_pal)
    root.put(
        "demos/data/STANDARD.PAL",
        files.pal ? Text(*files.pal) : ReadHostFile(fs::path(RUN_DEMOS) / "data" / "STANDARD.PAL"));
  if (!files.without_fnt)
    root.put("tool/SMALTHIN.FNT", Text(files.fnt ? *files.fnt : RunTreeFont()));
  return root.host("demos").string();
}

e2e::Run RunDemo(const std::string& name, const std::string& script, const Files& files) {
  e2e::Options options;
  options.dir = MakeDemoDir(files);
  return e2e::run(Program(name), script, options);
}

// Glyph records start at byte 4: one byte per row, plus an advance byte when file[3] is 0. With
// height 8 that makes 9 bytes, so index 2 needs a file of at least 4 + 3 * 9 = 31 bytes. A code
// below file[0] wraps to a high index, which the size test then judges.
bool Font::has(unsigned char c) const {
  if (file.size() < 4) return false;
  const int record = height() + (file[3] == 0 ? 1 : 0);
  const size_t index = static_cast<unsigned char>(c - file[0]);
  return 4 + (index + 1) * static_cast<size_t>(record) <= file.size();
}

int Font::advance(unsigned char c) const {
  if (file[3] != 0) return file[3];
  if (!has(c)) return 0;
  const size_t index = static_cast<unsigned char>(c - file[0]);
  // The advance byte follows the glyph's rows.
  return file[4 + index * static_cast<size_t>(height() + 1) + static_cast<size_t>(height())];
}

bool Font::bit(unsigned char c, int row, int col) const {
  if (!has(c) || col > 7) return false;
  const int record = height() + (file[3] == 0 ? 1 : 0);
  const size_t index = static_cast<unsigned char>(c - file[0]);
  return file[4 + index * static_cast<size_t>(record) + static_cast<size_t>(row)] >> col & 1;
}

int Font::measure(const std::string& text) const {
  int sum = 0;
  for (unsigned char c : text) sum += advance(c);
  // A fixed-width font leaves out the last column of the last character: three characters of width
  // 8 measure 23.
  return file[3] != 0 ? sum - 1 : sum;
}

int TextMismatches(const e2e::Image& shot, const Font& font, const std::string& text, int x, int y,
                   int fg, int bg, int width) {
  if (width < 0) width = font.measure(text);
  const int h = font.height();
  // The expected box, row by row, starts as background, so stray pixels beside the glyphs count as
  // wrong too.
  std::vector<int> want(static_cast<size_t>(std::max(width, 0) * h), bg);
  int cx = x;
  for (unsigned char c : text) {
    for (int r = 0; r < h; ++r)
      for (int b = 0; b < 8; ++b)
        if (font.bit(c, r, b) && cx + b >= x && cx + b < x + width)
          want[static_cast<size_t>(r * width + cx + b - x)] = fg;
    cx += font.advance(c);
  }
  int wrong = 0;
  for (int r = 0; r < h; ++r)
    for (int px = 0; px < width; ++px) {
      const int sx = x + px, sy = y + r;
      // Pixels off the screenshot are not counted: a box wholly outside it gives 0.
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
      wrong += shot.at(sx, sy) != want[static_cast<size_t>(r * width + px)];
    }
  return wrong;
}

std::optional<unsigned> ReadCoreLeft(const e2e::Image& shot, const Font& font, int x, int y, int fg,
                                     int bg) {
  auto at = Matches(shot, font, "coreleft: ", x, y, fg, bg);
  if (!at) return std::nullopt;
  std::string digits;
  // Each round takes one digit and moves on by its advance. For 512, three rounds take 5, 1 and 2;
  // the fourth meets the space, matches no digit and ends the loop.
  for (bool more = true; more && digits.size() < 10;) {
    more = false;
    for (char d = '0'; d <= '9'; ++d)
      if (auto next = Matches(shot, font, std::string(1, d), *at, y, fg, bg)) {
        digits += d;
        at = next;
        more = true;
        break;
      }
  }
  // The closing word must follow directly, or the digits are not trusted.
  if (digits.empty() || !Matches(shot, font, " bytes", *at, y, fg, bg)) return std::nullopt;
  return static_cast<unsigned>(std::stoul(digits));
}

std::optional<unsigned> FindCoreLeft(const e2e::Image& shot, const Font& font, int x1, int x2,
                                     int y, int fg, int bg) {
  // A centred caption starts further left the more digits it has, so each x is tried, both ends
  // included.
  for (int x = x1; x <= x2; ++x)
    if (auto figure = ReadCoreLeft(shot, font, x, y, fg, bg)) return figure;
  return std::nullopt;
}

// Both corners are included: (0, 0) to (1, 1) gives four values.
std::vector<uint8_t> Area(const e2e::Image& shot, int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(shot.at(x, y));
  return out;
}

// No range check: x must be 0 to 7 and y 0 to 11.
int CursorPixel(int x, int y) {
  return kArrow[y][x];
}

}  // namespace demo_test
