// The colour measures of the shipped-colour tests against published figures: a wrong term in
// the difference would let a colour pass that the eye cannot tell from its neighbour.
#include <gtest/gtest.h>

#include "editor/tests/colour_difference.h"

namespace colour_test {
namespace {

TEST(ColourDifference, MatchesTheReferencePairs) {
  // Pairs of Sharma, Wu and Dalal's test data for CIEDE2000, with their differences: hue
  // rotation near blue, a grey against a colour, large differences, and a hue near yellow-green.
  struct Case {
    Lab x, y;
    double want;
  };
  const Case cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Difference(c.x, c.y), c.want, 1e-4);
    EXPECT_NEAR(Difference(c.y, c.x), c.want, 1e-4) << "the same both ways";
  }
}

TEST(ColourDifference, ScreenColoursAsTheEyeSeesThem) {
  const Lab white = ToLab({255, 255, 255}), blue = ToLab({0, 0, 255});
  EXPECT_NEAR(white.l, 100, 0.01);
  EXPECT_NEAR(white.a, 0, 0.01);
  EXPECT_NEAR(white.b, 0, 0.01);
  EXPECT_NEAR(blue.l, 32.30, 0.01);
  EXPECT_NEAR(blue.b, -107.86, 0.05);
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21, 1e-9);
  EXPECT_NEAR(Contrast({170, 170, 170}, {170, 170, 170}), 1, 1e-9);
  EXPECT_EQ(Difference(Srgb{9, 99, 199}, Srgb{9, 99, 199}), 0);
}

}  // namespace
}  // namespace colour_test
