// Modes and pages: the unchained 256-colour modes, the double buffer and the CRTC start.
#include <algorithm>

#include "platform/modex/kit_internal.h"
#include "platform/pc/machine.h"

WORD VgaVisiblePage = 0;
WORD VgaHiddenPage = 0;
int VgaLogicalWidth = 320;

namespace modex_kit {

int page_height = 0;

pc::Vga& vga() {
  return pc::Machine::get().vga;
}

int page_rows(WORD page) {
  const int in_memory = (pc::Vga::plane_bytes - page) / (VgaLogicalWidth / 4);
  return page_height > 0 ? std::min(page_height, in_memory) : in_memory;
}

}  // namespace modex_kit

namespace {

struct Resolution {
  int width, height;
};
// The kit's mode numbers; 1 (320x240) is the one the programs use.
constexpr Resolution kModes[] = {{320, 200}, {320, 240}, {360, 200}, {360, 240}, {376, 282},
                                 {320, 400}, {320, 480}, {360, 400}, {360, 480}, {360, 360},
                                 {376, 308}, {376, 564}, {256, 200}, {256, 240}};
constexpr int kMaxCrtcWidth = 255 * 8;  // the CRTC offset register counts 8-pixel units

void show_from(WORD page, int x, int y) {
  const long address = page + static_cast<long>(y) * (VgaLogicalWidth / 4) + x / 4;
  modex_kit::vga().set_start(static_cast<uint16_t>(address), static_cast<uint8_t>(x & 3));
}

}  // namespace

int VgaSetMode(int mode, int logical_width) {
  if (mode < 0 || mode > 13) return -1;
  const Resolution r = kModes[mode];
  // As wide as asked, rounded up to the CRTC's 8-pixel unit, never narrower than the screen,
  // never so wide that the screen's rows no longer fit in a plane.
  const int widest = std::min(kMaxCrtcWidth, pc::Vga::plane_bytes * 4 / r.height / 8 * 8);
  const int width = std::min((std::clamp(logical_width, r.width, widest) + 7) / 8 * 8, widest);
  modex_kit::cursor_forget();
  pc::Vga& vga = modex_kit::vga();
  vga.set_mode(pc::VideoMode::modex, width);
  vga.logical_width = width;
  vga.width = r.width;
  vga.height = r.height;
  vga.touch();
  VgaLogicalWidth = width;
  VgaVisiblePage = VgaHiddenPage = 0;
  modex_kit::page_height = 0;
  return width;
}

void VgaTextMode() {
  modex_kit::cursor_forget();
  modex_kit::vga().set_mode(pc::VideoMode::text);
  modex_kit::page_height = 0;
}

int VgaSetDoubleBuffer(int page_height) {
  const int rows = pc::Vga::plane_bytes / (VgaLogicalWidth / 4);
  const int height = std::clamp(page_height, 0, rows / 2);
  const bool had_cursor = modex_kit::cursor_take_down();  // the visible page may move
  modex_kit::page_height = height;
  VgaVisiblePage = 0;
  VgaHiddenPage = static_cast<WORD>(height * (VgaLogicalWidth / 4));
  if (had_cursor) modex_kit::cursor_put_up();
  show_from(VgaVisiblePage, 0, 0);
  return height;
}

void VgaPageFlip(int x, int y) {
  // The cursor lives on the visible page: take it off the page going out of view, put it on
  // the one coming in before the retrace shows it.
  const bool had_cursor = modex_kit::cursor_take_down();
  std::swap(VgaVisiblePage, VgaHiddenPage);
  if (had_cursor) modex_kit::cursor_put_up();
  show_from(VgaVisiblePage, x, y);
  pc::Machine::get().wait_retrace();
}

void VgaSetStart(int x, int y) {
  show_from(VgaVisiblePage, x, y);
  pc::Machine::get().wait_retrace();
}
