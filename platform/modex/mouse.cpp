// The mouse: the driver's event handler keeps the kit's variables, and a software cursor of
// 8 x 14 pixels is drawn on the visible page with the picture under it kept aside.
//
// The driver calls the handler at the platform's safe points, which the kit's own calls into
// the driver and the retrace waits are; so no cursor change is ever half done when it runs.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/modex/kit_internal.h"
#include "platform/pc/dos.h"

volatile int VgaMouseX = 0;
volatile int VgaMouseY = 0;
volatile int VgaMouseButtons = 0;
const BYTE VgaArrowCursor[14] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F,
                                 0xFF, 0x1F, 0x1B, 0x31, 0x30, 0x60, 0x60};
BYTE VgaCursorColor = 15;

namespace {

constexpr int kRows = 14, kCols = 8;
// Driver services.
enum : uint16_t {
  reset = 0x00,
  get_state = 0x03,
  set_position = 0x04,
  x_range = 0x07,
  y_range = 0x08,
  set_handler = 0x0C,
  set_ratio = 0x0F
};
constexpr uint16_t kAllEvents = 0x7F;  // moves, and presses and releases of all three buttons

std::array<BYTE, kRows> arrow() {
  std::array<BYTE, kRows> rows{};
  std::copy_n(VgaArrowCursor, kRows, rows.begin());
  return rows;
}

struct Cursor {
  bool driver = false;  // VgaMouseInit found a driver and the handler is installed
  bool shown = false;
  std::array<BYTE, kRows> shape = arrow();
  // Where it is drawn and the pixels it covers; only those on the page are kept.
  int x = 0, y = 0;
  WORD page = 0;
  std::array<BYTE, kRows * kCols> under{};
  std::array<long, kRows * kCols> offset{};  // -1: off the page, nothing kept
};
Cursor cursor;

dos::Regs call(uint16_t service, uint16_t cx = 0, uint16_t dx = 0, void* es_dx = nullptr) {
  dos::Regs in, out;
  in.ax = service;
  in.cx = cx;
  in.dx = dx;
  in.es_dx = es_dx;
  dos::int86(0x33, in, out);
  return out;
}

// Pixel (x + col, y + row) of the cursor's page, or -1 off the page; the cursor stays inside
// its page's rows so that it never marks the hidden page below.
long cursor_offset(int col, int row) {
  const long y = long{cursor.y} + row;
  if (y >= modex_kit::page_rows(cursor.page)) return -1;
  return modex_kit::offset_of(long{cursor.x} + col, y, cursor.page, VgaLogicalWidth);
}

void draw() {
  pc::Vga& vga = modex_kit::vga();
  cursor.x = VgaMouseX;
  cursor.y = VgaMouseY;
  cursor.page = VgaVisiblePage;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const int i = row * kCols + col;
      const long off = cursor_offset(col, row);
      cursor.offset[i] = off;
      if (off < 0) continue;
      BYTE& pixel = vga.plane[(cursor.x + col) & 3][off];
      cursor.under[i] = pixel;
      if (cursor.shape[row] >> col & 1) pixel = VgaCursorColor;
    }
  }
  cursor.shown = true;
  vga.touch();
}

void erase() {
  pc::Vga& vga = modex_kit::vga();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const int i = row * kCols + col;
      if (cursor.offset[i] >= 0)
        vga.plane[(cursor.x + col) & 3][cursor.offset[i]] = cursor.under[i];
    }
  }
  cursor.shown = false;
  vga.touch();
}

void follow() {
  if (cursor.shown && (cursor.x != VgaMouseX || cursor.y != VgaMouseY)) {
    erase();
    draw();
  }
}

void on_event(const dos::Regs& regs) {
  VgaMouseX = static_cast<int16_t>(regs.cx);
  VgaMouseY = static_cast<int16_t>(regs.dx);
  VgaMouseButtons = regs.bx & 7;
  follow();
}

void reread() {
  const dos::Regs state = call(get_state);
  VgaMouseX = static_cast<int16_t>(state.cx);
  VgaMouseY = static_cast<int16_t>(state.dx);
  VgaMouseButtons = state.bx & 7;
}

}  // namespace

namespace modex_kit {

void cursor_forget() {
  cursor.shown = false;
}

bool cursor_take_down() {
  if (!cursor.shown) return false;
  erase();
  return true;
}

void cursor_put_up() {
  if (!cursor.shown && cursor.driver) draw();
}

}  // namespace modex_kit

int VgaMouseInit() {
  modex_kit::cursor_take_down();
  cursor.driver = false;
  const dos::Regs found = call(reset);
  if (found.ax != 0xFFFF) return 0;
  const dos::mouse_handler_t handler = on_event;
  call(set_handler, kAllEvents, 0, reinterpret_cast<void*>(handler));
  // Screen pixels, one past the last column and row, as the demos' panning expects.
  call(x_range, 0, 320);
  call(y_range, 0, 240);
  call(set_ratio, 4, 8);
  cursor.shape = arrow();
  cursor.driver = true;
  reread();
  return found.bx != 0 ? found.bx : 1;
}

void VgaMouseShow() {
  if (cursor.driver && !cursor.shown) draw();
}

void VgaMouseHide() {
  if (cursor.shown) erase();
}

void VgaMouseOff() {
  VgaMouseHide();
  if (!cursor.driver) return;
  cursor.driver = false;
  call(set_handler, 0, 0, nullptr);
}

void VgaMouseWindow(int x1, int y1, int x2, int y2) {
  if (!cursor.driver) return;
  call(x_range, static_cast<uint16_t>(x1), static_cast<uint16_t>(x2));
  call(y_range, static_cast<uint16_t>(y1), static_cast<uint16_t>(y2));
}

void VgaMouseCursor(const BYTE* rows14, int colour) {
  if (rows14 == nullptr) return;
  const bool was_shown = modex_kit::cursor_take_down();
  std::copy_n(rows14, kRows, cursor.shape.begin());
  VgaCursorColor = static_cast<BYTE>(colour);
  if (was_shown) draw();
}

void VgaMouseSetPos(int x, int y) {
  if (!cursor.driver) return;
  call(set_position, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  VgaMousePoll();
}

void VgaMousePoll() {
  if (!cursor.driver) return;
  reread();
  follow();
}
