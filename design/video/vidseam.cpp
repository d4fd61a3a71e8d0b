// The widgets' drawing and mouse seam on the 16-colour library and the mouse driver: one page,
// the driver's own cursor, and the mouse state as the last status read left it.
#include "design/mouse/mousefun.h"
#include "design/video/vidbgi.h"
#include "platform/bgi/graphics.h"

void vi_Line(int x1, int y1, int x2, int y2, int colour) {
  _LINE(x1, y1, x2, y2, colour);
}

void vi_Fill(int x1, int y1, int x2, int y2, int colour) {
  __RECTFILL(x1, y1, x2, y2, colour);
}

void vi_Frame(int x1, int y1, int x2, int y2, int colour) {
  __RECTANGLE(x1, y1, x2, y2, colour);
}

void vi_MouseHide() {
  mouse_hide();
}
void vi_MouseShow() {
  mouse_show();
}
void vi_MouseRead() {
  mouse_status();
}
int vi_MouseX() {
  return horz_pos;
}
int vi_MouseY() {
  return vert_pos;
}
int vi_MouseButtons() {
  return m2;
}

void vi_GetBlock(int x1, int y1, int x2, int y2, BYTE* buf) {
  getimage(x1, y1, x2, y2, buf);
}

void vi_PutBlock(int x1, int y1, const BYTE* buf) {
  putimage(x1, y1, buf, COPY_PUT);
}

// Buttons on this screen have no face bitmaps: they show their captions.
void vi_PutFace(int /*x*/, int /*y*/, const BYTE* /*pbm*/, int /*masked*/) {}

int vi_FontHeight() {
  return textheight("M");
}
