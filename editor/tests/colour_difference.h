#pragma once
// How apart two screen colours look, for the tests of the shipped colours. A distance in the
// colour cube misjudges blues (the eye tells dark blues apart far less well than the cube says),
// so the tests use the CIEDE2000 difference and, for texts, the contrast ratio:
//
//   Difference(a, b) >= kApart      two marks or lines are told apart at a glance
//   Contrast(text, ground) >= kReadable   small text reads on its ground
#include <ostream>

namespace colour_test {

// An 8-bit sRGB colour, as a shot's palette holds the DAC's colours.
struct Srgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& os, const Srgb& c);

struct Lab {
  double l, a, b;
};
Lab ToLab(Srgb c);  // CIE L*a*b* under D65

// CIEDE2000: about 1 is the least a careful eye sees side by side; 10 and more are plainly
// different colours.
double Difference(const Lab& x, const Lab& y);
double Difference(Srgb x, Srgb y);
// The contrast ratio of two colours' relative luminances, 1 to 21.
double Contrast(Srgb x, Srgb y);

// Two marks or lines that must not be mistaken for each other: well past the "plainly
// different" 10, where a thin line beside a filled bar still reads as another colour.
constexpr double kApart = 15;
// The ratio at which small text reads on its ground (WCAG's AA level).
constexpr double kReadable = 4.5;

}  // namespace colour_test
