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
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/testing/latency_log.h"
#include "platform/host/testing/process_stats.h"
#include "platform/host/testing/window_bench.h"

namespace {

using namespace std::chrono_literals;

int Bench(const std::string& display, const std::string& name) {
  const std::string dir = e2e::make_scratch_dir("demos-bench");
  if (dir.empty()) return 2;
  // The demos read their files from the current directory: the run tree's demos folder.
  const e2e::WindowStart w(
      display,
      {.argv = {std::string(RUN_DEMOS) + "/" + name}, .title = name, .dir = dir, .cwd = RUN_DEMOS});
  if (!w.ok()) {
    std::fprintf(stderr, "%s: no window appeared (see %s)\n", name.c_str(), dir.c_str());
    return 1;
  }
  w.warp(160, 180);
  std::this_thread::sleep_for(1500ms);
  const e2e::CpuTime idle = e2e::cpu_over(w.pid(), 5s);

  // Screen x 319 and 0 of the picture: the window's edges, each of which pans the view.
  std::vector<uint64_t> warps;
  for (int i = 0; i < 50; ++i) {
    warps.push_back(e2e::steady_now_us());
    w.warp(i % 2 == 0 ? 319 : 0, 180);
    std::this_thread::sleep_for(100ms);
  }
  std::this_thread::sleep_for(200ms);
  w.child().stop();

  const auto [ev, wp] = e2e::warp_latency(warps, e2e::read_latency_log(w.log()));
  std::printf("%s (window %dx%d)\n", name.c_str(), w.width(), w.height());
  std::printf("  idle: %.3f%% of one core (%.1f ms of processor time in %.1f s)  goal <= 0.5%%\n",
              idle.percent(), idle.ms(), idle.wall);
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
