#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/host/key_names.h"
#include "platform/host/sdl_screen.h"
#include "platform/pc/machine.h"
#include "platform/pc/vga.h"

namespace pc {
namespace {

// Work the program's thread hands to the host thread.
enum Work : unsigned {
  kMode = 1,
  kSpeaker = 2,
  kQuit = 4,
  kLook = 8,  // the window was shown or hidden
};

constexpr int kSampleRate = 48000;
// How long before the next picture can go out the input is read, for the program to act on it.
constexpr auto kInputLead = std::chrono::milliseconds(4);
// A program that has not looked at the window's events for this long is busy (computing, or
// drawing without ever waiting for input): the host thread answers the window for it.
constexpr auto kBusyAfter = std::chrono::milliseconds(500);
constexpr int16_t kAmplitude = 3000;

uint64_t steady_us() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// The named keys SDL reports by scan code; printable keys come as text.
const char* key_name(SDL_Scancode sc, bool num_lock) {
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return "Enter";
    case SDL_SCANCODE_ESCAPE:
      return "Esc";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_F1:
      return "F1";
    case SDL_SCANCODE_F2:
      return "F2";
    case SDL_SCANCODE_F3:
      return "F3";
    case SDL_SCANCODE_F4:
      return "F4";
    case SDL_SCANCODE_F5:
      return "F5";
    case SDL_SCANCODE_F6:
      return "F6";
    case SDL_SCANCODE_F7:
      return "F7";
    case SDL_SCANCODE_F8:
      return "F8";
    case SDL_SCANCODE_F9:
      return "F9";
    case SDL_SCANCODE_F10:
      return "F10";
    case SDL_SCANCODE_F11:
      return "F11";
    case SDL_SCANCODE_F12:
      return "F12";
    case SDL_SCANCODE_HOME:
      return "Home";
    case SDL_SCANCODE_END:
      return "End";
    case SDL_SCANCODE_PAGEUP:
      return "PgUp";
    case SDL_SCANCODE_PAGEDOWN:
      return "PgDn";
    case SDL_SCANCODE_UP:
      return "Up";
    case SDL_SCANCODE_DOWN:
      return "Down";
    case SDL_SCANCODE_LEFT:
      return "Left";
    case SDL_SCANCODE_RIGHT:
      return "Right";
    case SDL_SCANCODE_INSERT:
      return "Ins";
    case SDL_SCANCODE_DELETE:
      return "Del";
    default:
      break;
  }
  if (num_lock) return nullptr;  // the keypad types digits, which come as text
  switch (sc) {
    case SDL_SCANCODE_KP_7:
      return "Home";
    case SDL_SCANCODE_KP_1:
      return "End";
    case SDL_SCANCODE_KP_9:
      return "PgUp";
    case SDL_SCANCODE_KP_3:
      return "PgDn";
    case SDL_SCANCODE_KP_8:
      return "Up";
    case SDL_SCANCODE_KP_2:
      return "Down";
    case SDL_SCANCODE_KP_4:
      return "Left";
    case SDL_SCANCODE_KP_6:
      return "Right";
    case SDL_SCANCODE_KP_0:
      return "Ins";
    case SDL_SCANCODE_KP_PERIOD:
      return "Del";
    default:
      return nullptr;
  }
}

constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

bool is_invisible(const char* driver) {
  return std::any_of(std::begin(kInvisibleDrivers), std::end(kInvisibleDrivers),
                     [&](const char* name) { return SDL_strcasecmp(driver, name) == 0; });
}

bool has_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// When no driver was asked for, SDL tries them all: the ones that show something, and Wayland
// only where it could be reached (libwayland would otherwise print an error line of its own).
void choose_drivers() {
  if (has_env("SDL_VIDEODRIVER")) return;
  const bool wayland = has_env("WAYLAND_DISPLAY") || has_env("XDG_RUNTIME_DIR");
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || is_invisible(name) || (!wayland && SDL_strcasecmp(name, "wayland") == 0)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  if (!list.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

// Why SDL could not open a display, in the user's terms.
std::string display_missing(const char* sdl_error) {
  if (!has_env("SDL_VIDEODRIVER") && !has_env("DISPLAY") && !has_env("WAYLAND_DISPLAY"))
    return "none is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  return sdl_error;
}

// A driver that shows nothing counts as a display only when it was asked for by name.
std::string invisible_driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return "no video driver";
  if (!is_invisible(driver)) return {};
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  std::string list = asked ? asked : "";
  for (size_t at = 0; at <= list.size();) {
    size_t end = list.find(',', at);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(at, end - at).c_str(), driver) == 0) return {};
    at = end + 1;
  }
  return std::string("SDL found only its \"") + driver + "\" driver, which shows nothing";
}

}  // namespace

