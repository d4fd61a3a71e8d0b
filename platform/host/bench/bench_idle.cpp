// Measures a program in a real window (the SDL host, no script), on the X server of DISPLAY:
//
//   bench_idle [PROGRAM [ARGS...]]        default PROGRAM: the host's probe
//
// Start-up: five starts, each from the launch to the first time the window shows what the
// program's headless start-up shot shows (its stable first frame), and whether anything else
// was on show before it (a half-drawn screen). Goal: at most 100 ms, nothing half-drawn.
// Memory: resident (VmRSS) in the window once started, and whether the GL stack is loaded.
// Goal: at most 40 MiB.
// Idle: the program's processor time (all its threads, from /proc) per second of real time over
// about 5 s, while it waits in its poll loop. Goal: at most 0.5% of one core.
// Latency: the pointer is moved into the window 50 times, 50 ms apart; the host logs each mouse
// event it receives and each picture it puts on screen (PC_LATENCY_LOG), and the figure is the
// time from an event to the next present. Goal: median within half a refresh, worst within one
// refresh and the present.
// Hover: the pointer moves one picture pixel at a time round a rectangle over the picture, at
// 1000 Hz and at 125 Hz for 3 s each: presents per second (goal: at most the refresh rate),
// processor time (goal: at most 10% of one core at 1000 Hz) and the wait from each move sent
// to the next present.
//
// The figures need a program that redraws when the mouse moves and is otherwise still, as the
// probe (a box at the mouse) or a toolkit program with its cursor.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/latency_log.h"
#include "platform/host/testing/process_stats.h"
#include "platform/host/testing/window_bench.h"
#include "platform/host/testing/window_image.h"
#include "platform/host/testing/x_display.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::median_worst;
using e2e::Stats;
using e2e::steady_now_us;

// The wait from each time to the first present after it.
Stats to_next_present(const std::vector<uint64_t>& times, const std::vector<uint64_t>& presents) {
  std::vector<double> ms;
  for (uint64_t t : times) {
    auto p = std::lower_bound(presents.begin(), presents.end(), t);
    if (p != presents.end()) ms.push_back(static_cast<double>(*p - t) / 1000.0);
  }
  return median_worst(ms);
}

size_t count_in(const std::vector<uint64_t>& times, uint64_t from, uint64_t to) {
  return static_cast<size_t>(
      std::count_if(times.begin(), times.end(), [&](uint64_t t) { return t >= from && t < to; }));
}

struct Launch {
  std::vector<std::string> program;
  std::string title, dir;
};

bool all_black(const e2e::RgbImage& image) {
  return std::all_of(image.rgb.begin(), image.rgb.end(), [](uint32_t c) { return c == 0; });
}

void StartUp(const Launch& launch, e2e::XClient& x) {
  e2e::Options headless;
  headless.args.assign(launch.program.begin() + 1, launch.program.end());
  const e2e::Run shot = e2e::run(launch.program[0], "shot a.png\n", headless);
  if (shot.exit_code != 3) {
    std::printf("start-up: skipped, the headless shot failed (%d)\n", shot.exit_code);
    return;
  }
  const e2e::Image expected = e2e::read_png(shot.dir + "/a.png");
  std::vector<double> first_ms;
  int half_drawn = 0, failed = 0;
  for (int start = 0; start < 5; ++start) {
    const uint64_t t0 = steady_now_us();
    e2e::Child child(launch.program, {{"PC_HOST", ""}}, launch.dir + "/start.out",
                     launch.dir + "/start.err");
    bool seen_other = false, done = false;
    for (auto until = Clock::now() + 10s; !done && Clock::now() < until;) {
      const e2e::RgbImage shown = x.capture(launch.title);
      if (shown.width == 0) {
        std::this_thread::sleep_for(500us);
        continue;
      }
      if (e2e::scaled_mismatches(shown, expected) == 0) {
        first_ms.push_back(static_cast<double>(steady_now_us() - t0) / 1000.0);
        done = true;
      } else if (!all_black(shown)) {
        seen_other = true;
      }
    }
    failed += !done;
    half_drawn += seen_other;
    child.stop();
    // The next start must not find this one's window.
    for (auto until = Clock::now() + 5s; x.find_window(launch.title) && Clock::now() < until;)
      std::this_thread::sleep_for(10ms);
  }
  const Stats s = median_worst(first_ms);
  std::printf(
      "start to stable first frame: median %.1f ms, worst %.1f ms (%zu starts; %d showed "
      "something else first, %d never showed it)  goal <= 100 ms\n",
      s.median_ms, s.worst_ms, s.n, half_drawn, failed);
}

