#include "platform/host/sdl_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/pc/vga.h"

namespace pc {

SdlWindow::SdlWindow(std::string title, Renderer renderer, std::thread::id program_thread,
                     LatencyLog& latency_log, std::function<void(int)> end)
    : title_(std::move(title)),
      renderer_(renderer),
      program_thread_(program_thread),
      latency_log_(latency_log),
      end_(std::move(end)) {}

SdlWindow::~SdlWindow() = default;

void SdlWindow::fail(const char* what, const std::string& why) {
  std::fprintf(stderr, "%s: %s: %s\n", title_.c_str(), what, why.c_str());
  end_(1);
  std::_Exit(1);
}

bool SdlWindow::may_draw_here() const {
  return renderer_ == Renderer::software || std::this_thread::get_id() == program_thread_;
}

void SdlWindow::set_state(int mode, bool child) {
  // Another mode's screen is not shown until its own first picture comes: the window hides
  // rather than show the old one meanwhile.
  if (mode != mode_) have_picture_ = false;
  mode_ = mode;
  child_ = child;
  graphics_ = mode_ != static_cast<int>(VideoMode::text);
  show_or_hide();
}

void SdlWindow::take(const Frame& frame) {
  copy_picture(frame);
  if (!graphics_) return;
  if (!have_picture_ || !window_shown_) {
    have_picture_ = true;
    show_or_hide();  // shows the window with all of it
    return;
  }
  fit_picture();
  draw(frame.dirty);
}

// The latest picture's changed part comes into the window's copy.
void SdlWindow::copy_picture(const Frame& frame) {
  if (shown_.width != frame.width || shown_.height != frame.height ||
      shown_.index.size() != frame.index.size()) {
    shown_.index = frame.index;
  } else {
    const Frame::Rect& d = frame.dirty;
    for (int y = d.y; y < d.y + d.h; ++y) {
      const size_t at = static_cast<size_t>(y) * frame.width + d.x;
      std::memcpy(&shown_.index[at], &frame.index[at], static_cast<size_t>(d.w));
    }
  }
  shown_.rgb6 = frame.rgb6;
  shown_.width = frame.width;
  shown_.height = frame.height;
  shown_.colours = frame.colours;
  shown_.generation = frame.generation;
}

void SdlWindow::show_or_hide() {
  const bool want = graphics_ && !child_;
  if (want && !window_) {
    const bool vga16 = mode_ == static_cast<int>(VideoMode::vga16);
    open_window(vga16 ? 640 : 320, vga16 ? 480 : 240);
  }
  if (!window_) return;
  bool show = want && have_picture_;
  // GL's renderer remakes the window it is made for: it comes first, on the program's thread,
  // which shows the window with its picture.
  if (show && !window_shown_ && !screen_open_) {
    if (may_draw_here()) {
      open_screen();
    } else {
      show = false;
    }
  }
  if (show && !window_shown_) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    screen_.resized();
    window_shown_ = true;
    fit_picture();
    draw();
  } else if (!show && window_shown_) {
    SDL_HideWindow(window_);
  }
  window_shown_ = show;
}

void SdlWindow::open_window(int w, int h) {
  // The largest whole scale that leaves a margin of the desktop.
  int scale = 1;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    scale = std::max(1, std::min(desktop.w * 9 / 10 / w, desktop.h * 9 / 10 / h));
  }
  // Hidden until the first picture is drawn in it.
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w * scale, h * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) fail("cannot open the window", SDL_GetError());
  SDL_SetWindowMinimumSize(window_, w, h);
  SDL_StartTextInput();
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11) {
    x_display_ = wm.info.x11.display;
    x_fd_ = ConnectionNumber(x_display_);
  }
  // The window's own surface is ready with the window; GL's renderer waits for the program's
  // thread, whose it will be.
  if (renderer_ == Renderer::software) open_screen();
}

void SdlWindow::open_screen() {
  std::string error;
  if (!screen_.open(window_, renderer_, error)) fail("cannot draw in the window", error);
  screen_open_ = true;
}

// A picture larger than the window (a mode change) makes the window grow to hold it.
void SdlWindow::fit_picture() {
  const int w = shown_.width, h = shown_.height;
  int min_w = 0, min_h = 0;
  SDL_GetWindowMinimumSize(window_, &min_w, &min_h);
  if (min_w == w && min_h == h) return;
  SDL_SetWindowMinimumSize(window_, w, h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww < w || wh < h) {
    SDL_SetWindowSize(window_, std::max(ww, w), std::max(wh, h));
    screen_.resized();
  }
}

void SdlWindow::draw(Frame::Rect dirty) {
  if (!window_shown_ || !have_picture_) return;
  if (!may_draw_here()) {
    screen_.resized();  // the program's next picture draws all of it
    return;
  }
  if (!screen_open_) open_screen();
  if (screen_.draw(shown_, dirty)) display_read_ = true;
  drawn_at_ = std::chrono::steady_clock::now();
  latency_log_.present();
}

void SdlWindow::close() {
  screen_.close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace pc
