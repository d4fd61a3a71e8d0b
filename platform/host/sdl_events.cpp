#include "platform/host/sdl_events.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/pc/machine.h"

namespace pc {

namespace {

// How long before the next picture can go out the input is read, for the program to act on it.
constexpr auto kInputLead = std::chrono::milliseconds(4);
// A program that has not looked at the window's events for this long is busy (computing, or
// drawing without ever waiting for input): the host thread answers the window for it.
constexpr auto kBusyAfter = std::chrono::milliseconds(500);

}  // namespace

SdlEvents::SdlEvents(SdlWindow& window, LatencyLog& latency_log, std::function<void(int)> end)
    : window_(window),
      latency_log_(latency_log),
      end_(std::move(end)),
      keys_([this](const InputEvent& e) { post(e); }) {}

void SdlEvents::answered() {
  answered_at_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

std::chrono::steady_clock::time_point SdlEvents::busy_from() const {
  return std::chrono::steady_clock::time_point(
             std::chrono::steady_clock::duration(answered_at_.load())) +
         kBusyAfter;
}

void SdlEvents::post(const InputEvent& e) {
  posted_ = true;
  input_at_ = std::chrono::steady_clock::now();
  if (Machine* m = machine_.load()) m->post(e);
}

bool SdlEvents::pump() {
  SDL_PumpEvents();
  return take_events();
}

// The events SDL has already read, without asking the display again for each (every look
// at the X connection is a system call, and SDL_PollEvent makes several).
bool SdlEvents::take_events() {
  SDL_Event e;
  bool redraw = false;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    redraw |= handle(e);
  return redraw;
}

void SdlEvents::wait(Machine& m, uint64_t deadline_us, uint64_t refresh_us) {
  using std::chrono::steady_clock;
  posted_ = false;
  const auto machine_deadline = [&] {
    const uint64_t now = m.now_us();
    return steady_clock::now() +
           std::chrono::microseconds(deadline_us > now ? deadline_us - now : 0);
  };
  if (const auto drawn_at = window_.take_drawn_at()) {
    const auto refresh = std::chrono::microseconds(refresh_us);
    const bool streaming = input_at_ && *drawn_at - *input_at_ < refresh;
    const auto until = *drawn_at + refresh - kInputLead;
    if (streaming && until > steady_clock::now()) {
      const auto nap = std::min(until, machine_deadline());
      std::this_thread::sleep_until(nap);
      if (pump()) window_.redraw();
      return;
    }
  }
  for (;;) {
    if (const int x_fd = window_.x_fd(); x_fd >= 0) {
      // On X the wait is on the display's connection itself, one system call, where SDL's own
      // wait looks at the connection a dozen times each time it wakes. What SDL or Xlib read
      // from it already is handled first: the socket shows only what is still unread.
      if (window_.take_display_read()) look_first_ = true;
      if (look_first_ || QLength(window_.x_display()) > 0) {
        look_first_ = false;
        if (pump()) window_.redraw();
        if (posted_) return;
      }
      if (m.now_us() >= deadline_us || !m.clock().wait_until(deadline_us, x_fd)) return;
      look_first_ = true;
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(machine_deadline() -
                                                                            steady_clock::now())
                          .count();
    if (left <= 0) return;
    SDL_Event e;
    // Rounded up: woken a little after the deadline rather than spinning up to it.
    if (!SDL_WaitEventTimeout(&e, static_cast<int>((left + 999) / 1000))) return;
    bool redraw = handle(e);
    redraw |= take_events();
    if (redraw) window_.redraw();
    if (posted_) return;
  }
}

void SdlEvents::mouse_to(int x, int y) {
  int px = 0, py = 0;
  window_.to_picture(x, y, px, py);
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_move;
  e.x = static_cast<int16_t>(px);
  e.y = static_cast<int16_t>(py);
  post(e);
}

bool SdlEvents::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      latency_log_.event();
      mouse_to(e.motion.x, e.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint8_t b = e.button.button == SDL_BUTTON_LEFT     ? 1
                        : e.button.button == SDL_BUTTON_RIGHT  ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                               : 0;
      if (!b) return false;
      mouse_to(e.button.x, e.button.y);
      InputEvent ev;
      ev.kind = InputEvent::Kind::mouse_button;
      ev.button = b;
      ev.down = e.type == SDL_MOUSEBUTTONDOWN;
      post(ev);
      return false;
    }
    case SDL_KEYDOWN:
      keys_.key_down(e.key);
      return false;
    case SDL_TEXTINPUT:
      keys_.text(e.text.text);
      return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // The first close asks the program to end as F12 does; the second insists.
          if (++close_requests_ >= 2) end_(1);
          keys_.post_key("F12");
          return false;
        case SDL_WINDOWEVENT_EXPOSED:
          window_.exposed();
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_.resized();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace pc
