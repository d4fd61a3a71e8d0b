// Drawing on a page: pixels, lines, filled rectangles, page-to-page copies and flood fills.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/modex/kit_internal.h"

using modex_kit::offset_of;

void VgaPutPixel(int x, int y, WORD page, int colour) {
  const long off = offset_of(x, y, page, VgaLogicalWidth);
  if (off < 0) return;
  pc::Vga& vga = modex_kit::vga();
  vga.plane[x & 3][off] = static_cast<uint8_t>(colour);
  vga.touch();
}

int VgaGetPixel(int x, int y, WORD page) {
  const long off = offset_of(x, y, page, VgaLogicalWidth);
  return off < 0 ? 0 : modex_kit::vga().plane[x & 3][off];
}

void VgaLine(int x1, int y1, int x2, int y2, int colour, WORD page) {
  // Bresenham along the major axis: step i lands on minor offset round(i * dminor / n). The
  // steps are limited to those whose major coordinate can be on the page, so a line from far
  // off costs no more than one across the page.
  const bool x_major = std::labs(long{x2} - x1) >= std::labs(long{y2} - y1);
  const long a1 = x_major ? x1 : y1, a2 = x_major ? x2 : y2;
  const long b1 = x_major ? y1 : x1, b2 = x_major ? y2 : x2;
  const long n = std::labs(a2 - a1), d = std::labs(b2 - b1);
  const long sa = a2 >= a1 ? 1 : -1, sb = b2 >= b1 ? 1 : -1;
  const long a_limit = x_major ? VgaLogicalWidth : pc::Vga::plane_bytes / (VgaLogicalWidth / 4);

  // Steps i with 0 <= a1 + sa * i < a_limit.
  long i0 = sa > 0 ? -a1 : a1 - (a_limit - 1);
  long i1 = sa > 0 ? a_limit - 1 - a1 : a1;
  i0 = std::max(i0, 0L);
  i1 = std::min(i1, n);
  if (i0 > i1) return;

  pc::Vga& vga = modex_kit::vga();
  const uint8_t c = static_cast<uint8_t>(colour);
  if (n == 0) {
    VgaPutPixel(x1, y1, page, colour);
    return;
  }
  // q, r: quotient and remainder of (2 i d + n) / 2n, kept exactly as i steps.
  const __int128 start = static_cast<__int128>(2) * i0 * d + n;
  long q = static_cast<long>(start / (2 * n)), r = static_cast<long>(start % (2 * n));
  bool drew = false;
  for (long i = i0; i <= i1; ++i) {
    const long a = a1 + sa * i, b = b1 + sb * q;
    const long x = x_major ? a : b, y = x_major ? b : a;
    const long off = offset_of(x, y, page, VgaLogicalWidth);
    if (off >= 0) {
      vga.plane[x & 3][off] = c;
      drew = true;
    }
    r += 2 * d;
    if (r >= 2 * n) {
      r -= 2 * n;
      ++q;
    }
  }
  if (drew) vga.touch();
}

void VgaFillRect(int x1, int y1, int x2, int y2, WORD page, int colour) {
  const int width = VgaLogicalWidth;
  const int left = std::max(x1, 0), right = std::min(x2, width);  // right, bottom exclusive
  const int top = std::max(y1, 0);
  if (left >= right || top >= y2) return;
  pc::Vga& vga = modex_kit::vga();
  const uint8_t c = static_cast<uint8_t>(colour);
  for (int y = top; y < y2; ++y) {
    if (offset_of(left, y, page, width) < 0) break;  // rows only get further from here on
    for (int p = 0; p < 4; ++p) {
      const int first = left + ((p - left) & 3);             // the row's first pixel of plane p
      const int last = (right - 1) - ((right - 1 - p) & 3);  // and its last
      const long from = offset_of(first, y, page, width);
      if (first > last || from < 0) continue;
      const long to = std::min(from + (last - first) / 4, long{pc::Vga::plane_bytes} - 1);
      std::memset(&vga.plane[p][from], c, static_cast<size_t>(to - from + 1));
    }
  }
  vga.touch();
}

void VgaCopyRect(int sx1, int sy1, int sx2, int sy2, int x, int y, WORD src_page, WORD dst_page,
                 int src_width, int dst_width) {
  if (sx2 <= sx1 || sy2 <= sy1 || src_width < 4 || dst_width < 4) return;
  const long src_row = src_width / 4, dst_row = dst_width / 4;
  // Whole columns: every column that holds a pixel of sx1..sx2-1.
  long col = sx1 >= 0 ? sx1 / 4 : -((3L - sx1) / 4);
  long cols = (sx2 - 1L >= 0 ? (sx2 - 1L) / 4 : -((4L - sx2) / 4)) - col + 1;
  long dcol = x >= 0 ? x / 4 : -((3L - x) / 4);
  long rows = long{sy2} - sy1, sy = sy1, dy = y;
  // Keep to columns and rows that lie on both pages.
  const long skip_left = std::max({0L, -col, -dcol});
  col += skip_left, dcol += skip_left, cols -= skip_left;
  cols = std::min({cols, src_row - col, dst_row - dcol});
  const long skip_top = std::max({0L, -sy, -dy});
  sy += skip_top, dy += skip_top;
  rows = std::min(rows - skip_top, long{pc::Vga::plane_bytes});  // no row further is in memory
  if (cols <= 0 || rows <= 0) return;

  // Rows in the order that reads each source row before it is overwritten.
  const long src0 = src_page + sy * src_row + col, dst0 = dst_page + dy * dst_row + dcol;
  const bool backwards = dst0 > src0;
  pc::Vga& vga = modex_kit::vga();
  for (long k = 0; k < rows; ++k) {
    const long row = backwards ? rows - 1 - k : k;
    const long from = src0 + row * src_row, to = dst0 + row * dst_row;
    if (from + cols > pc::Vga::plane_bytes || to + cols > pc::Vga::plane_bytes) continue;
    for (int p = 0; p < 4; ++p)
      std::memmove(&vga.plane[p][to], &vga.plane[p][from], static_cast<size_t>(cols));
  }
  vga.touch();
}

void VgaFloodFill(int x, int y, WORD page, int colour) {
  const int width = VgaLogicalWidth, rows = modex_kit::page_rows(page);
  if (x < 0 || x >= width || y < 0 || y >= rows) return;
  pc::Vga& vga = modex_kit::vga();
  auto at = [&](int px, int py) -> uint8_t& {
    return vga.plane[px & 3][page + py * (width / 4) + px / 4];
  };
  const uint8_t target = at(x, y), fill = static_cast<uint8_t>(colour);
  if (target == fill) return;

  // Span fill with an explicit stack of seeds: memory, not the call stack, holds the work.
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    if (at(s.x, s.y) != target) continue;
    int left = s.x, right = s.x;
    while (left > 0 && at(left - 1, s.y) == target) --left;
    while (right < width - 1 && at(right + 1, s.y) == target) ++right;
    for (int px = left; px <= right; ++px) at(px, s.y) = fill;
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= rows) continue;
      bool in_run = false;  // one seed per run of target pixels next to the span
      for (int px = left; px <= right; ++px) {
        const bool match = at(px, ny) == target;
        if (match && !in_run) stack.push_back({px, ny});
        in_run = match;
      }
    }
  }
  vga.touch();
}
