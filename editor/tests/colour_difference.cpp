/*
 * Measures how far apart two sRGB colours look (CIEDE2000) and their luminance contrast. The sRGB
 * Difference converts both colours with ToLab and hands them to the Lab one, while Contrast works
 * from linear light alone. Channels are expected in 0..255.
 */
#include "editor/tests/colour_difference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colour_test {
namespace {

constexpr double kPi = std::numbers::pi;

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Srgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Radians(double degrees) {
  return degrees * kPi / 180;
}
double Degrees(double y, double x) {
  // atan2 answers -180..180; negative angles are moved up so that hues run from 0 to 360.
  const double h = std::atan2(y, x) * 180 / kPi;
  return h < 0 ? h + 360 : h;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Srgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Lab ToLab(Srgb c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // Dividing by the white point makes white come out as x = y = z = 1, hence a and b close to 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(const Lab& x, const Lab& y) {
  // Sharma, Wu and Dalal's formulation, term by term.
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double c7 = std::pow((c1 + c2) / 2, 7);
  // g nears 0.5 for weak colours and 0 for strong ones, so a is stretched most close to grey.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  // A colour without chroma has no hue, so the hue difference is dropped.
  const bool grey = cp1 * cp2 == 0;
  const double h1 = cp1 == 0 ? 0 : Degrees(x.b, a1), h2 = cp2 == 0 ? 0 : Degrees(y.b, a2);

  // Takes the short way round the circle: from 350 to 10 the difference is -340, which becomes 20.
  double dh = h2 - h1;
  if (grey)
    dh = 0;
  else if (dh > 180)
    dh -= 360;
  else if (dh < -180)
    dh += 360;
  const double dl = y.l - x.l, dc = cp2 - cp1;
  const double dhh = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double l = (x.l + y.l) / 2, cp = (cp1 + cp2) / 2;
  double h = h1 + h2;
  // With a grey, the sum is already the other colour's hue and must not be halved. Otherwise 350
  // and 10 lie 340 apart and sum to 360, giving a mean of 0 and not 180.
  if (!grey) {
    if (std::abs(h1 - h2) <= 180)
      h /= 2;
    else
      h = h < 360 ? (h + 360) / 2 : (h - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(h - 30)) + 0.24 * std::cos(Radians(2 * h)) +
                   0.32 * std::cos(Radians(3 * h + 6)) - 0.20 * std::cos(Radians(4 * h - 63));
  const double cp7 = std::pow(cp, 7);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double rt = -std::sin(Radians(60 * std::exp(-std::pow((h - 275) / 25, 2)))) * rc;
  const double sl = 1 + 0.015 * (l - 50) * (l - 50) / std::sqrt(20 + (l - 50) * (l - 50));
  const double sc = 1 + 0.045 * cp, sh = 1 + 0.015 * cp * t;
  const double tl = dl / sl, tc = dc / sc, th = dhh / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double Difference(Srgb x, Srgb y) {
  return Difference(ToLab(x), ToLab(y));
}

double Contrast(Srgb x, Srgb y) {
  const double lx = Luminance(x), ly = Luminance(y);
  // The lighter colour goes on top, so the order of arguments does not matter: black and white
  // give 1.05 / 0.05 = 21, equal colours 1.
  return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

}  // namespace colour_test
