#pragma once
// The mouse driver behind INT 33h: position in screen pixels of the current video mode, buttons,
// ranges, mickey ratio and counters, press and release counters, the show/hide counter, the
// graphics cursor (drawn by the driver over the 16-colour picture, never into video memory),
// the user event handler of service 0Ch, and the remaining services of the driver's table.
//
// Registers as the driver's: service 9 takes ES:DX pointing at 16 screen-mask words then 16
// cursor-mask words (bit 15 the leftmost pixel); service 0Ch takes the handler as ES:DX
// (reinterpret_cast<void*>(handler)) and the call mask in CX; services 16h/17h copy the state
// to and from an ES:DX buffer of the size that service 15h gives in BX. The handler gets
// AX condition bits (1 moved, 2/4 left down/up, 8/16 right, 32/64 middle), BX buttons, CX x,
// DX y, SI the raw vertical and DI the raw horizontal mickey count, as the driver gave them.
// Hosts give absolute positions, so the ratio changes only the mickey counts.
#include <array>
#include <cstdint>

#include "platform/pc/dos.h"

namespace pc {

struct Frame;

class MouseDriver {
 public:
  MouseDriver() { reset(); }
  bool installed = true;  // a driver is loaded (service 0 answers -1)

  // INT 33h with AX = service.
  void int33(const dos::Regs& in, dos::Regs& out);

  // Hardware side, called by the machine at safe points.
  void move_to(int x, int y);  // absolute, clamped to the ranges
  void set_button(uint8_t button, bool down);
  void mode_changed(int width, int height);  // default ranges of the new mode

  int x() const { return s_.x; }
  int y() const { return s_.y; }
  uint8_t buttons() const { return s_.buttons; }
  bool cursor_shown() const { return s_.show_count >= 0; }
  // Draws the driver's graphics cursor onto a composed 16-colour frame.
  void overlay_cursor(Frame& frame) const;
  // Changes whenever the drawn cursor may look different (shown, moved, new shape).
  uint64_t cursor_generation() const { return cursor_generation_; }

 private:
  // Everything services 16h/17h save and restore: plain values only.
  struct State {
    int16_t x = 0, y = 0;
    int16_t min_x = 0, max_x = 639, min_y = 0, max_y = 199;
    uint8_t buttons = 0;
    int16_t show_count = -1;             // the cursor shows at 0
    int16_t ratio_x = 8, ratio_y = 16;   // mickeys per 8 pixels
    int16_t mickey_x = 0, mickey_y = 0;  // since service 0Bh last read them
    int16_t raw_mickey_x = 0, raw_mickey_y = 0;
    int32_t eighths_x = 0, eighths_y = 0;  // mickeys x 8 not yet counted
    std::array<uint16_t, 3> press_count{}, release_count{};
    std::array<int16_t, 3> press_x{}, press_y{}, release_x{}, release_y{};
    dos::mouse_handler_t handler = nullptr;
    uint16_t handler_mask = 0;
    std::array<uint16_t, 16> screen_mask{}, cursor_mask{};
    int16_t hot_x = 0, hot_y = 0;
    uint16_t text_type = 0, text_screen_mask = 0, text_cursor_mask = 0;
    bool condoff = false;  // service 10h's region is armed
    int16_t condoff_x1 = 0, condoff_y1 = 0, condoff_x2 = 0, condoff_y2 = 0;
    uint16_t double_speed = 64, sens_x = 50, sens_y = 50, rate_code = 4, page = 0, language = 0;
  };

  void reset();
  void clamp_position();
  void check_condoff();
  void call_handler(uint16_t condition);
  void count_mickeys(int dx, int dy);

  State s_;
  int mode_width_ = 640, mode_height_ = 200;
  uint64_t cursor_generation_ = 0;
};

}  // namespace pc
