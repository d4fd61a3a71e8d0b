// Planar bitmaps (PBM) on pages, and their conversion to and from linear bitmaps.
#include <cstring>

#include "platform/modex/kit_internal.h"

using modex_kit::offset_of;

namespace {

enum class Mask { opaque, skip_zero };

// A bitmap starts with two bytes, columns per plane and rows, followed by four blocks of columns *
// rows bytes, one per plane. With 2 columns and 3 rows a block is 6 bytes, so block 2 starts at
// byte 14.
void put(int x, int y, WORD page, const BYTE* pbm, Mask mask) {
  if (pbm == nullptr) return;
  const int cols = pbm[0], height = pbm[1], plane_size = cols * height;
  pc::Vga& vga = modex_kit::vga();
  for (int p = 0; p < 4; ++p) {
    const BYTE* src = pbm + 2 + p * plane_size;
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < cols; ++col) {
        const BYTE v = src[row * cols + col];
        if (v == 0 && mask == Mask::skip_zero) continue;
        const long px = long{x} + 4 * col + p, py = long{y} + row;
        const long off = offset_of(px, py, page, VgaLogicalWidth);
        // The plane follows from the screen position, not from p: at x = 5, block 0 starts on
        // pixel 5, in plane 1.
        if (off >= 0) vga.plane[px & 3][off] = v;
      }
    }
  }
  vga.touch();
}

}  // namespace

void VgaPutBitmap(int x, int y, WORD page, const BYTE* pbm) {
  put(x, y, page, pbm, Mask::opaque);
}

void VgaPutBitmapMasked(int x, int y, WORD page, const BYTE* pbm) {
  put(x, y, page, pbm, Mask::skip_zero);
}

// The buffer needs 2 + 4 * cols * rows bytes, counted after both sizes are cut to their low byte.
// Pixels off the page are stored as 0, so VgaPutBitmapMasked later skips them.
void VgaGetBitmap(int x, int y, int columns, int height, WORD page, BYTE* pbm) {
  if (pbm == nullptr) return;
  // The header holds bytes: what is written is exactly what the header then describes.
  const int cols = columns & 0xFF, rows = height & 0xFF, plane_size = cols * rows;
  pbm[0] = static_cast<BYTE>(cols);
  pbm[1] = static_cast<BYTE>(rows);
  const pc::Vga& vga = modex_kit::vga();
  for (int p = 0; p < 4; ++p) {
    BYTE* dst = pbm + 2 + p * plane_size;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        const long px = long{x} + 4 * col + p, py = long{y} + row;
        const long off = offset_of(px, py, page, VgaLogicalWidth);
        dst[row * cols + col] = off < 0 ? 0 : vga.plane[px & 3][off];
      }
    }
  }
}

int VgaPbmToLinear(const BYTE* pbm, BYTE* linear) {
  const int cols = pbm[0], height = pbm[1];
  // 64 columns would make 256 pixels, which the width byte cannot hold; 63 make 252.
  if (4 * cols > 255) return 1;
  const int plane_size = cols * height;
  linear[0] = static_cast<BYTE>(4 * cols);
  linear[1] = static_cast<BYTE>(height);
  // Rows are whole columns, so k can run on across them. With 1 column and 2 rows, k = 1 and p = 2
  // move byte 7 to byte 8.
  for (int p = 0; p < 4; ++p)
    for (int k = 0; k < plane_size; ++k) linear[2 + 4 * k + p] = pbm[2 + p * plane_size + k];
  return 0;
}

int VgaLinearToPbm(const BYTE* linear, BYTE* pbm) {
  const int width = linear[0], height = linear[1];
  if (width % 4 != 0) return 1;
  const int cols = width / 4, plane_size = cols * height;
  pbm[0] = static_cast<BYTE>(cols);
  pbm[1] = static_cast<BYTE>(height);
  for (int p = 0; p < 4; ++p)
    for (int k = 0; k < plane_size; ++k) pbm[2 + p * plane_size + k] = linear[2 + 4 * k + p];
  return 0;
}
