// The colours that kelvane ships with, as a user sees them: the real program from the run tree
// with its own KELVANE.INI and STANDARD.PAL, the colours read from its screen through the DAC.
// One system colour serves the blue slider bar, the right slot's mark and the Info text, so a
// choice that mends one of them can spoil another; each is checked here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/tests/colour_difference.h"
#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

using colour_test::Contrast;
using colour_test::Difference;
using colour_test::kApart;
using colour_test::kReadable;
using colour_test::Srgb;

std::string Unix(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// kelvane as the run tree holds it, started in a fresh directory of its own. The run tree keeps
// a KELVANE.INI that the user edited; these tests are about the one that ships.
e2e::Run RunShipped(const std::string& script) {
  const std::string ini = ReadText(std::string(RUN_TOOL) + "/KELVANE.INI");
  EXPECT_TRUE(Unix(ini) == Unix(ReadText(SHIPPED_INI)))
      << "the run tree's KELVANE.INI is not the one of " << SHIPPED_INI;
  return e2e::run(std::string(RUN_TOOL) + "/kelvane", Park() + script);
}

// A palette entry as the DAC shows it, and the colour shown at (x, y).
Srgb Entry(const e2e::Image& s, int index) {
  const size_t i = 3 * static_cast<size_t>(index);
  return {s.rgb[i], s.rgb[i + 1], s.rgb[i + 2]};
}
Srgb ColourAt(const e2e::Image& s, int x, int y) {
  return Entry(s, s.at(x, y));
}

TEST(KelvaneShippedColours, ThePaletteEditorsBarsAreRedGreenAndBlue) {
  // Colour 7 of the standard palette is (42, 42, 42): every bar ends at 42, the black rest of
  // the slider after it.
  const auto run = RunShipped(Click("right", kPaletteMiddle) + Click("left", InSelectorCell(7)) +
                              Park() + "shot bars.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.out << run.err;
  const auto s = Shot(run, "bars.png");
  const char* const names[3] = {"red", "green", "blue"};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(std::string("the ") + names[c] + " bar");
    const Point on = PalSliderAt(c, 10), after = PalSliderAt(c, 60);
    const Srgb bar = ColourAt(s, on.x, on.y), rest = ColourAt(s, after.x, after.y);
    const int own[3] = {bar.r, bar.g, bar.b};
    EXPECT_GT(own[c], own[(c + 1) % 3] + own[(c + 2) % 3]) << bar << ": its own component leads";
    EXPECT_GE(Difference(bar, rest), kApart) << bar << " on " << rest << ": where the bar ends";
  }
}

TEST(KelvaneShippedColours, TheRightSlotsMarkStandsApartFromTheOutlinesAndTheLeftMark) {
  // At start slot 0 is the left one and slot 1 the right one; slots 2 and 3 are unmarked.
  const auto run = RunShipped("shot start.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.out << run.err;
  const auto s = Shot(run, "start.png");
  auto inside = [&](int slot) { return ColourAt(s, kStrips[slot].x1 + 20, kStrips[slot].y1 + 2); };
  const Srgb left = inside(0), right = inside(1), unmarked = inside(2);
  const std::map<std::string, Srgb> others = {
      {"the view box's outline", ColourAt(s, kViews[1].x2, 40)},
      {"the strip's outline", ColourAt(s, kStrips[1].x1 + 20, kStrips[1].y1)},
      {"the left mark", left},
      {"an unmarked strip", unmarked},
  };
  for (const auto& [what, other] : others)
    EXPECT_GE(Difference(right, other), kApart)
        << "the right mark " << right << ", " << what << " " << other;
  for (const char* what : {"the view box's outline", "an unmarked strip"})
    EXPECT_GE(Difference(left, others.at(what)), kApart)
        << "the left mark " << left << ", " << what << " " << others.at(what);
}

TEST(KelvaneShippedColours, TheInfoTextReadsOnItsGround) {
  const auto run = RunShipped(Click("left", kInfo) + Park() + "shot info.png\n");
  ASSERT_EQ(run.exit_code, 3) << run.out << run.err;
  const auto s = Shot(run, "info.png");
  // The panel's first eight lines: their ground is the commonest colour there, the text the next.
  const Rect lines = {27, 32, 293, 95};
  std::map<int, int> count;
  for (int y = lines.y1; y <= lines.y2; ++y)
    for (int x = lines.x1; x <= lines.x2; ++x) ++count[s.at(x, y)];
  std::vector<std::pair<int, int>> ranked;  // (pixels, palette index), most pixels first
  for (const auto& [index, n] : count) ranked.push_back({n, index});
  std::sort(ranked.rbegin(), ranked.rend());
  ASSERT_GE(ranked.size(), 2u);
  EXPECT_GT(ranked[1].first, 500) << "the lines are drawn";
  const Srgb ground = Entry(s, ranked[0].second), ink = Entry(s, ranked[1].second);
  EXPECT_GE(Contrast(ink, ground), kReadable) << ink << " on " << ground;
}

}  // namespace
}  // namespace kelvane_test