struct SdlHost::Impl {
  std::string title;
  Renderer renderer = Renderer::software;
  std::atomic<uint64_t> refresh_us{16666};
  std::thread thread;
  std::atomic<Machine*> machine{nullptr};
  std::FILE* latency_log = nullptr;

  // Requests of the program's thread to the host thread, under `mutex`.
  std::mutex mutex;
  std::condition_variable work_cv;
  unsigned work = 0;
  int incoming_mode = 3;
  bool incoming_child = false;
  std::atomic<unsigned> freq_hz{0};
  // The latest tone, for the audio callback: it plays each tone for as long as it lasted, so
  // that the moment the device takes to open on the first tone loses none of it.
  std::atomic<unsigned> tone_serial{0}, last_tone_hz{0}, last_tone_samples{0};
  std::chrono::steady_clock::time_point tone_start;  // program thread

  // The window, its events and its picture: one thread at a time, under `sdl_mutex`. The
  // program's thread waits for the window's events itself while it idles and puts each picture
  // on the screen itself, so that neither costs a hand-over to another thread; the host thread
  // opens the window while the program starts, and answers it while the program is busy.
  std::mutex sdl_mutex;
  SDL_Window* window = nullptr;
  bool window_shown = false;
  std::atomic<bool> visible{false};  // window_shown, to look at without the lock
  SdlScreen screen;
  bool screen_open = false;
  Frame shown;
  int mode = 3;
  // The window shows only once it has a picture: never a black or half-drawn start.
  bool graphics = false, child = false, have_picture = false;
  int close_requests = 0;
  std::optional<std::chrono::steady_clock::time_point> drawn_at;  // a picture went out
  std::optional<std::chrono::steady_clock::time_point> input_at;  // the last input came
  bool swallow_text = false;
  // When the window's events were last read, on either thread.
  std::atomic<std::chrono::steady_clock::rep> answered_at{0};
  std::thread::id program_thread;

  bool posted = false;  // input went to the machine since the program's thread began to idle
  // The X connection, when the window is on X: the program's thread sleeps on it.
  Display* x_display = nullptr;
  int x_fd = -1;
  bool look_first = true;  // calls since SDL last read the events may have read some

  // Program thread only.
  bool woken_by_input = false;

  // Host thread only: the sound device.
  SDL_AudioDeviceID audio = 0;
  bool audio_failed = false;
  std::optional<std::chrono::steady_clock::time_point> close_audio_at;
  unsigned handled_serial = 0;
  double phase = 0;                       // audio thread
  unsigned heard_serial = 0, played = 0;  // audio thread

  void notify(unsigned what);
  void run();
  void no_display(const std::string& why);
  void end_if_no_display();
  void wait_for_display();
  std::atomic<bool> display_failed{false};
  std::promise<void> display_opened;  // set when the display opened or failed to
  std::shared_future<void> display_ready;
  std::string display_error;  // under `mutex`

  // Under sdl_mutex.
  bool may_draw_here() const;
  void apply_state();
  bool handle(const SDL_Event& e);
  bool pump();
  bool take_events();
  void answered();
  void show_or_hide();
  void open_window(int w, int h);
  void open_screen();
  void take_picture(const Frame& frame);
  void fit_picture();
  void draw(Frame::Rect dirty = {});
  void wait_for_events(Machine& m, uint64_t deadline_us);

  void set_speaker();
  void post(const InputEvent& e);
  void post_key(std::string name);
  void on_key(const SDL_KeyboardEvent& k);
  void on_text(const char* utf8);
  void mouse_to(int x, int y);
  void shut_down();
  void close_audio_if_due();
  [[noreturn]] void end(int code) {
    if (Machine* m = machine.load()) m->end_process(code);
    std::_Exit(code);
  }
  static void audio_callback(void* self, Uint8* stream, int len);
};

