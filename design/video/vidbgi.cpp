// The system colours, the end of graphics, and the library's lines, bars and frames.
#include "design/video/vidbgi.h"

#include "platform/bgi/graphics.h"

// v_ResetColors sets only the first six entries, the roles named in vidbgi.h; the other six start
// at zero.
WORD DefColors[12];

void v_ResetColors() {
  static constexpr WORD kDefaults[6] = {LIGHTGRAY, LIGHTBLUE, WHITE, DARKGRAY, LIGHTRED, RED};
  for (int i = 0; i < 6; ++i) DefColors[i] = kDefaults[i];
}

void vormel_DeInit() {
  closegraph();
}

void _LINE(int x1, int y1, int x2, int y2, int colour) {
  setcolor(colour);
  line(x1, y1, x2, y2);
}

void _XLINE(int x1, int y1, int x2, int y2, int colour) {
  // The write mode outlasts the call, so copy is put back below; otherwise the next _LINE or
  // __RECTANGLE would be XORed as well.
  setwritemode(XOR_PUT);
  setcolor(colour);
  line(x1, y1, x2, y2);
  setwritemode(COPY_PUT);
}

void __RECTFILL(int x1, int y1, int x2, int y2, int colour) {
  // Eight rows of eight set bits, so the bar covers every pixel with the colour.
  static const char kSolid[8] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};
  setfillpattern(kSolid, colour);
  bar(x1, y1, x2, y2);
}

void __RECTANGLE(int x1, int y1, int x2, int y2, int colour) {
  setcolor(colour);
  rectangle(x1, y1, x2, y2);
}

void __XRECTANGLE(int x1, int y1, int x2, int y2, int colour) {
  setwritemode(XOR_PUT);
  setcolor(colour);
  rectangle(x1, y1, x2, y2);
  setwritemode(COPY_PUT);
}
