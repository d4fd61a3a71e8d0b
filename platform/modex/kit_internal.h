#pragma once
// What the kit's files share: the machine's VGA, pixel addressing with the kit's one clipping
// rule, and the hooks by which mode and page changes keep the software cursor right.
#include "platform/modex/modex.h"
#include "platform/pc/vga.h"

namespace modex_kit {

pc::Vga& vga();

// The plane-byte offset of pixel (x, y) of the page at `page` in a picture `width` pixels
// wide, or -1 when the pixel lies off it: x outside 0..width-1, y negative, or past the end of
// the 64 KiB planes. Every drawing call goes through this, so none writes outside video memory.
inline long offset_of(long x, long y, WORD page, int width) {
  if (width < 4 || x < 0 || x >= width || y < 0) return -1;
  const long off = page + y * (width / 4) + x / 4;
  return off < pc::Vga::plane_bytes ? off : -1;
}

// The rows of a page: the double-buffer page height when there is one, else as many rows as
// video memory holds from the page on. Flood fills and the cursor stay inside it.
int page_rows(WORD page);
extern int page_height;  // 0 while no double buffer is set up

// Mouse module hooks for the modes module.
void cursor_forget();     // video memory was cleared: the saved background is void
bool cursor_take_down();  // hides a shown cursor; true when it was shown
void cursor_put_up();     // shows it again (on the new visible page)

}  // namespace modex_kit
