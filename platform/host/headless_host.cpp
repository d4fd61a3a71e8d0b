#include "platform/host/headless_host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/shot_png.h"
#include "platform/pc/machine.h"

namespace pc {

HeadlessHost::HeadlessHost(std::string program, std::vector<Step> steps, std::string script_name,
                           std::string start_dir,
                           std::optional<std::chrono::milliseconds> settle_limit)
    : steps_(std::move(steps)),
      program_(std::move(program)),
      script_name_(std::move(script_name)),
      start_dir_(std::move(start_dir)),
      settle_limit_(settle_limit) {}

HeadlessHost::~HeadlessHost() {
  if (watchdog_.joinable()) {
    {
      std::lock_guard lock(watch_mutex_);
      stopping_ = true;
    }
    watch_cv_.notify_all();
    watchdog_.join();
  }
}

void HeadlessHost::attach(Machine& machine) {
  machine_ = &machine;
  if (!settle_limit_) return;
  if (!watchdog_.joinable()) watchdog_ = std::thread([this] { watch(); });
  arm();  // the program's start-up must settle too
}

void HeadlessHost::arm() {
  if (!settle_limit_) return;
  {
    std::lock_guard lock(watch_mutex_);
    armed_ = true;
    deadline_ = std::chrono::steady_clock::now() + *settle_limit_;
    watched_line_ = step_line_;
  }
  watch_cv_.notify_all();
}

void HeadlessHost::disarm() {
  if (!settle_limit_) return;
  std::lock_guard lock(watch_mutex_);
  armed_ = false;
}

void HeadlessHost::watch() {
  std::unique_lock lock(watch_mutex_);
  while (!stopping_) {
    if (!armed_) {
      watch_cv_.wait(lock);
    } else if (watch_cv_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
               std::chrono::steady_clock::now() >= deadline_) {
      time_out(watched_line_);
    }
  }
}

void HeadlessHost::time_out(int line) {
  // An exit code alone would leave whoever reads the output guessing why the program stopped.
  const std::string what = line == 0 ? "its start" : script_name_ + " line " + std::to_string(line);
  std::fprintf(stderr,
               "%s: %s did not settle within %lld ms; the headless host ended it (exit code "
               "%d)\n",
               program_.c_str(), what.c_str(), static_cast<long long>(settle_limit_->count()),
               kTimeoutExit);
  machine_->trace.line("timeout");
  machine_->end_process(kTimeoutExit);
}

void HeadlessHost::child_running(bool running) {
  if (running) {
    disarm();
  } else {
    arm();
  }
}

void HeadlessHost::idle(uint64_t /*deadline_us*/) {
  disarm();
  // A quiet poll may be the very call that read the new input (a mouse read polls after it
  // reads): give the program one more pass to act on it before the next step looks or acts.
  if (!rested_) {
    rested_ = true;
    arm();
    return;
  }
  while (pending_.empty()) {
    if (next_step_ >= steps_.size()) {
      machine_->trace.line("end of script");
      machine_->end_process(kEndOfScriptExit);
    }
    step_line_ = steps_[next_step_].line;
    expand(steps_[next_step_++]);
  }
  Action action = pending_.front();
  pending_.pop_front();
  rested_ = false;
  switch (action.kind) {
    case Action::Kind::tick:
      machine_->clock().advance_to(machine_->next_tick_us());
      break;
    case Action::Kind::pointer: {
      // Where the pointer is now: the driver's position, which is the script's last move
      // unless the program has moved the mouse itself.
      InputEvent e;
      e.kind = InputEvent::Kind::mouse_move;
      e.x = static_cast<int16_t>(machine_->mouse.x());
      e.y = static_cast<int16_t>(machine_->mouse.y());
      machine_->post(e);
      break;
    }
    case Action::Kind::post:
      machine_->post(action.event);
      break;
  }
  arm();
}

void HeadlessHost::post_move(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_move;
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  pending_.push_back({Action::Kind::post, e});
}

void HeadlessHost::post_button(uint8_t button, bool down) {
  // A window's button event carries the pointer's position, and its host posts that first (a
  // move, a no-op where the pointer already is). With a button held the machine delivers such
  // a move on a poll of its own, which keeps a quick release from overtaking the first read of
  // a loop that the press started (design's canvas). The same here, so that a click acts as a
  // quick click in the window does.
  pending_.push_back({Action::Kind::pointer, {}});
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_button;
  e.button = button;
  e.down = down;
  pending_.push_back({Action::Kind::post, e});
}

void HeadlessHost::expand(const Step& step) {
  using K = Step::Kind;
  switch (step.kind) {
    case K::move:
      post_move(step.x1, step.y1);
      break;
    case K::down:
    case K::up:
      post_button(step.button, step.kind == K::down);
      break;
    case K::click:
      if (step.has_position) post_move(step.x1, step.y1);
      post_button(step.button, true);
      post_button(step.button, false);
      break;
    case K::drag: {
      post_move(step.x1, step.y1);
      post_button(step.button, true);
      // Bresenham's line: every pixel between, so the program sees a hand's drag.
      int x = step.x1, y = step.y1;
      const int dx = std::abs(step.x2 - x), dy = -std::abs(step.y2 - y);
      const int sx = x < step.x2 ? 1 : -1, sy = y < step.y2 ? 1 : -1;
      int err = dx + dy;
      while (x != step.x2 || y != step.y2) {
        const int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
        post_move(x, y);
      }
      post_button(step.button, false);
      break;
    }
    case K::key:
    case K::type:
      for (const BiosKey& k : step.keys) {
        InputEvent e;
        e.kind = InputEvent::Kind::key;
        e.scan = k.scan;
        e.ch = k.ch;
        pending_.push_back({Action::Kind::post, e});
      }
      break;
    case K::wait:
      for (int i = 0; i < step.count; ++i) pending_.push_back({Action::Kind::tick, {}});
      break;
    case K::shot:
    case K::pixel:
      look(step);
      break;
  }
}

void HeadlessHost::look(const Step& step) {
  // Composed here, the one place that looks at the picture: no present ever composes one.
  Frame frame;
  machine_->vga.compose(frame);
  if (machine_->vga.mode == VideoMode::vga16 && machine_->mouse.cursor_shown()) {
    machine_->mouse.overlay_cursor(frame);
  }
  if (step.kind == Step::Kind::pixel) {
    if (step.x1 < 0 || step.y1 < 0 || step.x1 >= frame.width || step.y1 >= frame.height) {
      step_failed(step, "pixel " + std::to_string(step.x1) + " " + std::to_string(step.y1) +
                            " is outside the " + std::to_string(frame.width) + "x" +
                            std::to_string(frame.height) + " picture");
    }
    machine_->trace.line("pixel %d %d %d", step.x1, step.y1,
                         frame.index[static_cast<size_t>(step.y1) * frame.width + step.x1]);
    return;
  }
  std::filesystem::path path(step.file);
  if (path.is_relative()) path = std::filesystem::path(start_dir_) / path;
  std::string error = write_shot_png(path.string(), frame);
  if (!error.empty()) step_failed(step, "cannot write " + path.string() + ": " + error);
  machine_->trace.line("shot %s", step.file.c_str());
}

void HeadlessHost::step_failed(const Step& step, const std::string& message) {
  std::fprintf(stderr, "%s line %d: %s\n", script_name_.c_str(), step.line, message.c_str());
  machine_->end_process(kBadScriptExit);
}

std::unique_ptr<HeadlessHost> make_headless_host(const char* program_name) {
  std::string text, name = "script";
  const char* path = std::getenv("PC_SCRIPT");
  const bool scripted = path && *path;
  if (scripted) {
    name = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read the script %s\n", program_name, path);
      std::exit(kBadScriptExit);
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  Script script = parse_script(text);
  if (script.error) {
    std::fprintf(stderr, "%s: %s line %d: %s\n", program_name, name.c_str(), script.error->line,
                 script.error->message.c_str());
    std::exit(kBadScriptExit);
  }
  // Tests of the watchdog itself set a short limit instead of waiting the full 10 s. It is
  // read and checked also where no watchdog runs, so that a bad value never passes unseen.
  std::chrono::milliseconds limit = std::chrono::seconds(10);
  if (const char* ms = std::getenv("PC_SETTLE_MS"); ms && *ms) {
    char* end = nullptr;
    const long value = std::strtol(ms, &end, 10);
    if (*end != '\0' || value <= 0) {
      std::fprintf(stderr, "%s: PC_SETTLE_MS=%s is not a number of milliseconds\n", program_name,
                   ms);
      std::exit(kBadScriptExit);
    }
    limit = std::chrono::milliseconds(value);
  }
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  // The watchdog is for scripted test runs; a run without a script takes as long as it takes.
  return std::make_unique<HeadlessHost>(program_name, std::move(script.steps), name, cwd,
                                        scripted ? std::optional(limit) : std::nullopt);
}

}  // namespace pc
