// Text drawing, measuring and centring in the kit's current font. Everything is computed in
// 16-bit signed arithmetic, as the callers' layouts were worked out in it.
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"

namespace {

using i16 = int16_t;

i16 CharWidth(char c) {
  return static_cast<i16>(VgaCharWidth(static_cast<unsigned char>(c)));
}

// A fixed-width font measures one pixel less: the blank column after the last glyph.
i16 FixedFontCorrection() {
  return VgaFontWidth != 0 ? 1 : 0;
}

// The right and bottom edges passed to the kit are exclusive. A width of 0 or less, such as the -1
// an empty text measures in a fixed font, fills nothing.
void FillBackground(i16 x, i16 y, i16 width, int bg) {
  if (width > 0) VgaFillRect(x, y, x + width, y + VgaFontHeight, ActivePage, bg);
}

}  // namespace

// The width sizes only the background and never clips the text. Returns the x where the next
// character would go.
int16_t __PRINTMSG(int x, int y, int fg, int bg, int width, const char* text) {
  i16 cx = static_cast<i16>(x);
  if (!text) return cx;
  FillBackground(cx, static_cast<i16>(y), static_cast<i16>(width), bg);
  for (const char* p = text; *p; ++p)
    cx = static_cast<i16>(cx + VgaPutChar(static_cast<unsigned char>(*p), cx, y, ActivePage, fg));
  return cx;
}

// All four limits are inclusive: for a text at x = 100, a cursor at px = 92 touches it and one at
// 91 does not.
BBOOL v_NearText(int px, int py, int x, int y, int width) {
  i16 cx = static_cast<i16>(px), cy = static_cast<i16>(py);
  return cx >= static_cast<i16>(x - 8) && cx <= static_cast<i16>(x + width) &&
         cy >= static_cast<i16>(y - 13) && cy <= static_cast<i16>(y + VgaFontHeight);
}

BBOOL v_MouseNearText(int x, int y, int width) {
  return v_NearText(VgaMouseX, VgaMouseY, x, y, width);
}

int16_t V_LIMITPIXELPRINT(int x, int y, int fg, int bg, int width, const char* text) {
  i16 cx = static_cast<i16>(x);
  if (!text) return cx;
  FillBackground(cx, static_cast<i16>(y), static_cast<i16>(width + 1), bg);
  WORD end = static_cast<WORD>(x + width);
  for (const char* p = text; *p; ++p) {
    // A character is drawn whole or not at all, and the first that would pass the end stops the
    // text.
    if (static_cast<WORD>(cx + CharWidth(*p)) > end) break;
    cx = static_cast<i16>(cx + VgaPutChar(static_cast<unsigned char>(*p), cx, y, ActivePage, fg));
  }
  return cx;
}

int16_t V_STRPIXELLEN(const char* text) {
  i16 sum = 0;
  for (const char* p = text; p && *p; ++p) sum = static_cast<i16>(sum + CharWidth(*p));
  return static_cast<i16>(sum - FixedFontCorrection());
}

// Stops only at n or the limit, not at a terminator, so n must not exceed the text's length. With
// 8-pixel characters, limit 20 takes two and returns 15.
int16_t V_STRPIXELLENUPTO(const char* text, int n, int limit) {
  i16 sum = 0;
  for (int i = 0; i < n; ++i) {
    i16 next = static_cast<i16>(sum + CharWidth(text[i]));
    if (next > static_cast<i16>(limit)) break;
    sum = next;
  }
  return static_cast<i16>(sum - FixedFontCorrection());
}

// Walks back from p, which must not lie before begin, to find the earliest start whose text
// through p fits. For "ABCDE" with p on E, 8-pixel characters and limit 20, C overflows, so it
// returns D with index 3.
char* V_STRTOFITPIXELS(char* begin, char* p, int limit, int& index) {
  i16 sum = 0;
  bool over = false;
  while (*p) {
    sum = static_cast<i16>(sum + CharWidth(*p));
    over = sum > static_cast<i16>(limit);
    if (p == begin || over) break;
    --p;
  }
  char* q = over ? p + 1 : p;
  index = static_cast<int>(q - begin);
  return q;
}

int16_t V_CENTERMSGY(int y1, int y2) {
  i16 room = static_cast<i16>(y2 - y1 - VgaFontHeight);
  return static_cast<i16>(y1 + room / 2 + 1);
}

// A text wider than the range makes room negative and starts left of x1.
int16_t V_CENTERMSGX(int x1, int x2, const char* text) {
  i16 room = static_cast<i16>(x2 - x1 - V_STRPIXELLEN(text) + 1);
  return static_cast<i16>(x1 + room / 2);
}

int16_t V_ROUNDUP4(int w) {
  i16 v = static_cast<i16>(w);
  i16 rest = static_cast<i16>(v % 4);
  return rest == 0 ? v : static_cast<i16>(v + 4 - rest);
}

// The 2 extra bytes hold the block's column and row counts: 5 x 3 needs 8 * 3 + 2 = 26.
int16_t V_BMPSIZE(int width, int height) {
  return static_cast<i16>(V_ROUNDUP4(width) * static_cast<i16>(height) + 2);
}
