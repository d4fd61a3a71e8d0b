#pragma once
// The mouse driver behind INT 33h: position in screen pixels of the current video mode, buttons,
// ranges, mickey ratio and counters, press and release counters, the show/hide counter, the
// graphics cursor (drawn by the driver over the 16-colour picture, never into video memory),
// the user event handler of service 0Ch, and the remaining services of the driver's table.
#include <array>
#include <cstdint>

#include "platform/pc/dos.h"

namespace pc {

struct Frame;

class MouseDriver {
 public:
  bool installed = true;  // a driver is loaded (service 0 answers -1)

  // INT 33h with AX = service.
  void int33(const dos::Regs& in, dos::Regs& out);

  // Hardware side, called by the machine at safe points.
  void move_to(int x, int y);            // absolute, clamped to the ranges
  void set_button(uint8_t button, bool down);
  void mode_changed(int width, int height);  // default ranges of the new mode

  int x() const { return x_; }
  int y() const { return y_; }
  uint8_t buttons() const { return buttons_; }
  bool cursor_shown() const { return show_count_ >= 0; }
  // Draws the driver's graphics cursor onto a composed 16-colour frame.
  void overlay_cursor(Frame& frame) const;

 private:
  void call_handler(uint16_t condition);
  int x_ = 0, y_ = 0;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  uint8_t buttons_ = 0;
  int show_count_ = -1;  // the cursor shows at 0
  int ratio_x_ = 8, ratio_y_ = 16;  // mickeys per 8 pixels
  int mickey_x_ = 0, mickey_y_ = 0;  // since service 11 last read them
  int raw_mickey_x_ = 0, raw_mickey_y_ = 0;
  std::array<uint16_t, 3> press_count_{}, release_count_{};
  std::array<int16_t, 3> press_x_{}, press_y_{}, release_x_{}, release_y_{};
  dos::mouse_handler_t handler_ = nullptr;
  uint16_t handler_mask_ = 0;
  std::array<uint16_t, 16> screen_mask_{}, cursor_mask_{};
  int hot_x_ = 0, hot_y_ = 0;
  uint16_t double_speed_ = 64, sens_x_ = 50, sens_y_ = 50, page_ = 0, language_ = 0;
};

}  // namespace pc