void SdlHost::Impl::notify(unsigned what) {
  {
    std::lock_guard lock(mutex);
    work |= what;
  }
  work_cv.notify_one();
}

// The display is opened while the program starts up, so that neither waits for the other; when
// none can be opened the program ends at once with the reason, whatever it was doing.
void SdlHost::Impl::no_display(const std::string& why) {
  {
    std::lock_guard lock(mutex);
    display_error = why;
  }
  display_failed = true;
  display_opened.set_value();
}

// On the program's thread, at each call it makes into the host: ends the process there (so
// that it ends as a program's exit does, not from under its feet on another thread).
void SdlHost::Impl::end_if_no_display() {
  if (!display_failed.load()) return;
  std::string why;
  {
    std::lock_guard lock(mutex);
    why = display_error;
  }
  std::fprintf(stderr, "%s: cannot open a display: %s\n", title.c_str(), why.c_str());
  std::exit(1);
}

// The program's thread, before it makes SDL calls of its own.
void SdlHost::Impl::wait_for_display() {
  display_ready.wait();
  end_if_no_display();
}

void SdlHost::Impl::run() {
  // Ctrl+C in the terminal and a test's SIGTERM end the program as they always do.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software picture goes straight to X's shared memory: SDL would otherwise put a GL
  // texture behind the window surface and load the whole GL stack for it.
  if (renderer == Renderer::software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    std::lock_guard sdl(sdl_mutex);
    choose_drivers();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      no_display(display_missing(SDL_GetError()));
      SDL_Quit();
      return;
    }
    if (std::string why = invisible_driver(); !why.empty()) {
      SDL_Quit();
      no_display(why);
      return;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.refresh_rate > 0) {
      refresh_us = 1000000 / static_cast<uint64_t>(desktop.refresh_rate);
    }
  }
  display_opened.set_value();

  for (;;) {
    unsigned what = 0;
    bool busy = false;
    {
      std::unique_lock lock(mutex);
      const auto has_work = [&] { return work != 0; };
      // While the window shows, look now and then whether the program still reads its
      // events, and while it does not, answer the window once a refresh for it; else sleep
      // until there is work (or the sound device is due to close).
      std::optional<std::chrono::steady_clock::time_point> until = close_audio_at;
      if (visible.load()) {
        const auto now = std::chrono::steady_clock::now();
        const auto answered = std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(answered_at.load()));
        busy = now - answered >= kBusyAfter;
        const auto check =
            busy ? now + std::chrono::microseconds(refresh_us.load()) : answered + kBusyAfter;
        until = until ? std::min(*until, check) : check;
      }
      if (until) {
        work_cv.wait_until(lock, *until, has_work);
      } else {
        work_cv.wait(lock, has_work);
      }
      what = std::exchange(work, 0);
    }
    if (what & kQuit) {
      shut_down();
      return;
    }
    if (what & kSpeaker) set_speaker();
    close_audio_if_due();
    const auto answered = std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(answered_at.load()));
    busy = visible.load() && std::chrono::steady_clock::now() - answered >= kBusyAfter;
    if (!(what & kMode) && !busy) continue;
    std::lock_guard sdl(sdl_mutex);
    // A new mode's window opens now, hidden, while the program draws its first screen.
    if (what & kMode) apply_state();
    if (busy && pump()) draw();
  }
}

// Reading the window's events now: the host thread need not.
void SdlHost::Impl::answered() {
  answered_at = std::chrono::steady_clock::now().time_since_epoch().count();
}

// SDL's GL renderer draws only on the thread whose context it is, the program's; the window's
// own surface takes a picture from either thread.
bool SdlHost::Impl::may_draw_here() const {
  return renderer == Renderer::software || std::this_thread::get_id() == program_thread;
}

// Brings the window in line with the program's mode and child, as last handed over.
void SdlHost::Impl::apply_state() {
  int m;
  bool c;
  {
    std::lock_guard lock(mutex);
    m = incoming_mode;
    c = incoming_child;
  }
  // Another mode's screen is not shown until its own first picture comes: the window hides
  // rather than show the old one meanwhile.
  if (m != mode) have_picture = false;
  mode = m;
  child = c;
  graphics = mode != static_cast<int>(VideoMode::text);
  show_or_hide();
}

