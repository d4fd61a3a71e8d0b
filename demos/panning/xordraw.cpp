// XOR lines and rectangles: each pixel is read and written back XOR the colour, so drawing a
// figure twice leaves the screen as it was.
#include <algorithm>

#include "demos/panning/vidpan.h"
#include "platform/modex/modex.h"

namespace {

void XorPixel(int x, int y, int colour) {
  VgaPutPixel(x, y, ActivePage, VgaGetPixel(x, y, ActivePage) ^ colour);
}

}  // namespace

void _XLINE(int x1, int y1, int x2, int y2, int colour) {
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y < std::max(y1, y2); ++y) XorPixel(x1, y, colour);
  } else {
    for (int x = std::min(x1, x2); x < std::max(x1, x2); ++x) XorPixel(x, y1, colour);
  }
}

void __XRECTANGLE(int x1, int y1, int x2, int y2, int colour) {
  _XLINE(x1, y1, x1, y2, colour);
  _XLINE(x1, y1, x2, y1, colour);
  _XLINE(x1, y2, x2, y2, colour);
  _XLINE(x2, y1, x2, y2, colour);
}
