#pragma once
// The window and its picture. It opens (hidden) when the program first sets a graphics mode and
// shows once that mode's first picture is drawn in it, never black or half-drawn; it hides in
// text mode and while a spawned program runs, and grows to hold a larger mode's picture. Each
// picture the program hands over comes into the window's copy, and only its changed rectangle
// goes to the screen (sdl_screen.h draws it).
//
// One thread at a time, under the window host's lock. SDL's GL renderer draws only on the thread
// whose context it is, the program's; the software picture goes out from either thread.
#include <SDL.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/host/renderer.h"
#include "platform/host/sdl_latency_log.h"
#include "platform/host/sdl_screen.h"
#include "platform/pc/host.h"

namespace pc {

class SdlWindow {
 public:
  // `end` ends the process with an exit code when the window cannot be opened or drawn in.
  SdlWindow(std::string title, Renderer renderer, std::thread::id program_thread,
            LatencyLog& latency_log, std::function<void(int)> end);
  ~SdlWindow();

  // The program's mode and whether a spawned program runs: the window opens, shows or hides.
  void set_state(int mode, bool child);
  // A picture from the program: the window shows with the first of a mode, then takes what
  // changed.
  void take(const Frame& frame);
  // The window needs all of its picture again (shown, exposed, resized).
  void redraw() { draw(); }
  void exposed() { screen_.exposed(); }
  void resized() { screen_.resized(); }
  bool shown() const { return window_shown_; }
  // The picture pixel under a window point.
  void to_picture(int x, int y, int& px, int& py) const { screen_.to_picture(x, y, px, py); }

  // The X connection, when the window is on X (else null and -1).
  Display* x_display() const { return x_display_; }
  int x_fd() const { return x_fd_; }
  // When a picture last went out, once.
  std::optional<std::chrono::steady_clock::time_point> take_drawn_at() {
    return std::exchange(drawn_at_, std::nullopt);
  }
  // Whether a draw waited for the display's answer since the last call, which may have read
  // the window's events from its connection too.
  bool take_display_read() { return std::exchange(display_read_, false); }

  void close();

 private:
  bool may_draw_here() const;
  void show_or_hide();
  void open_window(int w, int h);
  void open_screen();
  void copy_picture(const Frame& frame);
  void fit_picture();
  void draw(Frame::Rect dirty = {});
  [[noreturn]] void fail(const char* what, const std::string& why);

  std::string title_;
  Renderer renderer_;
  std::thread::id program_thread_;
  LatencyLog& latency_log_;
  std::function<void(int)> end_;
  SDL_Window* window_ = nullptr;
  bool window_shown_ = false;
  SdlScreen screen_;
  bool screen_open_ = false;
  Frame shown_;
  int mode_ = 3;
  // The window shows only once it has a picture: never a black or half-drawn start.
  bool graphics_ = false, child_ = false, have_picture_ = false;
  std::optional<std::chrono::steady_clock::time_point> drawn_at_;
  bool display_read_ = false;
  Display* x_display_ = nullptr;
  int x_fd_ = -1;
};

}  // namespace pc