// Handles every event waiting; true when the window needs drawing again.
bool SdlHost::Impl::pump() {
  SDL_PumpEvents();
  return take_events();
}

// The events SDL has already read, without asking the display again for each (every look
// at the X connection is a system call, and SDL_PollEvent makes several).
bool SdlHost::Impl::take_events() {
  SDL_Event e;
  bool redraw = false;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    redraw |= handle(e);
  return redraw;
}

// Right after a picture went out, what input changes can show only with the next one, a
// refresh later: while input streams in, the window's events wait in the X connection until
// shortly before that and are read in one go, instead of waking the program for each of a fast
// mouse's thousand a second.
void SdlHost::Impl::wait_for_events(Machine& m, uint64_t deadline_us) {
  using std::chrono::steady_clock;
  const auto machine_deadline = [&] {
    const uint64_t now = m.now_us();
    return steady_clock::now() +
           std::chrono::microseconds(deadline_us > now ? deadline_us - now : 0);
  };
  if (drawn_at) {
    const auto refresh = std::chrono::microseconds(refresh_us.load());
    const bool streaming = input_at && *drawn_at - *input_at < refresh;
    const auto until = *drawn_at + refresh - kInputLead;
    drawn_at.reset();
    if (streaming && until > steady_clock::now()) {
      const auto nap = std::min(until, machine_deadline());
      std::this_thread::sleep_until(nap);
      if (pump()) draw();
      return;
    }
  }
  for (;;) {
    if (x_fd >= 0) {
      // On X the wait is on the display's connection itself, one system call, where SDL's own
      // wait looks at the connection a dozen times each time it wakes. What SDL or Xlib read
      // from it already is handled first: the socket shows only what is still unread.
      if (look_first || QLength(x_display) > 0) {
        look_first = false;
        if (pump()) draw();
        if (posted) return;
      }
      if (m.now_us() >= deadline_us || !m.clock().wait_until(deadline_us, x_fd)) return;
      look_first = true;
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
    if (redraw) draw();
    if (posted) return;
  }
}

void SdlHost::Impl::close_audio_if_due() {
  if (!close_audio_at || std::chrono::steady_clock::now() < *close_audio_at) return;
  // A paused device still runs its thread, feeding silence, and the sound system another that
  // watches for devices: after a while without a tone both go, so that an idle program costs
  // nothing.
  close_audio_at.reset();
  if (audio) {
    SDL_CloseAudioDevice(audio);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  audio = 0;
}

// The latest picture's changed part comes into `shown`.
void SdlHost::Impl::take_picture(const Frame& frame) {
  if (shown.width != frame.width || shown.height != frame.height ||
      shown.index.size() != frame.index.size()) {
    shown.index = frame.index;
  } else {
    const Frame::Rect& d = frame.dirty;
    for (int y = d.y; y < d.y + d.h; ++y) {
      const size_t at = static_cast<size_t>(y) * frame.width + d.x;
      std::memcpy(&shown.index[at], &frame.index[at], static_cast<size_t>(d.w));
    }
  }
  shown.rgb6 = frame.rgb6;
  shown.width = frame.width;
  shown.height = frame.height;
  shown.colours = frame.colours;
  shown.generation = frame.generation;
}

void SdlHost::Impl::show_or_hide() {
  const bool want = graphics && !child;
  if (want && !window) {
    const bool vga16 = mode == static_cast<int>(VideoMode::vga16);
    open_window(vga16 ? 640 : 320, vga16 ? 480 : 240);
  }
  if (window) {
    bool show = want && have_picture;
    // GL's renderer remakes the window it is made for: it comes first, on the program's
    // thread, which shows the window with its picture.
    if (show && !window_shown && !screen_open) {
      if (may_draw_here()) {
        open_screen();
      } else {
        show = false;
      }
    }
    if (show && !window_shown) {
      SDL_ShowWindow(window);
      SDL_RaiseWindow(window);
      screen.resized();
      window_shown = true;
      fit_picture();
      draw();
    } else if (!show && window_shown) {
      SDL_HideWindow(window);
    }
    window_shown = show;
  }
  if (window_shown) answered();
  // The host thread looks after a shown window while the program is busy: it learns of it.
  if (visible.exchange(window_shown) != window_shown) notify(kLook);
}

void SdlHost::Impl::open_window(int w, int h) {
  // The largest whole scale that leaves a margin of the desktop.
  int scale = 1;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    scale = std::max(1, std::min(desktop.w * 9 / 10 / w, desktop.h * 9 / 10 / h));
  }
  // Hidden until the first picture is drawn in it.
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            w * scale, h * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    std::fprintf(stderr, "%s: cannot open the window: %s\n", title.c_str(), SDL_GetError());
    end(1);
  }
  SDL_SetWindowMinimumSize(window, w, h);
  SDL_StartTextInput();
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
    x_display = wm.info.x11.display;
    x_fd = ConnectionNumber(x_display);
  }
  // The window's own surface is ready with the window; GL's renderer waits for the program's
  // thread, whose it will be.
  if (renderer == Renderer::software) open_screen();
}

