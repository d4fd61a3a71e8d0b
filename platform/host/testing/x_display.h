#pragma once
// A private X server (Xvfb) and the few things a test or benchmark does to the windows on it as
// a user would: find one by its title, move the pointer into it, press the mouse buttons, type,
// look at what it shows, ask it to close.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/testing/child.h"
#include "platform/host/testing/window_image.h"

struct _XDisplay;  // Xlib's Display, kept out of the header

namespace e2e {

// What a program needs to open its window on this X display with the SDL host: the window
// host, the X video and a silent audio driver; the sanitizer build is told not to count the
// memory that the system's D-Bus and GL libraries keep to the end as leaks.
std::map<std::string, std::string> window_env(const std::string& display);

class Xvfb {
 public:
  // Starts Xvfb on a free display with one 1024x768x24 screen; check ok().
  explicit Xvfb(const std::string& log_dir);
  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<Child> server_;
  std::string display_, error_;
};

class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool ok() const { return display_ != nullptr; }

  // A mapped top-level window with this title, or 0.
  unsigned long find_window(const std::string& title);
  // The window's inside size in pixels; false when it is gone.
  bool size(unsigned long window, int& width, int& height);
  // Moves the pointer to (x, y) inside the window, as a hand on the mouse would.
  void warp(unsigned long window, int x, int y);
  // The pointer goes to the screen's bottom-right corner, away from the windows.
  void park_pointer();
  // The user drags the window to the top-left corner and its corner to this size (all of it
  // on the screen, so that a capture gets all of it).
  void resize(unsigned long window, int width, int height);
  // A key pressed and released in the window (an X keysym: XK_Escape, XK_a), with modifier
  // keys held around it (XK_Shift_L, XK_Control_L, XK_Alt_L).
  void key(unsigned long window, unsigned long keysym, const std::vector<unsigned long>& held = {});
  // What the window manager sends when the user clicks the close box.
  void request_close(unsigned long window);
  // The mouse buttons as a hand presses them (the X test extension, found at run time, so that
  // building needs none of its development files): false when the server cannot fake them.
  bool can_press() const;
  void button(unsigned button, bool down);
  // What the window shows, read back from the server, all of it or the given part; an empty
  // image when the window is gone or not on the screen.
  RgbImage capture(unsigned long window);
  RgbImage capture(unsigned long window, int x, int y, int width, int height);
  // The same for the first mapped window with this title.
  RgbImage capture(const std::string& title);
  ::_XDisplay* display() const { return display_; }

 private:
  ::_XDisplay* display_ = nullptr;
  void* xtst_ = nullptr;
  int (*fake_button_)(::_XDisplay*, unsigned, int, unsigned long) = nullptr;
};

}  // namespace e2e
