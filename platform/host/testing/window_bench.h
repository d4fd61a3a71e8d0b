#pragma once
// What the window benchmarks share, written once so that they start a program and read their
// figures the same way: a scratch folder, a program started in a window on the X server of
// DISPLAY with where its picture lies in that window, the processor time over a wait, the median
// and worst of a set of times, and the time from each pointer warp to the picture that shows it.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/testing/child.h"
#include "platform/host/testing/latency_log.h"
#include "platform/host/testing/x_display.h"

namespace e2e {

// A fresh folder /tmp/TAG-XXXXXX, or "" when none can be made. The benchmarks leave it in place
// when a run fails, for a look at what the program wrote.
std::string make_scratch_dir(const std::string& tag);

struct WindowLaunch {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH
  std::string title;              // of the window to wait for
  std::string dir;                // where the program's output (and its latency log) go
  std::string cwd;                // where it starts (a DOS program finds its files there); "": here
  bool latency_log = true;        // PC_LATENCY_LOG=dir/latency.log
  int picture_width = 320, picture_height = 240;  // the program's screen
};

// A program started in the window host (PC_HOST=""), as a user starts it, and its window once
// it appeared (within 10 s). The picture lies at a whole scale in the window, centred.
class WindowStart {
 public:
  WindowStart(const std::string& display, const WindowLaunch& launch);
  bool ok() const { return child_->started() && window_ != 0; }
  // Looks the window up and measures it again: SDL's GL renderer makes a new window in place of
  // the first one.
  void find_again();

  XClient& x() const { return *x_; }
  Child& child() const { return *child_; }
  pid_t pid() const { return child_->pid(); }
  unsigned long window() const { return window_; }
  const std::string& log() const { return log_; }  // the latency log's path, or ""
  int width() const { return width_; }             // the window's inside
  int height() const { return height_; }
  int scale() const { return scale_; }
  int left() const { return left_; }  // where the picture's top-left corner is in the window
  int top() const { return top_; }
  // The pointer to the middle of the window's block for screen pixel (sx, sy) of the picture.
  void warp(int sx, int sy) const;

 private:
  void measure();

  WindowLaunch launch_;
  std::string log_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<Child> child_;
  unsigned long window_ = 0;
  int width_ = 0, height_ = 0, scale_ = 1, left_ = 0, top_ = 0;
};

// The processor time of a process (all its threads) over a wait of this thread, and the real
// time that the wait took.
struct CpuTime {
  double seconds = 0, wall = 0;
  double percent() const { return seconds / wall * 100.0; }  // of one core
  double ms() const { return seconds * 1000.0; }
};
CpuTime cpu_over(pid_t pid, std::chrono::milliseconds wait);

struct Stats {
  double median_ms = 0, worst_ms = 0;  // 0 when there are none
  size_t n = 0;
};
Stats median_worst(std::vector<double> ms);

// For each warp (steady_now_us), the first mouse event the host received after it and the first
// present after that event, both before the next warp; a warp that misses either is left out.
struct WarpLatency {
  Stats event_to_present, warp_to_present;
};
WarpLatency warp_latency(const std::vector<uint64_t>& warps, const LatencyLog& log);

}  // namespace e2e
