#include "platform/modex/scale.h"

#include <algorithm>

BYTE* VgaScaleDest = nullptr;
int VgaScalePitch = 0;

namespace {

// The clip rectangle stays as the kit sets it; no caller moves it.
constexpr int kClipX1 = 0, kClipY1 = 0, kClipX2 = 320, kClipY2 = 200;  // x2, y2 exclusive

}  // namespace

void VgaScaleBitmap(int x, int y, int dw, int dh, int sw, int sh, const BYTE* src) {
  if (dw < 2 || dh < 2 || sw < 1 || sh < 1 || src == nullptr || VgaScaleDest == nullptr) return;
  const int i_from = std::max(0, kClipX1 - x), i_to = std::min(dw, kClipX2 - x);
  const int j_from = std::max(0, kClipY1 - y), j_to = std::min(dh, kClipY2 - y);
  if (i_from >= i_to || j_from >= j_to) return;
  for (int j = j_from; j < j_to; ++j) {
    const BYTE* row = src + static_cast<long>(j) * sh / dh * sw;
    BYTE* out = VgaScaleDest + static_cast<long>(y + j) * VgaScalePitch + x;
    for (int i = i_from; i < i_to; ++i) out[i] = row[static_cast<long>(i) * sw / dw];
  }
}
