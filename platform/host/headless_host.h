#pragma once
// The headless host: no window and no sound, virtual time, input from a script. It runs on the
// program's thread: whenever the program settles, it carries out the next step. Settled means
// two quiet polls (Host::idle) after the last action, so that the program has had a whole pass
// to act on what its last poll read.
// Looking steps (shot, pixel) run at once; input steps post one event and return so that the
// program settles again before the next; `wait N` lets one timer tick pass per settle. A button
// change comes after a move to where the mouse is, as the window host gives one.
//
// A watchdog thread ends the process with 124 (tracing `timeout`, and saying so on standard
// error) when the program does not settle within 10 s of real time; when the script is used
// up, the host traces `end of script` and ends the process with 3. The watchdog is for
// scripted test runs: a run without a script (a console program started from a terminal) has
// none, and takes as long as it takes.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/script.h"
#include "platform/pc/host.h"

namespace pc {

class Machine;
class Trace;

inline constexpr int kEndOfScriptExit = 3;
inline constexpr int kTimeoutExit = 124;
inline constexpr int kBadScriptExit = 2;

class HeadlessHost : public Host {
 public:
  // `program` and `script_name` name the program and the script in messages; `start_dir` is
  // where relative shot paths go. Without a `settle_limit` no watchdog runs.
  HeadlessHost(std::string program, std::vector<Step> steps, std::string script_name,
               std::string start_dir, std::optional<std::chrono::milliseconds> settle_limit);
  ~HeadlessHost() override;

  // After Machine::boot: the host drives this machine, and the watchdog starts counting.
  void attach(Machine& machine);

  void idle(uint64_t deadline_us) override;
  bool virtual_time() const override { return true; }
  // Nothing is shown: the picture is composed only when a step looks at it.
  bool shows_pictures() const override { return false; }
  // A spawned program may take as long as it likes; the watchdog waits for it.
  void child_running(bool running) override;

 private:
  struct Action {
    enum class Kind { post, tick, pointer } kind;  // pointer: a move to where the mouse is
    InputEvent event;
  };
  void expand(const Step& step);
  void look(const Step& step);  // shot, pixel
  [[noreturn]] void step_failed(const Step& step, const std::string& message);
  void post_move(int x, int y);
  void post_button(uint8_t button, bool down);

  void arm();
  void disarm();
  void watch();
  [[noreturn]] void time_out(int line);

  std::vector<Step> steps_;
  size_t next_step_ = 0;
  std::deque<Action> pending_;
  bool rested_ = false;  // the program made a quiet pass since the last action
  std::string program_, script_name_, start_dir_;
  Machine* machine_ = nullptr;
  int step_line_ = 0;  // the script line of the step being carried out, 0 for the start-up

  std::optional<std::chrono::milliseconds> settle_limit_;
  std::mutex watch_mutex_;
  std::condition_variable watch_cv_;
  bool armed_ = false, stopping_ = false;
  std::chrono::steady_clock::time_point deadline_;
  int watched_line_ = 0;  // step_line_ when the watchdog was armed
  std::thread watchdog_;
};

// Reads PC_SCRIPT (unset or empty: no script, and no watchdog) and PC_SETTLE_MS, and makes the
// host; on a bad script it says so on standard error, naming the line, and ends the process
// with kBadScriptExit.
std::unique_ptr<HeadlessHost> make_headless_host(const char* program_name);

}  // namespace pc