// The pointer goes round a rectangle over the picture, one picture pixel an event.
void Hover(const e2e::WindowStart& w, std::chrono::microseconds pace, double refresh_hz) {
  std::vector<std::pair<int, int>> path;
  for (int px = 40; px < 280; ++px) path.push_back({px, 40});
  for (int py = 40; py < 200; ++py) path.push_back({280, py});
  for (int px = 280; px > 40; --px) path.push_back({px, 200});
  for (int py = 200; py > 40; --py) path.push_back({40, py});

  const double cpu0 = e2e::cpu_seconds(w.pid());
  const uint64_t t0 = steady_now_us();
  auto next = Clock::now();
  const auto end = next + 3s;
  std::vector<uint64_t> sent;
  for (size_t i = 0; next < end; ++i) {
    next += pace;
    std::this_thread::sleep_until(next);
    const auto [px, py] = path[i % path.size()];
    sent.push_back(steady_now_us());
    w.warp(px, py);
  }
  const uint64_t t1 = steady_now_us();
  const double cpu1 = e2e::cpu_seconds(w.pid());
  std::this_thread::sleep_for(100ms);
  const e2e::LatencyLog log = e2e::read_latency_log(w.log());
  const double seconds = static_cast<double>(t1 - t0) / 1e6;
  const Stats wait = to_next_present(sent, log.presents);
  std::printf(
      "hover at %.0f Hz: %.1f presents a second (refresh %.0f Hz), %.1f%% of one core, %zu "
      "events received; move sent to the next present median %.2f ms, worst %.2f ms\n",
      1e6 / static_cast<double>(pace.count()),
      static_cast<double>(count_in(log.presents, t0, t1)) / seconds, refresh_hz,
      (cpu1 - cpu0) / seconds * 100.0, count_in(log.events, t0, t1), wait.median_ms, wait.worst_ms);
}

}  // namespace

int main(int argc, char** argv) {
  Launch launch;
  for (int i = 1; i < argc; ++i) launch.program.push_back(argv[i]);
  if (launch.program.empty()) launch.program.push_back(HOSTPROBE);
  launch.title = std::filesystem::path(launch.program[0]).filename().string();
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "bench_idle: no DISPLAY; run it under xvfb-run or in a desktop\n");
    return 2;
  }
  launch.dir = e2e::make_scratch_dir("bench");
  if (launch.dir.empty()) return 2;
  e2e::XClient x(display);
  if (!x.ok()) {
    std::fprintf(stderr, "bench_idle: cannot reach %s\n", display);
    return 2;
  }
  const char* renderer = std::getenv("PC_RENDERER");
  std::printf("program: %s (renderer %s)\n", launch.program[0].c_str(),
              renderer && *renderer ? renderer : "default");
  x.park_pointer();
  StartUp(launch, x);

  e2e::WindowStart w(display, {.argv = launch.program, .title = launch.title, .dir = launch.dir});
  std::this_thread::sleep_for(1500ms);  // start-up done, the program waits in its loop
  w.find_again();
  if (!w.ok()) {
    std::fprintf(stderr, "bench_idle: no window titled %s appeared (see %s)\n",
                 launch.title.c_str(), launch.dir.c_str());
    return 1;
  }
  const int win_w = w.width(), win_h = w.height();
  std::printf("window %dx%d: resident %.1f MiB (peak %.1f MiB), GL stack %s  goal <= 40 MiB\n",
              win_w, win_h, static_cast<double>(e2e::status_kib(w.pid(), "VmRSS")) / 1024.0,
              static_cast<double>(e2e::status_kib(w.pid(), "VmHWM")) / 1024.0,
              e2e::maps_library(w.pid(), "libGL") ? "loaded" : "not loaded");

  const e2e::CpuTime idle = e2e::cpu_over(w.pid(), 5s);
  std::printf("idle: %.3f%% of one core (%.1f ms of processor time in %.1f s)  goal <= 0.5%%\n",
              idle.percent(), idle.ms(), idle.wall);

  // 50 moves to distinct points, one every 50 ms so that each is its own frame.
  std::vector<uint64_t> warps;
  for (int i = 0; i < 50; ++i) {
    const int px = win_w / 16 + (i % 25) * std::max(1, win_w / 40);
    const int py = win_h / 4 + (i / 25) * std::max(1, win_h / 30);
    warps.push_back(steady_now_us());
    w.x().warp(w.window(), px, py);
    std::this_thread::sleep_for(50ms);
  }
  std::this_thread::sleep_for(200ms);
  const auto [ev, wp] = e2e::warp_latency(warps, e2e::read_latency_log(w.log()));
  std::printf(
      "latency, mouse event to present: median %.2f ms, worst %.2f ms (%zu of %zu moves)"
      "  goal: median <= 8.3 ms, worst <= 16.7 ms + the present\n",
      ev.median_ms, ev.worst_ms, ev.n, warps.size());
  std::printf("latency, pointer warp to present: median %.2f ms, worst %.2f ms\n", wp.median_ms,
              wp.worst_ms);

  const double refresh_hz = 60.0;  // what the X server reports (Xvfb: none, so 60)
  Hover(w, 1000us, refresh_hz);
  Hover(w, 8000us, refresh_hz);
  w.child().stop();
  if (ev.n == 0) {
    std::printf("no move reached the window: see %s\n", launch.dir.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(launch.dir, ec);
  return 0;
}
