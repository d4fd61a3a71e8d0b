// The Mode X video interface end to end: the test program runs headless as its own process,
// and its screenshot, pixel probes, trace and exit code are checked against what it draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/fonts/rom_fonts.h"
#include "platform/host/testing/e2e.h"
#include "platform/pc/testing/scratch_dir.h"
#include "toolkit/modex/tests/vidprobe_layout.h"

namespace fs = std::filesystem;

namespace {

// The system colours after v_ResetColors.
constexpr int kDefColors[6] = {3, 6, 1, 4, 2, 5};
constexpr int kBackground = kDefColors[0], kTextColour = kDefColors[1];

const char* const kScript =
    "shot screen.png\n"
    "pixel 10 10\n"
    "pixel 100 60\n"
    "pixel 55 35\n"
    "pixel 165 35\n"
    "key Enter\n";

// A font as the test reads it for itself: the rows of a character and its advance.
struct Font {
  int height = 8;
  bool fixed = true;
  std::vector<uint8_t> fnt;  // a user font file; empty for the ROM 8x8 font

  const uint8_t* rows(unsigned char c) const {
    if (fnt.empty()) return rom_font_8x8 + c * 8;
    return fnt.data() + 4 + ((c - fnt[0]) & 0xFF) * (height + 1);
  }
  int advance(unsigned char c) const { return fnt.empty() ? 8 : rows(c)[height]; }
  int measure(const std::string& text) const {
    int sum = 0;
    for (unsigned char c : text) sum += advance(c);
    return fixed ? sum - 1 : sum;
  }
};

Font UserFontFile() {
  std::ifstream in(fs::path(VIDPROBE).parent_path() / "SMALTHIN.FNT", std::ios::binary);
  Font f;
  f.fnt.assign(std::istreambuf_iterator<char>(in), {});
  if (f.fnt.size() < 4) return f;
  f.height = f.fnt[2];
  f.fixed = f.fnt[3] != 0;
  return f;
}

// Compares the picture around a text drawn by __PRINTMSG at (x, y) with what the font says:
// glyph bits in the text colour, the rest of the text's width in the background colour, and
// `under` outside it. Returns the number of wrong pixels.
int TextMismatches(const e2e::Image& shot, const Font& font, const std::string& text, int x, int y,
                   int under) {
  const int width = font.measure(text);
  std::vector<int> want(static_cast<size_t>(shot.width) * (font.height + 2), under);
  auto at = [&](int px, int py) -> int& { return want[(py - y + 1) * shot.width + px]; };
  for (int py = y; py < y + font.height; ++py)
    for (int px = std::max(x, 0); px < std::min(x + width, shot.width); ++px)
      at(px, py) = kBackground;
  int cx = x;
  for (unsigned char c : text) {
    const uint8_t* rows = font.rows(c);
    for (int r = 0; r < font.height; ++r)
      for (int b = 0; b < 8; ++b)
        if ((rows[r] >> b & 1) && cx + b >= 0 && cx + b < shot.width)
          at(cx + b, y + r) = kTextColour;
    cx += font.advance(c);
  }
  int wrong = 0;
  for (int py = y - 1; py <= y + font.height; ++py)
    for (int px = 0; px < shot.width; ++px) wrong += shot.at(px, py) != at(px, py);
  return wrong;
}

void ExpectBoxes(const e2e::Image& shot) {
  for (const vidprobe::Box& b : vidprobe::kBoxes) {
    SCOPED_TRACE(b.x1);
    const int outline = kDefColors[b.outline_role], fill = kDefColors[b.fill_role];
    for (auto [x, y] : {std::pair{b.x1, b.y1}, {b.x2, b.y1}, {b.x1, b.y2}, {b.x2, b.y2}}) {
      EXPECT_EQ(shot.at(x, y), outline) << "corner " << x << "," << y;
    }
    EXPECT_EQ(shot.at(b.x1 - 1, b.y1), kBackground);
    EXPECT_EQ(shot.at(b.x2 + 1, b.y2), kBackground);
    EXPECT_EQ(shot.at(b.x1, b.y2 + 1), kBackground);
    EXPECT_EQ(shot.at(b.x1 + 1, b.y1 + 1), kBackground) << "an outline, not a box";
    const int i = vidprobe::kInset;
    EXPECT_EQ(shot.at(b.x1 + i, b.y1 + i), fill);
    EXPECT_EQ(shot.at(b.x2 - i, b.y2 - i), fill);
    EXPECT_EQ(shot.at(b.x1 + i - 1, b.y1 + i), kBackground);
    EXPECT_EQ(shot.at(b.x2 - i + 1, b.y2 - i), kBackground);
  }
}

// The text's place as V_CENTERMSGX and V_CENTERMSGY give it.
std::pair<int, int> CentredText(const Font& font) {
  using namespace vidprobe;
  int x = kTextX1 + (kTextX2 - kTextX1 - font.measure(kText) + 1) / 2;
  int y = kTextY1 + (kTextY2 - kTextY1 - font.height) / 2 + 1;
  return {x, y};
}

void ExpectRanAndEnded(const e2e::Run& run) {
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto graphics = std::find(run.trace.begin(), run.trace.end(), "mode 19");
  ASSERT_NE(graphics, run.trace.end());
  EXPECT_NE(std::find(graphics, run.trace.end(), "mode 3"), run.trace.end()) << "back to text";
  EXPECT_TRUE(run.has("tone 880 50"));
  EXPECT_TRUE(run.has("pixel 10 10 5"));
  EXPECT_TRUE(run.has("pixel 100 60 5"));
  EXPECT_TRUE(run.has("pixel 55 35 1"));
  EXPECT_TRUE(run.has("pixel 165 35 4"));
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back(), "exit 0");
}

