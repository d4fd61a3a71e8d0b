/*
 * Starts a private X server and drives the windows on it through Xlib. The server reports its
 * display number through a pipe, and the name made from it is what a client connects to and what
 * window_env hands to the program under test. Windows are found by walking the server's window
 * tree, and the id found is then passed to the calls that move, type, capture or close. Xlib
 * buffers requests, so the calls that act on a window flush at the end; the effect in the program
 * still comes later, and callers have to wait for it.
 */
#include "platform/host/testing/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <vector>

namespace e2e {

// Ends with either display_ or error_ set, never both; ok() looks at display_ alone.
Xvfb::Xvfb(const std::string& log_dir) {
  if (find_in_path("Xvfb").empty()) {
    error_ = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  // -displayfd: the server picks a free display itself and writes its number to us.
  server_ = std::make_unique<Child>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                               "1024x768x24", "-nolisten", "tcp", "-noreset"},
      std::map<std::string, std::string>{}, log_dir + "/xvfb.out", log_dir + "/xvfb.err", fds[1]);
  ::close(fds[1]);
  // Our copy of the write end is closed by now, so a server that dies early shows up as end of
  // file instead of using up the timeout.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so reading goes on to the newline. The 10 seconds apply to
  // each wait, not to the whole start.
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
    char buf[32];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    error_ = "Xvfb did not start (see " + log_dir + "/xvfb.err)";
    server_.reset();
    return;
  }
  // The trailing newline has been stripped, so "99\n" from the server becomes ":99".
  display_ = ":" + number;
}

namespace {

// A window that goes away between finding and reading it is an error of the request, not a
// reason to end the test program (Xlib's default).
int ignore_x_errors(Display*, XErrorEvent*) {
  // Xlib ignores this value. The failed call still reports through its own result, which is why
  // the callers here test for zero or null.
  return 0;
}

// Moves one colour out of a pixel and fits it to 8 bits. With mask 0xF800 (5 bits) a full 31
// becomes 31 << 3 = 248; a 10-bit colour loses its lowest two bits. An empty mask has to return
// early, since the shift would otherwise be as wide as the type.
uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long v = (pixel & mask) >> std::countr_zero(mask);
  const int bits = std::popcount(mask);
  return static_cast<uint8_t>(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
}

}  // namespace

// The error handler belongs to the whole process, not to this connection, and stays in place after
// the client is gone.
XClient::XClient(const std::string& display) {
  XSetErrorHandler(&ignore_x_errors);
  display_ = XOpenDisplay(display.c_str());
  // Without the library or the symbol fake_button_ stays null: can_press() is then false and
  // button() does nothing, while the rest of the client works.
  xtst_ = ::dlopen("libXtst.so.6", RTLD_NOW);
  if (xtst_) {
    fake_button_ = reinterpret_cast<decltype(fake_button_)>(::dlsym(xtst_, "XTestFakeButtonEvent"));
  }
}

XClient::~XClient() {
  // The display goes first: closing it runs the hooks that extensions have registered, and their
  // code must still be loaded.
  if (display_) XCloseDisplay(display_);
  if (xtst_) ::dlclose(xtst_);
}

bool XClient::can_press() const {
  return fake_button_ != nullptr;
}

void XClient::button(unsigned button, bool down) {
  if (!fake_button_) return;
  fake_button_(display_, button, down ? True : False, CurrentTime);
  XFlush(display_);
}

RgbImage XClient::capture(unsigned long window) {
  int w = 0, h = 0;
  if (!size(window, w, h)) return {};
  return capture(window, 0, 0, w, h);
}