void SdlHost::Impl::open_screen() {
  std::string error;
  if (!screen.open(window, renderer, error)) {
    std::fprintf(stderr, "%s: cannot draw in the window: %s\n", title.c_str(), error.c_str());
    end(1);
  }
  screen_open = true;
}

// A picture larger than the window (a mode change) makes the window grow to hold it.
void SdlHost::Impl::fit_picture() {
  const int w = shown.width, h = shown.height;
  int min_w = 0, min_h = 0;
  SDL_GetWindowMinimumSize(window, &min_w, &min_h);
  if (min_w == w && min_h == h) return;
  SDL_SetWindowMinimumSize(window, w, h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  if (ww < w || wh < h) {
    SDL_SetWindowSize(window, std::max(ww, w), std::max(wh, h));
    screen.resized();
  }
}

void SdlHost::Impl::draw(Frame::Rect dirty) {
  if (!window_shown || !have_picture) return;
  if (!may_draw_here()) {
    screen.resized();  // the program's next picture draws all of it
    return;
  }
  if (!screen_open) open_screen();
  if (screen.draw(shown, dirty)) look_first = true;
  drawn_at = std::chrono::steady_clock::now();
  if (latency_log) {
    // Written out once a frame with the present, not with each of a fast mouse's events, so
    // that the benchmark does not measure its own log; every present is flushed, since a
    // reader waits for the pictures that follow a click or a timer with no input after them.
    std::fprintf(latency_log, "present %llu\n", (unsigned long long)steady_us());
    std::fflush(latency_log);
  }
}

void SdlHost::Impl::audio_callback(void* self, Uint8* stream, int len) {
  auto* impl = static_cast<Impl*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  // Each tone plays for as long as it lasted, even when the device opened late or this
  // callback ran after the tone had already ended.
  const unsigned serial = impl->tone_serial.load();
  if (serial != impl->heard_serial) {
    impl->heard_serial = serial;
    impl->played = 0;
  }
  const unsigned hz = impl->last_tone_hz.load();
  for (int i = 0; i < len / 2; ++i) {
    const bool on = impl->played < impl->last_tone_samples.load(std::memory_order_relaxed);
    if (on) ++impl->played;
    out[i] = !on ? 0 : impl->phase < 0.5 ? kAmplitude : -kAmplitude;
    impl->phase += static_cast<double>(hz) / kSampleRate;
    if (impl->phase >= 1.0) impl->phase -= static_cast<int>(impl->phase);
  }
}

void SdlHost::Impl::set_speaker() {
  const unsigned f = freq_hz.load();
  // A tone may have started and ended before this thread looked: it counts all the same.
  const unsigned serial = tone_serial.load();
  const bool new_tone = serial != handled_serial;
  handled_serial = serial;
  if (new_tone && !audio && !audio_failed) {
    // Opened on the first tone: a program that never beeps never starts an audio thread.
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Impl::audio_callback;
    want.userdata = this;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      // The sound system's thread that watches for devices would run on for nothing.
      if (!audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audio_failed = audio == 0;  // no sound device: the program runs on, silent
  }
  if (!audio) return;
  if (new_tone) SDL_PauseAudioDevice(audio, 0);
  if (f != 0) {
    close_audio_at.reset();
  } else if (new_tone || !close_audio_at) {
    // Kept open a while for the next beep; a tone not heard yet plays on meanwhile.
    close_audio_at = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  }
}

void SdlHost::Impl::post(const InputEvent& e) {
  posted = true;
  input_at = std::chrono::steady_clock::now();
  if (Machine* m = machine.load()) m->post(e);
}

void SdlHost::Impl::post_key(std::string name) {
  auto k = bios_key(name);
  if (!k) return;
  InputEvent e;
  e.kind = InputEvent::Kind::key;
  e.scan = k->scan;
  e.ch = k->ch;
  post(e);
}

void SdlHost::Impl::on_key(const SDL_KeyboardEvent& k) {
  swallow_text = false;
  const Uint16 mod = k.keysym.mod;
  const bool ctrl = mod & KMOD_CTRL;
  // Only the left Alt: the right one is AltGr on most layouts, which types characters.
  const bool alt = mod & KMOD_LALT;
  const bool shift = mod & KMOD_SHIFT;
  const SDL_Scancode sc = k.keysym.scancode;
  if (ctrl &&
      (sc == SDL_SCANCODE_PAUSE || sc == SDL_SCANCODE_CANCEL || k.keysym.sym == SDLK_PAUSE)) {
    InputEvent e;
    e.kind = InputEvent::Kind::ctrl_break;
    post(e);
    return;
  }
  std::string prefix =
      std::string(alt ? "Alt+" : "") + (ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "");
  if (const char* name = key_name(sc, mod & KMOD_NUM)) {
    post_key(prefix + name);
    return;
  }
  // Ctrl and Alt combinations come from the key itself; their text, if any, is not typed.
  const SDL_Keycode sym = k.keysym.sym;
  if ((ctrl || alt) && sym >= ' ' && sym < 127) {
    post_key(prefix + static_cast<char>(sym));
    swallow_text = true;
  }
}

void SdlHost::Impl::on_text(const char* utf8) {
  if (swallow_text) return;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    char32_t cp = *s;
    int more = cp < 0x80 ? 0 : cp < 0xE0 ? 1 : cp < 0xF0 ? 2 : 3;
    if (more) cp &= 0x3F >> more;
    ++s;
    for (; more > 0 && (*s & 0xC0) == 0x80; --more, ++s) cp = cp << 6 | (*s & 0x3F);
    const uint8_t c = cp437_of(cp);
    if (c == 0) continue;
    InputEvent e;
    e.kind = InputEvent::Kind::key;
    if (c < 0x80) {
      auto key = bios_key_of_char(static_cast<char>(c));
      if (!key) continue;
      e.scan = key->scan;
    }
    e.ch = c;
    post(e);
  }
}

void SdlHost::Impl::mouse_to(int x, int y) {
  int px = 0, py = 0;
  screen.to_picture(x, y, px, py);
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_move;
  e.x = static_cast<int16_t>(px);
  e.y = static_cast<int16_t>(py);
  post(e);
}

bool SdlHost::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (latency_log) {
        std::fprintf(latency_log, "event %llu\n", (unsigned long long)steady_us());
      }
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
      on_key(e.key);
      return false;
    case SDL_TEXTINPUT:
      on_text(e.text.text);
      return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // The first close asks the program to end as F12 does; the second insists.
          if (++close_requests >= 2) end(1);
          post_key("F12");
          return false;
        case SDL_WINDOWEVENT_EXPOSED:
          screen.exposed();
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          screen.resized();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void SdlHost::Impl::shut_down() {
  // The program's thread may be stopped anywhere, also in a call that holds the window (an exit
  // from a handler): the process ends either way, and SDL is closed only when it is free.
  std::unique_lock sdl(sdl_mutex, std::try_to_lock);
  if (audio) SDL_CloseAudioDevice(audio);
  audio = 0;
  if (!sdl.owns_lock()) return;
  screen.close();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  SDL_Quit();
}

namespace {

// The host thread is stopped at exit, before the machine it posts to goes away.
std::atomic<SdlHost::Impl*> g_running{nullptr};

void stop_at_exit() {
  SdlHost::Impl* impl = g_running.exchange(nullptr);
  if (!impl || !impl->thread.joinable() || impl->thread.get_id() == std::this_thread::get_id())
    return;
  impl->notify(kQuit);
  impl->thread.join();
}

}  // namespace

SdlHost::SdlHost() : impl_(std::make_unique<Impl>()) {}

SdlHost::~SdlHost() {
  if (g_running.load() == impl_.get()) stop_at_exit();
}

void SdlHost::attach(Machine& machine) {
  impl_->machine = &machine;
}

void SdlHost::mode_changed(int mode) {
  impl_->end_if_no_display();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming_mode = mode;
  }
  // SDL's GL renderer belongs to the program's thread, which opens its window at the first
  // picture; the window's own surface opens on the host thread meanwhile.
  if (impl_->renderer == Renderer::software) impl_->notify(kMode);
}