TEST(VidModexE2E, DrawsInTheSystemColoursWithTheUserFont) {
  const Font font = UserFontFile();
  ASSERT_GT(font.fnt.size(), 4u) << "SMALTHIN.FNT beside the program";
  ASSERT_FALSE(font.fixed);

  auto run = e2e::run(VIDPROBE, kScript);
  ExpectRanAndEnded(run);
  EXPECT_EQ(run.err, "");
  auto shot = e2e::read_png(run.dir + "/screen.png");
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 240);
  ExpectBoxes(shot);
  auto [x, y] = CentredText(font);
  EXPECT_EQ(TextMismatches(shot, font, vidprobe::kText, x, y, kBackground), 0);
  for (int px = 0; px < 320; ++px) ASSERT_EQ(shot.at(px, 228), 0) << "no message at " << px;
}

TEST(VidModexE2E, WithoutTheFontFileSaysSoAndUsesTheRomFont) {
  // A copy of the program in a directory of its own, with no font beside it.
  const pc::testing::ScratchDir scratch("vf");
  const std::string dir = scratch.str();
  fs::copy_file(VIDPROBE, fs::path(dir) / "vidprobe");
  e2e::Options options;
  options.dir = dir;
  auto run = e2e::run(dir + "/vidprobe", kScript, options);

  ExpectRanAndEnded(run);
  // READFILE names the path it tried; the screen shows it with " : Load failed." after it.
  const std::string prefix = "Error opening ", suffix = "SMALTHIN.FNT.\n";
  ASSERT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
  ASSERT_GE(run.err.size(), prefix.size() + suffix.size());
  EXPECT_EQ(run.err.substr(run.err.size() - suffix.size()), suffix);
  std::string path = run.err.substr(prefix.size(), run.err.size() - prefix.size() - 2);
  EXPECT_EQ(path.rfind("C:\\", 0), 0u) << path;

  auto shot = e2e::read_png(dir + "/screen.png");
  const Font rom;
  EXPECT_EQ(TextMismatches(shot, rom, path + " : Load failed.", 0, 225, 0), 0);
  ExpectBoxes(shot);
  auto [x, y] = CentredText(rom);
  EXPECT_EQ(TextMismatches(shot, rom, vidprobe::kText, x, y, kBackground), 0);
}

}  // namespace
