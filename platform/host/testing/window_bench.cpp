/*
 * Measures programs running in a window: starts one, finds where its picture lies, and reduces
 * processor times and latency logs to figures. Pointer warps depend on the geometry from the last
 * measurement, so a replaced or resized window has to be measured again first.
 */
#include "platform/host/testing/window_bench.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/host/testing/process_stats.h"

namespace e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string make_scratch_dir(const std::string& tag) {
  std::string pattern = "/tmp/" + tag + "-XXXXXX";
  // mkdtemp writes the final name over the X's in place, so pattern then holds the real path.
  return ::mkdtemp(pattern.data()) ? pattern : "";
}

WindowStart::WindowStart(const std::string& display, const WindowLaunch& launch) : launch_(launch) {
  std::map<std::string, std::string> env = {{"PC_HOST", ""}};
  if (launch.latency_log) {
    log_ = launch.dir + "/latency.log";
    env["PC_LATENCY_LOG"] = log_;
  }
  // The child starts in the current folder: switched to `cwd` just for the start.
  const auto here = std::filesystem::current_path();
  // The current folder belongs to the whole process, so other threads see this switch until it is
  // restored below.
  if (!launch.cwd.empty()) std::filesystem::current_path(launch.cwd);
  child_ =
      std::make_unique<Child>(launch.argv, env, launch.dir + "/out.txt", launch.dir + "/err.txt");
  std::filesystem::current_path(here);
  x_ = std::make_unique<XClient>(display);
  // Polls every 50 ms for up to 10 s; on a timeout or a failed start window_ stays 0 and ok() is
  // false.
  for (auto until = Clock::now() + 10s; child_->started() && !window_ && Clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    window_ = x_->find_window(launch.title);
  }
  measure();
}

void WindowStart::find_again() {
  window_ = x_->find_window(launch_.title);
  measure();
}

void WindowStart::measure() {
  width_ = height_ = 0;
  if (window_) x_->size(window_, width_, height_);
  // The smaller whole ratio fits both ways. A 1000x800 window with a 320x240 picture gives scale
  // 3, left 20 and top 40. The floor of 1 keeps the scale usable when the window is smaller than
  // the picture or absent.
  scale_ = std::max(1, std::min(width_ / launch_.picture_width, height_ / launch_.picture_height));
  left_ = (width_ - launch_.picture_width * scale_) / 2;
  top_ = (height_ - launch_.picture_height * scale_) / 2;
}

void WindowStart::warp(int sx, int sy) const {
  // Half a block is added to hit its middle: with scale 3 and left 20, sx 10 lands at 20 + 30 + 1
  // = 51.
  x_->warp(window_, left_ + sx * scale_ + scale_ / 2, top_ + sy * scale_ + scale_ / 2);
}

CpuTime cpu_over(pid_t pid, std::chrono::milliseconds wait) {
  const double cpu0 = cpu_seconds(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(wait);
  const double cpu1 = cpu_seconds(pid);
  // Uses the measured time, as a sleep can last longer than asked.
  return {cpu1 - cpu0, std::chrono::duration<double>(Clock::now() - t0).count()};
}

Stats median_worst(std::vector<double> ms) {
  Stats s;
  s.n = ms.size();
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  // For an even count this is the upper of the two middle values: the third of four.
  s.median_ms = ms[ms.size() / 2];
  s.worst_ms = ms.back();
  return s;
}

WarpLatency warp_latency(const std::vector<uint64_t>& warps, const LatencyLog& log) {
  std::vector<double> event_ms, warp_ms;
  for (size_t i = 0; i < warps.size(); ++i) {
    // The last warp has no successor, so its limit is the largest possible time.
    const uint64_t next_warp = i + 1 < warps.size() ? warps[i + 1] : ~uint64_t{0};
    // The binary searches need both logs in ascending time order. With warps at 1000 and 5000, an
    // event at 1200 and a present at 4000, the first warp yields 2.8 ms from the event and 3.0 ms
    // from the warp.
    auto e = std::lower_bound(log.events.begin(), log.events.end(), warps[i]);
    if (e == log.events.end() || *e >= next_warp) continue;
    auto p = std::lower_bound(log.presents.begin(), log.presents.end(), *e);
    if (p == log.presents.end() || *p >= next_warp) continue;
    event_ms.push_back(static_cast<double>(*p - *e) / 1000.0);
    warp_ms.push_back(static_cast<double>(*p - warps[i]) / 1000.0);
  }
  return {median_worst(event_ms), median_worst(warp_ms)};
}

}  // namespace e2e
