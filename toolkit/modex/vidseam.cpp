// The widgets' drawing and mouse seam on the Mode X kit, for every back end on it: all drawing
// goes to ActivePage, and the mouse state is what the kit's event handler last set. How the
// cursor is hidden and shown is each back end's own (vi_MouseHide, vi_MouseShow).
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"

void vi_Line(int x1, int y1, int x2, int y2, int colour) {
  VgaLine(x1, y1, x2, y2, colour, ActivePage);
}

void vi_Fill(int x1, int y1, int x2, int y2, int colour) {
  VgaFillRect(x1, y1, x2 + 1, y2 + 1, ActivePage, colour);
}

void vi_Frame(int x1, int y1, int x2, int y2, int colour) {
  __RECTANGLE(x1, y1, x2, y2, colour, ActivePage);
}

void vi_MouseRead() {}
int vi_MouseX() {
  return VgaMouseX;
}
int vi_MouseY() {
  return VgaMouseY;
}
int vi_MouseButtons() {
  return VgaMouseButtons;
}

void vi_GetBlock(int x1, int y1, int x2, int y2, BYTE* buf) {
  VgaGetBitmap(x1, y1, V_ROUNDUP4(x2 - x1 + 1) / 4, y2 - y1 + 1, ActivePage, buf);
}

void vi_PutBlock(int x1, int y1, const BYTE* buf) {
  VgaPutBitmap(x1, y1, ActivePage, buf);
}

void vi_PutFace(int x, int y, const BYTE* pbm, int masked) {
  if (masked)
    VgaPutBitmapMasked(x, y, ActivePage, pbm);
  else
    VgaPutBitmap(x, y, ActivePage, pbm);
}

int vi_FontHeight() {
  return VgaFontHeight;
}