void SdlHost::present(const Frame& frame) {
  impl_->wait_for_display();
  std::lock_guard sdl(impl_->sdl_mutex);
  impl_->apply_state();
  impl_->take_picture(frame);
  if (!impl_->graphics) return;
  if (!impl_->have_picture || !impl_->window_shown) {
    impl_->have_picture = true;
    impl_->show_or_hide();  // shows the window with all of it
    return;
  }
  impl_->fit_picture();
  impl_->draw(frame.dirty);
}

uint64_t SdlHost::refresh_us() const {
  return impl_->refresh_us.load();
}

void SdlHost::speaker(unsigned freq_hz) {
  impl_->end_if_no_display();
  const auto now = std::chrono::steady_clock::now();
  if (freq_hz != 0) {
    impl_->tone_start = now;
    impl_->last_tone_samples = ~0u;  // sounding until nosound
    impl_->last_tone_hz = freq_hz;
    ++impl_->tone_serial;
  } else if (impl_->freq_hz.load() != 0) {
    const auto lasted =
        std::chrono::duration_cast<std::chrono::microseconds>(now - impl_->tone_start);
    impl_->last_tone_samples =
        static_cast<unsigned>(std::min<int64_t>(lasted.count(), 1000000) * kSampleRate / 1000000);
  }
  impl_->freq_hz = freq_hz;
  impl_->notify(kSpeaker);
}

