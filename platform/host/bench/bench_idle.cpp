// Measures a program in a real window (the SDL host, no script), on the X server of DISPLAY:
//
//   bench_idle [PROGRAM [ARGS...]]        default PROGRAM: the host's probe
//
// Idle: the program's processor time (all its threads, from /proc) per second of real time over
// about 5 s, while it waits in its poll loop. Goal: at most 0.5% of one core.
//
// Latency: the pointer is moved into the window 50 times; the host logs each mouse event it
// receives and each picture it puts on screen (PC_LATENCY_LOG), and the figure is the time from
// an event to the next present. This needs a program that redraws when the mouse moves and is
// otherwise still, as the probe (a box at the mouse) or a toolkit program with its cursor.
// Goal: within one frame at 60 Hz (16.7 ms).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/testing/child.h"
#include "platform/host/testing/latency_log.h"
#include "platform/host/testing/x_display.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

uint64_t now_us() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
          .count());
}

// utime + stime of a process, in seconds, in clock ticks (10 ms here).
double cpu_seconds_coarse(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t paren = all.rfind(')');
  if (paren == std::string::npos) return -1;
  std::istringstream fields(all.substr(paren + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Processor time of all the process's threads, in seconds, to the nanosecond where the kernel
// keeps schedstat; else the coarse figure.
double cpu_seconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  double total = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) {
      total += static_cast<double>(ns) / 1e9;
      any = true;
    }
  }
  return any ? total : cpu_seconds_coarse(pid);
}

struct Stats {
  double median_ms = 0, worst_ms = 0;
  size_t n = 0;
};

Stats stats(std::vector<double> ms) {
  Stats s;
  s.n = ms.size();
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.median_ms = ms[ms.size() / 2];
  s.worst_ms = ms.back();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> program;
  for (int i = 1; i < argc; ++i) program.push_back(argv[i]);
  if (program.empty()) program.push_back(HOSTPROBE);
  const std::string title = std::filesystem::path(program[0]).filename().string();
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "bench_idle: no DISPLAY; run it under xvfb-run or in a desktop\n");
    return 2;
  }

  char dir_pattern[] = "/tmp/bench-XXXXXX";
  if (!::mkdtemp(dir_pattern)) return 2;
  const std::string dir = dir_pattern, log = dir + "/latency.log";
  e2e::Child child(program, {{"PC_HOST", ""}, {"PC_LATENCY_LOG", log}}, dir + "/out.txt",
                   dir + "/err.txt");
  e2e::XClient x(display);
  if (!child.started() || !x.ok()) {
    std::fprintf(stderr, "bench_idle: cannot start %s or reach %s\n", program[0].c_str(), display);
    return 2;
  }
  unsigned long window = 0;
  for (auto until = Clock::now() + 10s; !window && Clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    window = x.find_window(title);
  }
  if (!window) {
    std::fprintf(stderr, "bench_idle: no window titled %s appeared (see %s)\n", title.c_str(),
                 dir.c_str());
    return 1;
  }
  int win_w = 0, win_h = 0;
  x.size(window, win_w, win_h);
  std::this_thread::sleep_for(1500ms);  // start-up done, the program waits in its loop

  const double cpu0 = cpu_seconds(child.pid());
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(5s);
  const double cpu1 = cpu_seconds(child.pid());
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const double idle_percent = (cpu1 - cpu0) / wall * 100.0;

  // 50 moves to distinct points, one every 50 ms so that each is its own frame.
  std::vector<uint64_t> warps;
  for (int i = 0; i < 50; ++i) {
    const int px = win_w / 16 + (i % 25) * std::max(1, win_w / 40);
    const int py = win_h / 4 + (i / 25) * std::max(1, win_h / 30);
    warps.push_back(now_us());
    x.warp(window, px, py);
    std::this_thread::sleep_for(50ms);
  }
  std::this_thread::sleep_for(200ms);
  child.stop();

  const auto [events, presents] = e2e::read_latency_log(log);
  std::vector<double> event_ms, warp_ms;
  for (size_t i = 0; i < warps.size(); ++i) {
    const uint64_t next_warp = i + 1 < warps.size() ? warps[i + 1] : ~uint64_t{0};
    auto e = std::lower_bound(events.begin(), events.end(), warps[i]);
    if (e == events.end() || *e >= next_warp) continue;
    auto p = std::lower_bound(presents.begin(), presents.end(), *e);
    if (p == presents.end() || *p >= next_warp) continue;
    event_ms.push_back(static_cast<double>(*p - *e) / 1000.0);
    warp_ms.push_back(static_cast<double>(*p - warps[i]) / 1000.0);
  }
  const Stats ev = stats(event_ms), wp = stats(warp_ms);

  std::printf("program: %s (window %dx%d)\n", program[0].c_str(), win_w, win_h);
  std::printf("idle: %.3f%% of one core (%.1f ms of processor time in %.1f s)  goal <= 0.5%%\n",
              idle_percent, (cpu1 - cpu0) * 1000.0, wall);
  std::printf(
      "latency, mouse event to present: median %.2f ms, worst %.2f ms (%zu of %zu moves)"
      "  goal <= 16.7 ms\n",
      ev.median_ms, ev.worst_ms, ev.n, warps.size());
  std::printf("latency, pointer warp to present: median %.2f ms, worst %.2f ms\n", wp.median_ms,
              wp.worst_ms);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ev.n == 0 ? 1 : 0;
}
