// The demos' speed in a real window, run from the run tree's demos folder as a user would:
//
//   demos_bench [PROGRAM...]      (default: boxdemo boxdemo2 mgrdemo; run.sh starts an X server)
//
// Idle: the program's processor time per second of real time while it waits on its main screen,
// over about 5 s; mgrdemo's spinner turns all the while. Goal: at most 0.5% of one core.
//
// Pan: the pointer jumps 50 times between the window's left and right edges, one jump every
// 100 ms; each jump moves the view by 9 pixels. The figure is the time from the mouse event the
// host received to the next picture it put on the screen, which is the one that shows the new
// view (the pan waits for the retrace, as the card latches the start address there).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// Processor time of all the process's threads, in seconds.
double cpu_seconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  double total = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) total += static_cast<double>(ns) / 1e9;
  }
  return total;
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

int Bench(const std::string& display, const std::string& name) {
  char pattern[] = "/tmp/demos-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 2;
  const std::string dir = pattern, log = dir + "/latency.log";
  // The demos read their files from the current directory: the run tree's demos folder.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(RUN_DEMOS);
  e2e::Child child({std::string(RUN_DEMOS) + "/" + name},
                   {{"PC_HOST", ""}, {"PC_LATENCY_LOG", log}}, dir + "/out.txt", dir + "/err.txt");
  std::filesystem::current_path(here);
  e2e::XClient x(display);
  unsigned long window = 0;
  for (auto until = Clock::now() + 10s; child.started() && !window && Clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    window = x.find_window(name);
  }
  if (!window) {
    std::fprintf(stderr, "%s: no window appeared (see %s)\n", name.c_str(), dir.c_str());
    return 1;
  }
  int win_w = 0, win_h = 0;
  x.size(window, win_w, win_h);
  // The picture at a whole scale, centred: where screen x 0 and 319 of row 100 are.
  const int scale = std::max(1, std::min(win_w / 320, win_h / 240));
  const int ox = (win_w - 320 * scale) / 2, oy = (win_h - 240 * scale) / 2;
  auto at = [&](int sx, int sy) {
    x.warp(window, ox + sx * scale + scale / 2, oy + sy * scale + scale / 2);
  };
  at(160, 180);
  std::this_thread::sleep_for(1500ms);

  const double cpu0 = cpu_seconds(child.pid());
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(5s);
  const double cpu1 = cpu_seconds(child.pid());
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();

  std::vector<uint64_t> warps;
  for (int i = 0; i < 50; ++i) {
    warps.push_back(now_us());
    at(i % 2 == 0 ? 319 : 0, 180);
    std::this_thread::sleep_for(100ms);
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
  std::printf("%s (window %dx%d)\n", name.c_str(), win_w, win_h);
  std::printf("  idle: %.3f%% of one core (%.1f ms of processor time in %.1f s)  goal <= 0.5%%\n",
              (cpu1 - cpu0) / wall * 100.0, (cpu1 - cpu0) * 1000.0, wall);
  std::printf(
      "  pan, mouse event to the picture: median %.2f ms, worst %.2f ms (%zu of %zu jumps)"
      "  goal <= 16.7 ms\n",
      ev.median_ms, ev.worst_ms, ev.n, warps.size());
  std::printf("  pan, pointer warp to the picture: median %.2f ms, worst %.2f ms\n", wp.median_ms,
              wp.worst_ms);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ev.n == 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "demos_bench: no DISPLAY; run it with run.sh (Xvfb)\n");
    return 2;
  }
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) names.push_back(argv[i]);
  if (names.empty()) names = {"boxdemo", "boxdemo2", "mgrdemo"};
  int worst = 0;
  for (const auto& name : names) worst = std::max(worst, Bench(display, name));
  return worst;
}
