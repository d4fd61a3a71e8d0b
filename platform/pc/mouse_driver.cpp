/*
 * Emulates the DOS mouse driver: int33 answers the program's service calls, while move_to and
 * set_button take in pointer and button changes. Both sides work on one State, s_, which also
 * holds the program's handler, bounds and cursor masks. An input change updates that state first
 * and calls the handler last, so a handler that reads the driver gets the new position and
 * buttons. Changes that can alter the visible cursor raise cursor_generation_, and overlay_cursor
 * paints the cursor onto a composed frame.
 */
#include "platform/pc/mouse_driver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/pc/host.h"

namespace pc {

namespace {

// The driver's own arrow, hot spot at its tip.
constexpr std::array<uint16_t, 16> kArrowScreen = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF,
                                                   0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF,
                                                   0x30FF, 0xF87F, 0xF87F, 0xFC7F};
constexpr std::array<uint16_t, 16> kArrowCursor = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                                   0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                                                   0x0600, 0x0300, 0x0300, 0x0000};

// Coordinates travel in unsigned registers as two's complement: 0xFFF6 becomes -10.
int16_t s16(uint16_t v) {
  return static_cast<int16_t>(v);
}

// Turns a button's bit into its index in the press and release arrays. Anything but a single known
// bit, such as 3 for two buttons at once, gives -1, and set_button ignores it.
int button_slot(uint8_t button) {
  switch (button) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// The held buttons must survive the wipe: with them cleared, set_button would take the later
// release for no change and neither count nor report it.
void MouseDriver::reset() {
  const uint8_t held = s_.buttons;  // the buttons are hardware: a held one stays held
  const uint16_t language = s_.language;
  s_ = State{};
  s_.buttons = held;
  s_.language = language;
  s_.max_x = static_cast<int16_t>(mode_width_ - 1);
  s_.max_y = static_cast<int16_t>(mode_height_ - 1);
  s_.x = static_cast<int16_t>(mode_width_ / 2);
  s_.y = static_cast<int16_t>(mode_height_ / 2);
  s_.screen_mask = kArrowScreen;
  s_.cursor_mask = kArrowCursor;
  ++cursor_generation_;
}

// Limits set by services 7 and 8 are replaced by the full screen, and the old position is kept as
// far as it fits. The new limits must be stored before the clamp.
void MouseDriver::mode_changed(int width, int height) {
  mode_width_ = width;
  mode_height_ = height;
  s_.min_x = s_.min_y = 0;
  s_.max_x = static_cast<int16_t>(width - 1);
  s_.max_y = static_cast<int16_t>(height - 1);
  clamp_position();
  ++cursor_generation_;
}

// Unlike move_to, this counts no mickeys and calls no handler. std::clamp needs each minimum to be
// no greater than its maximum.
void MouseDriver::clamp_position() {
  s_.x = std::clamp(s_.x, s_.min_x, s_.max_x);
  s_.y = std::clamp(s_.y, s_.min_y, s_.max_y);
}

// Works once per request: the region, borders included, is disarmed on the first hit, so staying
// inside does not lower show_count again.
void MouseDriver::check_condoff() {
  if (!s_.condoff) return;
  if (s_.x < s_.condoff_x1 || s_.x > s_.condoff_x2 || s_.y < s_.condoff_y1 || s_.y > s_.condoff_y2)
    return;
  // Inside the region the cursor goes off as by service 2, until service 1 shows it again.
  s_.condoff = false;
  if (s_.show_count > INT16_MIN) --s_.show_count;
  ++cursor_generation_;
}

// Ratios are mickeys per 8 pixels, so sums are kept in eighths. With ratio 3, three moves of one
// pixel add up to 9: one mickey is counted and 1 eighth stays. Division truncates towards zero, so
// leftward and upward moves carry a negative rest in the same way.
void MouseDriver::count_mickeys(int dx, int dy) {
  s_.eighths_x += dx * s_.ratio_x;
  s_.eighths_y += dy * s_.ratio_y;
  const int mx = s_.eighths_x / 8, my = s_.eighths_y / 8;  // the rest carries over
  s_.eighths_x -= mx * 8;
  s_.eighths_y -= my * 8;
  s_.mickey_x = static_cast<int16_t>(s_.mickey_x + mx);
  s_.mickey_y = static_cast<int16_t>(s_.mickey_y + my);
  s_.raw_mickey_x = static_cast<int16_t>(s_.raw_mickey_x + mx);
  s_.raw_mickey_y = static_cast<int16_t>(s_.raw_mickey_y + my);
}

// Clamping comes before the comparison, so only movement inside the limits counts: from 310 to 400
// with a maximum of 319 gives 9 pixels, and pushing on at the edge does nothing, not even a
// handler call.
void MouseDriver::move_to(int x, int y) {
  const int nx = std::clamp(x, int{s_.min_x}, int{s_.max_x});
  const int ny = std::clamp(y, int{s_.min_y}, int{s_.max_y});
  if (nx == s_.x && ny == s_.y) return;
  count_mickeys(nx - s_.x, ny - s_.y);
  s_.x = static_cast<int16_t>(nx);
  s_.y = static_cast<int16_t>(ny);
  if (cursor_shown()) ++cursor_generation_;
  check_condoff();
  call_handler(1);
}

void MouseDriver::set_button(uint8_t button, bool down) {
  const int i = button_slot(button);
  // A repeated press or release is dropped here, which keeps the counts to real changes.
  if (i < 0 || ((s_.buttons & button) != 0) == down) return;
  if (down) {
    s_.buttons |= button;
    ++s_.press_count[i];
    s_.press_x[i] = s_.x;
    s_.press_y[i] = s_.y;
  } else {
    s_.buttons &= static_cast<uint8_t>(~button);
    ++s_.release_count[i];
    s_.release_x[i] = s_.x;
    s_.release_y[i] = s_.y;
  }
  // Each slot has its own pair of condition bits: slot 0 gives 2 and 4, slot 1 gives 8 and 16,
  // slot 2 gives 32 and 64.
  call_handler(static_cast<uint16_t>((down ? 2 : 4) << (2 * i)));
}

void MouseDriver::call_handler(uint16_t condition) {
  if (!s_.handler || !(s_.handler_mask & condition)) return;
  dos::Regs r;
  r.ax = condition;
  r.bx = s_.buttons;
  r.cx = static_cast<uint16_t>(s_.x);
  r.dx = static_cast<uint16_t>(s_.y);
  // The raw counts are running totals that service 0Bh does not clear; the vertical one goes in
  // si, the horizontal one in di.
  r.si = static_cast<uint16_t>(s_.raw_mickey_y);
  r.di = static_cast<uint16_t>(s_.raw_mickey_x);
  s_.handler(r);
}

// Registers a service does not set come back as they were passed. in and out must be separate
// objects, since services 5 and 6 clear out.bx before they read in.bx.
void MouseDriver::int33(const dos::Regs& in, dos::Regs& out) {
  out = in;
  if (!installed) {
    // No driver: the vector leads to a bare return, except that reset reports "none".
    if (in.ax == 0) out.ax = out.bx = 0;
    return;
  }
  switch (in.ax) {
    case 0x00:
      reset();
      out.ax = 0xFFFF;
      out.bx = 3;
      break;
    case 0x01:
      s_.condoff = false;
      // Hides nest: after two hides from 0, the first show gives -1 and only the second gives 0.
      // Further shows leave it at 0.
      if (s_.show_count < 0 && ++s_.show_count == 0) ++cursor_generation_;
      break;
    case 0x02:
      if (s_.show_count == 0) ++cursor_generation_;
      if (s_.show_count > INT16_MIN) --s_.show_count;
      break;
    case 0x03:
      out.bx = s_.buttons;
      out.cx = static_cast<uint16_t>(s_.x);
      out.dx = static_cast<uint16_t>(s_.y);
      break;
    case 0x04:
      s_.x = s16(in.cx);
      s_.y = s16(in.dx);
      clamp_position();
      ++cursor_generation_;
      check_condoff();
      break;
    case 0x05:
    case 0x06: {
      const bool press = in.ax == 0x05;
      out.ax = s_.buttons;
      out.bx = out.cx = out.dx = 0;
      // An unknown button still gets the current buttons in ax, with zeros elsewhere.
      if (in.bx > 2) break;
      auto& count = press ? s_.press_count : s_.release_count;
      out.bx = count[in.bx];
      out.cx = static_cast<uint16_t>(press ? s_.press_x[in.bx] : s_.release_x[in.bx]);
      out.dx = static_cast<uint16_t>(press ? s_.press_y[in.bx] : s_.release_y[in.bx]);
      // Only the count is used up by reading; the position of the last press or release stays.
      count[in.bx] = 0;
      break;
    }
    case 0x07:
    case 0x08: {
      int16_t lo = s16(in.cx), hi = s16(in.dx);
      // Reversed limits are accepted and sorted, as the clamp below needs them in order.
      if (lo > hi) std::swap(lo, hi);
      if (in.ax == 0x07) {
        s_.min_x = lo;
        s_.max_x = hi;
      } else {
        s_.min_y = lo;
        s_.max_y = hi;
      }
      clamp_position();
      ++cursor_generation_;
      break;
    }
    case 0x09:
      s_.hot_x = s16(in.bx);
      s_.hot_y = s16(in.cx);
      // The 32 words are 16 screen mask rows, then 16 cursor mask rows. A null pointer changes the
      // hot spot alone.
      if (in.es_dx) {
        const auto* words = static_cast<const uint16_t*>(in.es_dx);
        std::copy(words, words + 16, s_.screen_mask.begin());
        std::copy(words + 16, words + 32, s_.cursor_mask.begin());
      }
      ++cursor_generation_;
      break;
    case 0x0A:
      s_.text_type = in.bx;
      s_.text_screen_mask = in.cx;
      s_.text_cursor_mask = in.dx;
      break;
    case 0x0B:
      out.cx = static_cast<uint16_t>(s_.mickey_x);
      out.dx = static_cast<uint16_t>(s_.mickey_y);
      s_.mickey_x = s_.mickey_y = 0;
      break;
    case 0x0C:
      s_.handler_mask = in.cx;
      s_.handler = reinterpret_cast<dos::mouse_handler_t>(in.es_dx);
      break;
    case 0x0F:
      // A ratio below 1 would stop the counts or run them backwards; the driver takes 1.
      s_.ratio_x = std::max<int16_t>(1, s16(in.cx));
      s_.ratio_y = std::max<int16_t>(1, s16(in.dx));
      break;
    case 0x10:
      s_.condoff_x1 = std::min(s16(in.cx), s16(in.si));
      s_.condoff_x2 = std::max(s16(in.cx), s16(in.si));
      s_.condoff_y1 = std::min(s16(in.dx), s16(in.di));
      s_.condoff_y2 = std::max(s16(in.dx), s16(in.di));
      s_.condoff = true;
      // The cursor may already be inside the region, so it is tested now and not only at the next
      // move.
      check_condoff();
      break;
    case 0x13:
      s_.double_speed = in.dx;
      break;
    // The caller learns the size here and must give services 16h and 17h a buffer at least that
    // big. Both copy raw bytes, so State must stay trivially copyable.
    case 0x15:
      out.bx = sizeof(State);
      break;
    case 0x16:
      if (in.es_dx) std::memcpy(in.es_dx, &s_, sizeof(State));
      break;
    case 0x17:
      if (in.es_dx) {
        std::memcpy(&s_, in.es_dx, sizeof(State));
        clamp_position();
        ++cursor_generation_;
      }
      break;
    case 0x1A:
      s_.sens_x = in.bx;
      s_.sens_y = in.cx;
      s_.double_speed = in.dx;
      break;
    case 0x1B:
      out.bx = s_.sens_x;
      out.cx = s_.sens_y;
      out.dx = s_.double_speed;
      break;
    case 0x1C:
      s_.rate_code = in.bx;
      break;
    case 0x1D:
      s_.page = in.bx;
      break;
    case 0x1E:
      out.bx = s_.page;
      break;
    case 0x22:
      s_.language = in.bx;
      break;
    case 0x23:
      out.bx = s_.language;
      break;
    case 0x24:
      out.bx = 0x0626;  // version 6.26, two BCD bytes
      out.cx = 0x0400;  // type 4 (PS/2); IRQ 0 is how the driver names the PS/2 port
      break;
    default:
      break;
  }
}

// Applies to 16-colour frames only. Parts of the cursor beyond the frame's edges are skipped pixel
// by pixel.
void MouseDriver::overlay_cursor(Frame& frame) const {
  if (!cursor_shown() || frame.colours != 16 || frame.index.empty()) return;
  for (int r = 0; r < 16; ++r) {
    const int py = s_.y - s_.hot_y + r;
    if (py < 0 || py >= frame.height) continue;
    for (int c = 0; c < 16; ++c) {
      const int px = s_.x - s_.hot_x + c;
      if (px < 0 || px >= frame.width) continue;
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
      uint8_t& v = frame.index[static_cast<size_t>(py) * frame.width + px];
      // The screen mask keeps or blackens the pixel, then the cursor mask inverts it: with both
      // bits set, colour 5 becomes 10; with only the cursor bit set, the result is 15.
      uint8_t out = (s_.screen_mask[r] & bit) ? v : 0;
      if (s_.cursor_mask[r] & bit) out ^= 0x0F;
      v = out & 0x0F;
    }
  }
}

}  // namespace pc
