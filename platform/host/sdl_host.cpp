// The window host: the Host calls of the program's thread, and the host thread that opens the
// display and the new mode's window while the program starts, plays the speaker and answers the
// window while the program is busy. The window and its picture are in sdl_window.h, the event
// loop in sdl_events.h, the sound in sdl_sound.h, the drivers in sdl_drivers.h.
#include "platform/host/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/host/sdl_drivers.h"
#include "platform/host/sdl_events.h"
#include "platform/host/sdl_latency_log.h"
#include "platform/host/sdl_sound.h"
#include "platform/host/sdl_window.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

// Work the program's thread hands to the host thread.
enum Work : unsigned {
  kMode = 1,
  kSpeaker = 2,
  kQuit = 4,
  kLook = 8,  // the window was shown or hidden
};

}  // namespace

struct SdlHost::Impl {
  Impl(const std::string& program, Renderer how)
      : title(program),
        renderer(how),
        window(title, renderer, std::this_thread::get_id(), latency_log,
               [this](int code) { end(code); }),
        events(window, latency_log, [this](int code) { end(code); }),
        sound(title) {}

  std::string title;
  Renderer renderer;
  LatencyLog latency_log;  // PC_LATENCY_LOG, written by the window and its events
  std::atomic<uint64_t> refresh_us{16666};
  std::thread thread;
  std::atomic<Machine*> machine{nullptr};

  // Requests of the program's thread to the host thread, under `mutex`.
  std::mutex mutex;
  std::condition_variable work_cv;
  unsigned work = 0;
  int incoming_mode = 3;
  bool incoming_child = false;

  // The window and its events: one thread at a time, under `sdl_mutex`.
  std::mutex sdl_mutex;
  SdlWindow window;
  SdlEvents events;
  std::atomic<bool> visible{false};  // window.shown(), to look at without the lock

  SdlSound sound;  // host thread, but for tone()

  bool woken_by_input = false;  // program thread

  std::atomic<bool> display_failed{false};
  std::promise<void> display_opened;  // set when the display opened or failed to
  std::shared_future<void> display_ready;
  std::string display_error;  // under `mutex`

  void notify(unsigned what);
  void run();
  bool open_display();
  void no_display(const std::string& why);
  void end_if_no_display();
  void wait_for_display();
  void apply_state();
  void looked_after_window();
  bool busy() const;
  void shut_down();
  [[noreturn]] void end(int code) {
    if (Machine* m = machine.load()) m->end_process(code);
    std::_Exit(code);
  }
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

bool SdlHost::Impl::open_display() {
  // Ctrl+C in the terminal and a test's SIGTERM end the program as they always do.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software picture goes straight to X's shared memory: SDL would otherwise put a GL
  // texture behind the window surface and load the whole GL stack for it.
  if (renderer == Renderer::software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::lock_guard sdl(sdl_mutex);
  choose_video_drivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    no_display(display_missing(SDL_GetError()));
    SDL_Quit();
    return false;
  }
  if (std::string why = invisible_driver(); !why.empty()) {
    SDL_Quit();
    no_display(why);
    return false;
  }
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.refresh_rate > 0) {
    refresh_us = 1000000 / static_cast<uint64_t>(desktop.refresh_rate);
  }
  return true;
}

bool SdlHost::Impl::busy() const {
  return visible.load() && std::chrono::steady_clock::now() >= events.busy_from();
}

void SdlHost::Impl::run() {
  if (!open_display()) return;
  display_opened.set_value();

  for (;;) {
    unsigned what = 0;
    {
      std::unique_lock lock(mutex);
      const auto has_work = [&] { return work != 0; };
      // While the window shows, look now and then whether the program still reads its
      // events, and while it does not, answer the window once a refresh for it; else sleep
      // until there is work (or the sound device is due to close).
      std::optional<std::chrono::steady_clock::time_point> until = sound.close_at();
      if (visible.load()) {
        const auto check =
            busy() ? std::chrono::steady_clock::now() + std::chrono::microseconds(refresh_us.load())
                   : events.busy_from();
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
    if (what & kSpeaker) sound.played();
    sound.close_if_due();
    const bool answer = busy();
    if (!(what & kMode) && !answer) continue;
    std::lock_guard sdl(sdl_mutex);
    // A new mode's window opens now, hidden, while the program draws its first screen.
    if (what & kMode) apply_state();
    if (answer && events.pump()) window.redraw();
  }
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
  window.set_state(m, c);
  looked_after_window();
}

// After the window may have shown or hidden: the host thread looks after a shown window while
// the program is busy, and learns of it.
void SdlHost::Impl::looked_after_window() {
  const bool shown = window.shown();
  if (shown) events.answered();
  if (visible.exchange(shown) != shown) notify(kLook);
}

void SdlHost::Impl::shut_down() {
  // The program's thread may be stopped anywhere, also in a call that holds the window (an exit
  // from a handler): the process ends either way, and SDL is closed only when it is free.
  std::unique_lock sdl(sdl_mutex, std::try_to_lock);
  sound.close();
  if (!sdl.owns_lock()) return;
  window.close();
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

SdlHost::SdlHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlHost::~SdlHost() {
  if (g_running.load() == impl_.get()) stop_at_exit();
}

void SdlHost::attach(Machine& machine) {
  impl_->machine = &machine;
  impl_->events.attach(machine);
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
  impl_->window.take(frame);
  impl_->looked_after_window();
}

uint64_t SdlHost::refresh_us() const {
  return impl_->refresh_us.load();
}

void SdlHost::speaker(unsigned freq_hz) {
  impl_->end_if_no_display();
  impl_->sound.tone(freq_hz);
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
  impl_->events.answered();
  impl_->events.wait(*m, deadline_us, impl_->refresh_us.load());
  impl_->events.answered();
  impl_->woken_by_input = impl_->events.posted();
}

std::unique_ptr<SdlHost> make_sdl_host(const std::string& title, Renderer renderer) {
  std::unique_ptr<SdlHost> host(new SdlHost(std::make_unique<SdlHost::Impl>(title, renderer)));
  SdlHost::Impl& impl = *host->impl_;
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