RgbImage XClient::capture(unsigned long window, int x, int y, int width, int height) {
  XWindowAttributes a;
  // XGetImage fails on a window that is not viewable, so this is asked first. The window can still
  // vanish in between, which the null check on the image catches.
  if (!window || !XGetWindowAttributes(display_, window, &a) || a.map_state != IsViewable)
    return {};
  XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  RgbImage out;
  out.width = width;
  out.height = height;
  out.rgb.resize(static_cast<size_t>(width) * height);
  // When the server's pixels lie in memory just as a native uint32_t does, they are copied
  // directly, which spares a XGetPixel call for each pixel.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                      std::endian::native == std::endian::little;
  for (int row = 0; row < height; ++row) {
    // Rows are stepped by bytes_per_line, since a row may be padded beyond its pixels.
    const auto* line = reinterpret_cast<const uint8_t*>(image->data) +
                       static_cast<size_t>(row) * image->bytes_per_line;
    for (int col = 0; col < width; ++col) {
      unsigned long p = 0;
      if (direct) {
        uint32_t v;
        std::memcpy(&v, line + static_cast<size_t>(col) * 4, 4);
        p = v;
      } else {
        p = XGetPixel(image, col, row);
      }
      out.rgb[static_cast<size_t>(row) * width + col] =
          uint32_t{channel(p, image->red_mask)} << 16 |
          uint32_t{channel(p, image->green_mask)} << 8 | channel(p, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return out;
}

RgbImage XClient::capture(const std::string& title) {
  return capture(find_window(title));
}

namespace {

// Depth first, a window before its children. A window with the right name that is not viewable
// does not end the search: its children and the remaining windows are still tried. The name and
// the child list are allocated by Xlib and freed here.
Window search(Display* d, Window w, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    const bool match = title == name;
    XFree(name);
    XWindowAttributes a;
    if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = search(d, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

unsigned long XClient::find_window(const std::string& title) {
  return search(display_, DefaultRootWindow(display_), title);
}

// On failure width and height keep the values the caller gave them.
bool XClient::size(unsigned long window, int& width, int& height) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, window, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
}

void XClient::warp(unsigned long window, int x, int y) {
  XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
  XFlush(display_);
}

void XClient::park_pointer() {
  const int screen = DefaultScreen(display_);
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0,
               DisplayWidth(display_, screen) - 1, DisplayHeight(display_, screen) - 1);
  // XSync waits until the server has carried out the move, so a program started next finds the
  // pointer already parked; a flush would only send the request.
  XSync(display_, False);
}

void XClient::resize(unsigned long window, int width, int height) {
  XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  XFlush(display_);
}

// The events go straight to the window, so the server's own modifier state does not change and
// each event must carry it in `state`. With Shift held, the key goes out with ShiftMask. Held keys
// are pressed in the given order and released in reverse.
void XClient::key(unsigned long window, unsigned long keysym,
                  const std::vector<unsigned long>& held) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  unsigned state = 0;
  auto send = [&](int type, unsigned long sym) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xkey.type = type;
    e.xkey.display = display_;
    e.xkey.window = window;
    e.xkey.root = DefaultRootWindow(display_);
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    e.xkey.state = state;
    // Only the key's code is sent, not the symbol: a capital letter needs XK_Shift_L in `held`.
    e.xkey.keycode = XKeysymToKeycode(display_, sym);
    XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
  };
  auto mask = [](unsigned long sym) -> unsigned {
    if (sym == XK_Shift_L || sym == XK_Shift_R) return ShiftMask;
    if (sym == XK_Control_L || sym == XK_Control_R) return ControlMask;
    if (sym == XK_Alt_L || sym == XK_Alt_R) return Mod1Mask;
    return 0;
  };
  for (unsigned long h : held) {
    send(KeyPress, h);
    state |= mask(h);
  }
  send(KeyPress, keysym);
  send(KeyRelease, keysym);
  for (auto h = held.rbegin(); h != held.rend(); ++h) {
    state &= ~mask(*h);
    send(KeyRelease, *h);
  }
  XFlush(display_);
}

// This asks and does not force: the program receives WM_DELETE_WINDOW as a message and decides
// itself what to do. With no event mask, the server delivers it to the client that created the
// window.
void XClient::request_close(unsigned long window) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &e);
  XFlush(display_);
}

std::map<std::string, std::string> window_env(const std::string& display) {
  // The caller's options are kept and ours comes last, because the later setting wins:
  // "detect_leaks=1" becomes "detect_leaks=1:detect_leaks=0".
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {{"PC_HOST", ""},
          {"DISPLAY", display},
          {"SDL_VIDEODRIVER", "x11"},
          {"SDL_AUDIODRIVER", "dummy"},
          {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
}

}  // namespace e2e