void SdlHost::child_running(bool running) {
  impl_->wait_for_display();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming_child = running;
  }
  // At once: the child takes the terminal from here on.
  std::lock_guard sdl(impl_->sdl_mutex);
  impl_->apply_state();
}

void SdlHost::idle(uint64_t deadline_us) {
  impl_->end_if_no_display();
  Machine* m = impl_->machine.load();
  if (!m) return;
  // Woken by input: the poll that slept may be the very call that read the old state (a mouse
  // read polls after it reads), so the program gets one more pass before sleeping again.
  if (impl_->woken_by_input) {
    impl_->woken_by_input = false;
    return;
  }
  if (!impl_->visible.load()) {
    // No window to read events from (none yet, text mode, a child running).
    m->wait_input(deadline_us);
    impl_->woken_by_input = m->now_us() < deadline_us;
    return;
  }
  // Input not yet delivered: the program goes on at once, as a wait for input would.
  if (m->input_waiting()) return;
  std::lock_guard sdl(impl_->sdl_mutex);
  impl_->posted = false;
  impl_->answered();
  impl_->wait_for_events(*m, deadline_us);
  impl_->answered();
  impl_->woken_by_input = impl_->posted;
}

std::unique_ptr<SdlHost> make_sdl_host(const std::string& title, Renderer renderer) {
  std::unique_ptr<SdlHost> host(new SdlHost());
  SdlHost::Impl& impl = *host->impl_;
  impl.title = title;
  impl.renderer = renderer;
  impl.program_thread = std::this_thread::get_id();
  if (const char* log = std::getenv("PC_LATENCY_LOG"); log && *log) {
    impl.latency_log = std::fopen(log, "w");
    if (impl.latency_log) std::setvbuf(impl.latency_log, nullptr, _IOFBF, 1 << 16);
  }
  impl.display_ready = impl.display_opened.get_future().share();
  impl.thread = std::thread([&impl] { impl.run(); });
  g_running = &impl;
  std::atexit(stop_at_exit);
#if defined(__SANITIZE_ADDRESS__)
  // SDL's start-up may fork (D-Bus starting a session bus), and the child of a fork made while
  // another thread holds the sanitizer's allocator lock hangs for ever; under the sanitizer the
  // display opens before the program starts.
  impl.wait_for_display();
#endif
  return host;
}

}  // namespace pc
