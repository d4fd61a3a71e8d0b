#pragma once
// The window's event loop: it reads the window's events and hands the program what they mean
// (the mouse in screen pixels of the picture, its buttons, the keys of sdl_keys.h; the close
// box is F12, a second close ends the process), and redraws the window when it lost its
// picture. The program's own thread waits here for the events while it idles, so that an input
// costs no hand-over to another thread: on X on the display's connection itself, one system
// call; elsewhere in SDL's own wait. While input streams in, what arrives right after a picture
// went out can show only with the next one, a refresh later: the events then wait in the
// connection until shortly before that and are read in one go.
//
// Under the window host's lock, except answered() and busy_from(), which any thread may call:
// the host thread answers the window for a program that has not read its events for a while.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/host/sdl_keys.h"
#include "platform/host/sdl_latency_log.h"
#include "platform/host/sdl_window.h"

namespace pc {

class Machine;

class SdlEvents {
 public:
  // `end` ends the process with an exit code (the second close).
  SdlEvents(SdlWindow& window, LatencyLog& latency_log, std::function<void(int)> end);
  void attach(Machine& machine) { machine_ = &machine; }

  // Handles every event waiting; true when the window needs drawing again.
  bool pump();
  // The program's thread, idle: returns when input went to the machine or machine time
  // reached deadline_us.
  void wait(Machine& m, uint64_t deadline_us, uint64_t refresh_us);
  // Whether input went to the machine since the program's thread began to wait.
  bool posted() const { return posted_; }

  // The events are being read now; the program counts as busy from busy_from() on.
  void answered();
  std::chrono::steady_clock::time_point busy_from() const;

 private:
  bool take_events();
  bool handle(const SDL_Event& e);
  void post(const InputEvent& e);
  void mouse_to(int x, int y);

  SdlWindow& window_;
  LatencyLog& latency_log_;
  std::function<void(int)> end_;
  SdlKeys keys_;
  std::atomic<Machine*> machine_{nullptr};
  int close_requests_ = 0;
  bool posted_ = false;
  std::optional<std::chrono::steady_clock::time_point> input_at_;  // the last input came
  bool look_first_ = true;  // calls since SDL last read the events may have read some
  std::atomic<std::chrono::steady_clock::rep> answered_at_{0};
};

}  // namespace pc
