// The demos' own mouse cursor: an arrow of 8 x 12 pixels drawn into the picture at the mouse,
// with the pixels under it kept aside, since the kit's cursor is never shown here.
#include <algorithm>
#include <array>

#include "demos/panning/vidpan.h"
#include "demos/panning/vidpan_internal.h"
#include "platform/modex/modex.h"

namespace {

using vidpan::kCursorHeight;
using vidpan::kCursorWidth;

constexpr int kColumns = kCursorWidth / 4;
constexpr int kPbmBytes = 2 + kCursorWidth * kCursorHeight;

// The arrow, one row a line: '.' transparent, 'e' edge, 'b' body, 'm' the mark below it.
constexpr const char* kArrow[kCursorHeight] = {
    "e.......", "ee......", "ebe.....", "ebbe....", "ebmbe...", "ebmbbe..",
    "ebmbe...", "ebbe....", "ebemm...", "ee.mmm..", "e..mm...", "...m....",
};

constexpr BYTE ColourOf(char c) {
  switch (c) {
    case 'e':
      return vidpan::kCursorEdge;
    case 'b':
      return vidpan::kCursorBody;
    case 'm':
      return vidpan::kCursorMark;
    default:
      return 0;
  }
}

// As a planar bitmap: plane k holds the pixels whose x mod 4 is k.
constexpr std::array<BYTE, kPbmBytes> MakeImage() {
  std::array<BYTE, kPbmBytes> pbm{};
  pbm[0] = kColumns;
  pbm[1] = kCursorHeight;
  for (int y = 0; y < kCursorHeight; ++y)
    for (int x = 0; x < kCursorWidth; ++x)
      pbm[2 + (x % 4) * kColumns * kCursorHeight + y * kColumns + x / 4] = ColourOf(kArrow[y][x]);
  return pbm;
}
constexpr std::array<BYTE, kPbmBytes> kImage = MakeImage();

struct Cursor {
  int x = 0, y = 0;  // where it was last drawn
  bool hidden = true;
  std::array<BYTE, kPbmBytes> under{};
};
Cursor cursor;

}  // namespace

void vidpan::ResetCursor() {
  cursor = Cursor{};
}

void v_HideCursor() {
  if (cursor.hidden) return;
  cursor.hidden = true;
  VgaPutBitmap(cursor.x, cursor.y, ActivePage, cursor.under.data());
}

void v_ShowCursor() {
  const int mx = VgaMouseX, my = VgaMouseY;
  if (!cursor.hidden && mx == cursor.x && my == cursor.y) return;
  if (!cursor.hidden) VgaPutBitmap(cursor.x, cursor.y, ActivePage, cursor.under.data());
  cursor.hidden = false;
  cursor.x = mx;
  cursor.y = my;
  VgaGetBitmap(mx, my, kColumns, kCursorHeight, ActivePage, cursor.under.data());
  VgaPutBitmapMasked(mx, my, ActivePage, kImage.data());
}

// The toolkit's widgets hide and show the cursor through the video interface.
void vi_MouseHide() {
  v_HideCursor();
}

void vi_MouseShow() {
  v_ShowCursor();
}

// The cursor is drawn on idle passes, so after a move it stays where it was until the next
// one: a text that would touch it there hides it too, or the cursor's saved background would
// later put the old picture back over the new text. The characters may run past `width`.
int16_t __PRINTMSGMA(int x, int y, int fg, int bg, int width, const char* text) {
  const int reach = std::max(width, text ? static_cast<int>(V_STRPIXELLEN(text)) + 1 : 0);
  if (v_MouseNearText(x, y, width) ||
      (!cursor.hidden && v_NearText(cursor.x, cursor.y, x, y, reach)))
    v_HideCursor();
  return __PRINTMSG(x, y, fg, bg, width, text);
}
