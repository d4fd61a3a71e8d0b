// Text in the library's 8x8 font, its measures and centring, in 16-bit signed arithmetic as the
// callers' layouts were worked out in it.
#include <algorithm>
#include <cstring>

#include "design/mouse/mousefun.h"
#include "design/video/vidbgi.h"
#include "platform/bgi/graphics.h"

namespace {

using i16 = int16_t;
constexpr i16 kCharWidth = 8;

i16 TextHeight() {
  return static_cast<i16>(textheight("M"));
}

// The text at (x, y) on a box (x, y)-(x + width, y + text height) of the background colour.
i16 PrintBoxed(int x, int y, int fg, int bg, int width, const char* text) {
  __RECTFILL(x, y, x + width, y + TextHeight(), bg);
  setcolor(fg);
  outtextxy(x, y, text);
  return static_cast<i16>(x + textwidth(text));
}

}  // namespace

int16_t __PRINTMSG(int x, int y, int fg, int bg, int width, const char* text) {
  if (!text) return static_cast<i16>(x);
  return PrintBoxed(x, y, fg, bg, width, text);
}

int16_t __PRINTMSGMA(int x, int y, int fg, int bg, int width, const char* text) {
  if (!text) return static_cast<i16>(x);
  // Widened to the left and upwards: the box may lie under the arrow's body, below its tip.
  if (static_cast<i16>(x - 8) <= horz_pos && horz_pos <= static_cast<i16>(x + width) &&
      static_cast<i16>(y - 13) <= vert_pos && vert_pos <= static_cast<i16>(y + TextHeight()))
    mouse_hide();
  const i16 after = PrintBoxed(x, y, fg, bg, width, text);
  mouse_show();
  return after;
}

int16_t V_LIMITPIXELPRINT(int x, int y, int fg, int bg, int width, const char* text) {
  if (!text || width <= 0) return static_cast<i16>(x);
  __RECTFILL(x, y, x + width, y + TextHeight(), bg);
  setcolor(fg);
  // The first width / 8 characters, copied piece by piece: the caller's text may be read-only.
  const size_t fits = static_cast<size_t>(width / kCharWidth);
  const size_t n = strnlen(text, fits);
  char piece[128];
  size_t done = 0;
  while (done < n) {
    const size_t len = std::min(n - done, sizeof piece - 1);
    std::memcpy(piece, text + done, len);
    piece[len] = '\0';
    outtextxy(x + static_cast<int>(done) * kCharWidth, y, piece);
    done += len;
  }
  return static_cast<i16>(x + static_cast<int>(n) * kCharWidth);
}

int16_t V_STRPIXELLEN(const char* text) {
  return static_cast<i16>(text ? kCharWidth * std::strlen(text) : 0);
}

int16_t V_STRPIXELLENUPTO(const char* /*text*/, int n, int limit) {
  const i16 all = static_cast<i16>(kCharWidth * n);
  return static_cast<i16>(std::min(all, static_cast<i16>(limit)) - 1);
}

char* V_STRTOFITPIXELS(char* begin, char* p, int limit, int& index) {
  i16 count = 0;
  while (*p) {
    count = static_cast<i16>(count + kCharWidth);
    if (p == begin || count > static_cast<i16>(limit)) break;
    --p;
  }
  if (count > static_cast<i16>(limit)) ++p;
  index = static_cast<int>(p - begin);
  return p;
}

int16_t V_CENTERMSGY(int y1, int y2) {
  return static_cast<i16>(y1 + static_cast<i16>(y2 - y1 - TextHeight()) / 2 + 1);
}

int16_t V_CENTERMSGX(int x1, int x2, const char* text) {
  return static_cast<i16>(x1 + static_cast<i16>(x2 - x1 - V_STRPIXELLEN(text)) / 2);
}

int16_t V_BMPSIZE(int width, int height) {
  return static_cast<i16>(imagesize(0, 0, width, height));
}
