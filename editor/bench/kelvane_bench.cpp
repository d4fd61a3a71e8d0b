// kelvane's speed, run from the run tree as a user would:
//
//   kelvane_bench        (on the X server of DISPLAY; run.sh starts a private one)
//
// Idle: the editor's processor time per second of real time while it waits on its main screen
// in a window, over about 5 s. Goal: at most 0.5% of one core.
//
// Pencil stroke: 1000 mouse events (a press and 999 moves, one sprite pixel each, serpentine
// through the left grid's cells) with the left button held, and every one must be painted:
// - in the window, at a hand's pace of one event a millisecond (and a usual mouse's 8 ms): the
//   time from the last event sent to the moment the window shows its cell painted (read back
//   from the X server), presents a second and processor time while the stroke comes in, and
//   how many of the 1000 pixels the view box shows;
// - headless, as fast as the program takes them: the processing time per event over that of a
//   run without the stroke, and the pixels painted. Goal: at most 20 us an event.
//
// Drawing, in the window: the time from a mouse move to the frame that shows it, for 40 moves
// 50 ms apart, during a rubber-band line drag in the left grid, during a choice in the colour
// selector and during a drag of the palette editor's red slider (goal: within one frame at
// 60 Hz, 16.7 ms); and the processor time while the left button is held in a view box's edge
// zone and the sprite shifts once a tick.
//
// File dialog: a click on Load in a directory of 20 files and in one of 10,000 (the list holds
// 512 of them): headless, the processing time over a run without the click; in the window, the
// time from the release of the button to the frame that shows the whole dialog.
//
// Library and animation: loading a library of 10,000 sprites through L/S and showing it, headless
// (the processing time over that of loading a library of one sprite) and in the window (from the
// yes that confirms the file to the picture that shows the thumbnails); in the window the
// animation of three sprites at 25 ms and 100 ms (H and E): each frame's picture against the time
// it was due, counted from the first one, the time from one picture to the next, and the
// processor time while it plays (goal: at most 2% of one core).
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

constexpr int kEvents = 1000;

using e2e::cpu_seconds;
using e2e::steady_now_us;
using e2e::WindowStart;

// Event i of the stroke: the middle of a cell of a grid (32 x 32 cells of 4 pixels from
// (2, 74) or (137, 74)), row by row, every other row right to left.
void StrokePoint(int grid, int i, int& x, int& y, int& col, int& row) {
  row = i / 32;
  col = row % 2 == 0 ? i % 32 : 31 - i % 32;
  x = (grid == 0 ? 2 : 137) + 4 * col + 2;
  y = 74 + 4 * row + 2;
}

// kelvane started in a window as a user starts it, in `cwd` ("": here), its output in `dir`.
WindowStart StartKelvane(const std::string& display, const std::string& program,
                         const std::string& dir, const std::string& cwd = "") {
  return WindowStart(display, {.argv = {program}, .title = "kelvane", .dir = dir, .cwd = cwd});
}

// The last present of the burst that starts at `from` (presents at most 200 ms apart), or 0 for
// none; `count` gets how many presents it holds.
uint64_t LastOfBurst(const std::vector<uint64_t>& presents, uint64_t from, int* count = nullptr) {
  uint64_t last = 0;
  int shown = 0;
  for (auto p = std::lower_bound(presents.begin(), presents.end(), from); p != presents.end();
       ++p) {
    if (last != 0 && *p - last > 200000) break;
    last = *p;
    ++shown;
  }
  if (count) *count = shown;
  return last;
}

void WindowStroke(const WindowStart& win, int grid, std::chrono::microseconds pace) {
  const auto before = win.x().capture(win.window());
  int sx = 0, sy = 0, col = 0, row = 0;
  // The last event's pixel in the view box (away from the mouse cursor on the grid), as the
  // window shows it: the box shows a cell in the same pass that paints it.
  const int box_x = grid == 0 ? 1 : 67;
  StrokePoint(grid, kEvents - 1, sx, sy, col, row);
  const auto last_cell = [&] {
    return win.x().capture(win.window(), win.left() + (box_x + col) * win.scale(),
                           win.top() + (1 + row) * win.scale(), win.scale(), win.scale());
  };
  const auto cell_before = last_cell();

  StrokePoint(grid, 0, sx, sy, col, row);
  win.warp(sx, sy);
  std::this_thread::sleep_for(100ms);
  const double cpu0 = cpu_seconds(win.pid());
  const uint64_t first = steady_now_us();
  win.x().button(1, true);
  auto next = Clock::now();
  for (int i = 1; i < kEvents; ++i) {
    next += pace;
    std::this_thread::sleep_until(next);
    StrokePoint(grid, i, sx, sy, col, row);
    win.warp(sx, sy);
  }
  const uint64_t last = steady_now_us();
  // The frame that shows the last cell painted, as the X server has it.
  uint64_t shown_at = 0;
  while (steady_now_us() - last < 1000000) {
    if (last_cell().rgb != cell_before.rgb) {
      shown_at = steady_now_us();
      break;
    }
    std::this_thread::sleep_for(200us);
  }
  const double cpu1 = cpu_seconds(win.pid());
  const uint64_t end = shown_at ? shown_at : steady_now_us();
  std::this_thread::sleep_for(300ms);
  win.x().button(1, false);
  win.warp(319, 236);
  std::this_thread::sleep_for(500ms);
  const auto after = win.x().capture(win.window());

  // The stroke's pixels in the view box of the grid's slot: sprite pixel (c, r) at screen
  // (x1 + 1 + c, 1 + r).
  int painted = 0;
  if (before.width > 0 && after.width == before.width) {
    for (int i = 0; i < kEvents; ++i) {
      StrokePoint(grid, i, sx, sy, col, row);
      const int px = win.left() + (box_x + col) * win.scale() + win.scale() / 2;
      const int py = win.top() + (1 + row) * win.scale() + win.scale() / 2;
      painted += before.at(px, py) != after.at(px, py);
    }
  }
  const auto [events, presents] = e2e::read_latency_log(win.log());
  const auto within = [&](const std::vector<uint64_t>& v) {
    return std::count_if(v.begin(), v.end(), [&](uint64_t t) { return t >= first && t < end; });
  };
  const double seconds = static_cast<double>(end - first) / 1e6;
  std::printf(
      "window stroke, 1000 events, one every %.0f ms: sent in %.1f ms, the last cell shown "
      "%.1f ms after it was sent; %.1f presents a second, %.1f%% of one core while it came in; "
      "the window received %zd moves; %d of %d pixels painted\n",
      static_cast<double>(pace.count()) / 1000.0, static_cast<double>(last - first) / 1000.0,
      shown_at ? static_cast<double>(shown_at - last) / 1000.0 : -1.0,
      static_cast<double>(within(presents)) / seconds, (cpu1 - cpu0) / seconds * 100.0,
      static_cast<ssize_t>(within(events)), painted, kEvents);
}

// A headless run of the script in `dir`: its time in ms, or 1e9 when it did not end well.
double TimedRun(const std::string& program, const std::string& dir, const std::string& script) {
  e2e::Options o;
  o.dir = dir;
  const auto t0 = Clock::now();
  const auto run = e2e::run(program, script, o);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  return run.exit_code == 0 ? ms : 1e9;
}

double BestOfThree(const std::string& program, const std::string& dir, const std::string& script) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) best = std::min(best, TimedRun(program, dir, script));
  return best;
}

// A directory of `count` small sprite files, removed with the benchmark's other folders.
std::string FilesDir(int count) {
  const std::string dir = e2e::make_scratch_dir("kfiles");
  if (dir.empty()) return "";
  const std::vector<char> pbm = {1, 1, 5, 6, 7, 8};
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.PBM", i);
    std::ofstream(dir + "/" + name, std::ios::binary).write(pbm.data(), 6);
  }
  return dir;
}

void HeadlessFileDialog(const std::string& program, const std::string& dir, int count) {
  double base_ms = 1e9, with_ms = 1e9;
  for (int i = 0; i < 3; ++i) {  // the best of three, the two runs in turn
    base_ms = std::min(base_ms, TimedRun(program, dir, "move 319 236\nkey F12\n"));
    with_ms = std::min(
        with_ms, TimedRun(program, dir, "move 319 236\nclick left 9 213\nkey F12\nkey F12\n"));
  }
  std::printf("headless file dialog on %d files: %.2f ms over a run without it\n", count,
              with_ms - base_ms);
}

// The release of a click on Load, then the time to the last picture of the burst that follows
// (the dialog draws itself over a few passes; the host shows at most one picture a frame).
void WindowFileDialog(const std::string& program, const std::string& display, int count,
                      const std::string& files) {
  const std::string dir = e2e::make_scratch_dir("kbench");
  if (dir.empty()) return;
  // A DOS program starts in the current directory: the one with the files.
  const WindowStart win = StartKelvane(display, program, dir, files);
  if (!win.ok() || !win.x().can_press()) {
    std::printf("window file dialog: no window or no X test extension (see %s)\n", dir.c_str());
    return;
  }
  e2e::XClient& x = win.x();
  win.warp(9, 213);
  std::this_thread::sleep_for(1500ms);
  x.button(1, true);
  std::this_thread::sleep_for(300ms);
  const uint64_t released = steady_now_us();
  x.button(1, false);
  std::this_thread::sleep_for(2s);
  const auto [events, presents] = e2e::read_latency_log(win.log());
  const auto got = std::lower_bound(events.begin(), events.end(), released);
  const uint64_t from = got != events.end() ? *got : released;
  int shown = 0;
  const uint64_t last = LastOfBurst(presents, from, &shown);
  std::printf(
      "window file dialog on %d files: shown %.1f ms after the release (%d pictures on the "
      "way)\n",
      count, last ? static_cast<double>(last - from) / 1000.0 : -1.0, shown);
  // What the window shows, for a look (KBENCH_KEEP=1 keeps it).
  e2e::save_ppm(dir + "/dialog.ppm", x.capture(win.window()));
  x.key(win.window(), XK_F12);
  std::this_thread::sleep_for(300ms);
  win.child().stop();
  if (std::getenv("KBENCH_KEEP")) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void FileDialogs(const std::string& program) {
  const char* display = std::getenv("DISPLAY");
  for (int count : {20, 10000}) {
    const std::string files = FilesDir(count);
    if (files.empty()) continue;
    HeadlessFileDialog(program, files, count);
    if (display && *display) WindowFileDialog(program, display, count, files);
    std::error_code ec;
    std::filesystem::remove_all(files, ec);
  }
}

void IdleAndWindowStroke(const std::string& program) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("window: no DISPLAY; run it with run.sh (Xvfb)\n");
    return;
  }
  const std::string dir = e2e::make_scratch_dir("kbench");
  if (dir.empty()) return;
  WindowStart win = StartKelvane(display, program, dir);
  if (!win.ok()) {
    std::printf("window: kelvane's window did not appear (see %s)\n", dir.c_str());
    return;
  }
  std::this_thread::sleep_for(500ms);
  win.find_again();
  win.warp(319, 236);  // over nothing that reacts
  std::this_thread::sleep_for(1500ms);

  const e2e::CpuTime idle = e2e::cpu_over(win.pid(), 5s);
  std::printf("idle in a %dx%d window: %.3f%% of one core (%.1f ms in %.1f s)  goal <= 0.5%%\n",
              win.width(), win.height(), idle.percent(), idle.ms(), idle.wall);

  if (!win.x().can_press()) {
    std::printf("window stroke: skipped, the X test extension's library is missing\n");
  } else {
    // A hand's fast stroke (1 kHz mouse) in the left grid, a usual USB mouse (125 Hz) in the
    // right one.
    WindowStroke(win, 0, 1000us);
    WindowStroke(win, 1, 8000us);
  }
  win.child().stop();
  if (std::getenv("KBENCH_KEEP")) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void Click(const WindowStart& win, int sx, int sy, unsigned button = 1) {
  win.warp(sx, sy);
  std::this_thread::sleep_for(100ms);
  win.x().button(button, true);
  std::this_thread::sleep_for(100ms);
  win.x().button(button, false);
  std::this_thread::sleep_for(200ms);
}

// Presses at the first point, moves through the others 50 ms apart and releases; prints the
// median and the largest time from a move's arrival to the next picture shown.
void MoveToFrame(const WindowStart& win, const char* what,
                 const std::vector<std::pair<int, int>>& points) {
  win.warp(points[0].first, points[0].second);
  std::this_thread::sleep_for(200ms);
  win.x().button(1, true);
  std::this_thread::sleep_for(200ms);
  std::vector<uint64_t> sent;
  for (size_t i = 1; i < points.size(); ++i) {
    sent.push_back(steady_now_us());
    win.warp(points[i].first, points[i].second);
    std::this_thread::sleep_for(50ms);
  }
  win.x().button(1, false);
  std::this_thread::sleep_for(300ms);
  const auto [events, presents] = e2e::read_latency_log(win.log());
  std::vector<double> ms;
  for (uint64_t t : sent) {
    const auto got = std::lower_bound(events.begin(), events.end(), t);
    if (got == events.end()) continue;
    const auto shown = std::lower_bound(presents.begin(), presents.end(), *got);
    if (shown != presents.end() && *shown - *got < 50000)
      ms.push_back(static_cast<double>(*shown - *got) / 1000.0);
  }
  const e2e::Stats s = e2e::median_worst(ms);
  std::printf(
      "window %s: %zu of %zu moves shown, move to frame median %.1f ms, worst %.1f ms  "
      "goal <= 16.7 ms\n",
      what, s.n, sent.size(), s.n ? s.median_ms : -1.0, s.n ? s.worst_ms : -1.0);
}

void WindowDrawing(const std::string& program) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  const std::string dir = e2e::make_scratch_dir("kbench");
  if (dir.empty()) return;
  const WindowStart win = StartKelvane(display, program, dir);
  if (!win.ok() || !win.x().can_press()) {
    std::printf("window drawing: no window or no X test extension (see %s)\n", dir.c_str());
    return;
  }
  e2e::XClient& x = win.x();
  std::this_thread::sleep_for(1500ms);

  // A line from cell (2, 2) to cells around the grid, one cell a move.
  Click(win, 109, 213);
  std::vector<std::pair<int, int>> line = {{2 + 4 * 2 + 2, 74 + 4 * 2 + 2}};
  for (int i = 0; i < 40; ++i)
    line.push_back({2 + 4 * (3 + (i * 7) % 28) + 2, 74 + 4 * (3 + i % 28) + 2});
  MoveToFrame(win, "rubber-band line", line);

  // A choice over the selector's cells, one cell a move.
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i <= 40; ++i)
    cells.push_back({270 + 3 * (i % 16) + 1, 95 + 4 * (i / 16 + 3) + 1});
  MoveToFrame(win, "colour choice", cells);

  // The held shift: a sprite in slot 0 (one pencil pixel), then the left button held in its
  // left edge zone for 3 s.
  Click(win, 89, 213);
  Click(win, 4, 76);
  win.warp(2, 33);
  std::this_thread::sleep_for(300ms);
  x.button(1, true);
  std::this_thread::sleep_for(200ms);
  const e2e::CpuTime held = e2e::cpu_over(win.pid(), 3s);
  x.button(1, false);
  std::printf("window held shift (one step a tick): %.2f%% of one core (%.1f ms in %.1f s)\n",
              held.percent(), held.ms(), held.wall);
  win.warp(319, 236);
  std::this_thread::sleep_for(300ms);

  // The palette editor (a right click on the palette button): its red slider dragged one value
  // a move, each move a new colour register that the whole screen shows.
  Click(win, 293, 171, 3);
  std::vector<std::pair<int, int>> slider;
  for (int i = 0; i <= 40; ++i) slider.push_back({160 + 10 + i, 94});
  MoveToFrame(win, "palette slider", slider);
  Click(win, 218, 154);
  if (std::getenv("KBENCH_KEEP")) e2e::save_ppm(dir + "/drawing.ppm", x.capture(win.window()));
  win.child().stop();
  if (std::getenv("KBENCH_KEEP")) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void HeadlessStroke(const std::string& program) {
  std::ostringstream stroke;
  int sx = 0, sy = 0, col = 0, row = 0;
  StrokePoint(0, 0, sx, sy, col, row);
  stroke << "move " << sx << " " << sy << "\ndown left\n";
  for (int i = 1; i < kEvents; ++i) {
    StrokePoint(0, i, sx, sy, col, row);
    stroke << "move " << sx << " " << sy << "\n";
  }
  stroke << "up left\nmove 319 236\nshot s.png\nkey F12\n";
  auto timed = [&](const std::string& script, e2e::Run& run) {
    const auto t0 = Clock::now();
    run = e2e::run(program, script);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  e2e::Run base, with;
  double base_ms = 1e9, with_ms = 1e9;
  for (int i = 0; i < 3; ++i) {  // the best of three
    base_ms = std::min(base_ms, timed("move 319 236\nshot s.png\nkey F12\n", base));
    with_ms = std::min(with_ms, timed(stroke.str(), with));
  }
  int painted = 0;
  if (with.exit_code == 0) {
    const auto s = e2e::read_png(with.dir + "/s.png"), b = e2e::read_png(base.dir + "/s.png");
    for (int i = 0; i < kEvents; ++i) {
      StrokePoint(0, i, sx, sy, col, row);
      painted += s.at(1 + col, 1 + row) != b.at(1 + col, 1 + row);
    }
  }
  std::printf(
      "headless stroke, 1000 events: %.1f ms over a run without it (%.1f us an event); %d of "
      "%d pixels painted\n",
      with_ms - base_ms, (with_ms - base_ms) * 1000.0 / kEvents, painted, kEvents);
}

// Processor time of the program's own thread, the one that runs the emulated PC, in seconds.
double program_cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  unsigned long long ns = 0;
  return in >> ns ? static_cast<double>(ns) / 1e9 : 0.0;
}

// A sprite library of `count` 8 x 8 sprites, each of one colour, as the editor writes it.
void WriteLibrary(const std::string& path, int count) {
  std::ofstream out(path, std::ios::binary);
  auto word = [&](unsigned w) {
    out.put(static_cast<char>(w & 0xFF));
    out.put(static_cast<char>(w >> 8));
  };
  word(0xFE0A);
  word(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i) {
    word(0xAECF);
    word(66);
    char name[14] = {};
    std::snprintf(name, sizeof name, "S%d", i);
    out.write(name, 14);
    out.put(2);
    out.put(8);
    for (int k = 0; k < 64; ++k) out.put(static_cast<char>(100 + i % 50));
  }
}

// Three sprites of two sizes for the animation: 32 x 32, 16 x 16, 32 x 32, each of one colour.
void WriteAnimation(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  auto word = [&](unsigned w) {
    out.put(static_cast<char>(w & 0xFF));
    out.put(static_cast<char>(w >> 8));
  };
  word(0xFE0A);
  word(3);
  const int sides[3] = {32, 16, 32};
  for (int i = 0; i < 3; ++i) {
    const int side = sides[i];
    word(0xAECF);
    word(static_cast<unsigned>(2 + side * side));
    char name[14] = {};
    std::snprintf(name, sizeof name, "F%d", i);
    out.write(name, 14);
    out.put(static_cast<char>(side / 4));
    out.put(static_cast<char>(side));
    for (int k = 0; k < side * side; ++k) out.put(static_cast<char>(50 + 10 * i));
  }
}

// L/S with the left button, row 2 of the list (the one library), OK and yes.
const char* const kLoadLibrary =
    "move 319 236\nclick left 307 20\nclick left 120 131\nclick left 96 217\nkey y\n"
    "move 319 236\n";

void HeadlessLibrary(const std::string& program) {
  const std::string dir = e2e::make_scratch_dir("klib");
  if (dir.empty()) return;
  auto timed = [&](int count) {
    WriteLibrary(dir + "/LIB.SLB", count);
    return BestOfThree(program, dir, std::string(kLoadLibrary) + "key F12\n");
  };
  const double one = timed(1), many = timed(10000);
  std::printf("headless library of 10,000 sprites loaded and shown: %.2f ms over one of a sprite\n",
              many - one);

  // The animation's own work: 2000 ticks (110 s of its time) of frames at 25 ms, about 4400 of
  // them, against the same ticks on the main screen.
  WriteAnimation(dir + "/LIB.SLB");
  auto played = [&](const std::string& start) {
    return BestOfThree(program, dir, start + "wait 2000\nkey Esc\nkey F12\n");
  };
  const double still = played(kLoadLibrary);
  const double playing = played(std::string(kLoadLibrary) + "click left 49 213\nkey H\n");
  const double frames = 2000 * 65536 * 1000.0 / 1193182 / 25;
  std::printf(
      "headless animation at 25 ms: %.2f ms for about %.0f frames (%.1f us a frame, %.3f%% of "
      "one core at 40 frames a second)\n",
      playing - still, frames, (playing - still) * 1000.0 / frames,
      (playing - still) / frames * 40 / 10.0);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

struct Spread {
  double median = -1, worst = -1, within2 = 0;  // ms, ms, share of frames within 2 ms
};
Spread SpreadOf(std::vector<double> ms) {
  Spread s;
  if (ms.empty()) return s;
  for (double& v : ms) v = std::abs(v);
  s.within2 =
      static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v <= 2.0; })) /
      static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  s.median = ms[ms.size() / 2];
  s.worst = ms.back();
  return s;
}

// Plays for `seconds` after `key` set the delay: the pictures shown against their times.
void AnimationPhase(const WindowStart& win, unsigned long key, int delay_ms) {
  const pid_t pid = win.pid();
  win.x().key(win.window(), key);
  std::this_thread::sleep_for(500ms);
  const uint64_t from = steady_now_us();
  const double cpu0 = cpu_seconds(pid), own0 = program_cpu_seconds(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(5s);
  const double cpu1 = cpu_seconds(pid), own1 = program_cpu_seconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const uint64_t to = steady_now_us();
  const auto [events, presents] = e2e::read_latency_log(win.log());
  std::vector<uint64_t> shown;
  for (uint64_t t : presents)
    if (t >= from && t <= to) shown.push_back(t);
  std::vector<double> late, step;
  for (size_t k = 0; k < shown.size(); ++k) {
    late.push_back(static_cast<double>(shown[k] - shown[0]) / 1000.0 - k * delay_ms);
    if (k > 0) step.push_back(static_cast<double>(shown[k] - shown[k - 1]) / 1000.0 - delay_ms);
  }
  const Spread l = SpreadOf(late), d = SpreadOf(step);
  const double mean = shown.size() > 1 ? static_cast<double>(shown.back() - shown[0]) / 1000.0 /
                                             static_cast<double>(shown.size() - 1)
                                       : -1.0;
  std::printf(
      "window animation at %d ms: %zu frames in %.1f s, %.2f ms apart on average; off their "
      "time (from the first) median %.1f ms, worst %.1f ms, %.0f%% within 2 ms; one to the next "
      "off the delay median %.1f ms, worst %.1f ms, %.0f%% within 2 ms; the program's thread "
      "%.2f%% of one core, the whole process with the window's drawing %.2f%%  goal: within "
      "2 ms, <= 2%%\n",
      delay_ms, shown.size(), wall, mean, l.median, l.worst, l.within2 * 100.0, d.median, d.worst,
      d.within2 * 100.0, (own1 - own0) / wall * 100.0, (cpu1 - cpu0) / wall * 100.0);
}

void WindowLibrary(const std::string& program) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  const std::string dir = e2e::make_scratch_dir("kbench");
  if (dir.empty()) return;
  const std::string files = dir + "/files";
  std::filesystem::create_directory(files);
  WriteLibrary(files + "/LIB.SLB", 10000);
  WriteAnimation(files + "/ANIM.SLB");
  const WindowStart win = StartKelvane(display, program, dir, files);
  if (!win.ok() || !win.x().can_press()) {
    std::printf("window library: no window or no X test extension (see %s)\n", dir.c_str());
    return;
  }
  e2e::XClient& x = win.x();
  const unsigned long window = win.window();
  std::this_thread::sleep_for(1500ms);

  // The 10,000 sprites: L/S, the library's row (after ANIM.SLB), OK, then the yes that loads it.
  Click(win, 307, 20);
  Click(win, 120, 141);
  Click(win, 96, 217);
  std::this_thread::sleep_for(300ms);
  const uint64_t yes = steady_now_us();
  x.key(window, XK_y);
  std::this_thread::sleep_for(2s);
  const uint64_t last = LastOfBurst(e2e::read_latency_log(win.log()).presents, yes);
  std::printf("window library of 10,000 sprites: shown %.1f ms after the yes\n",
              last ? static_cast<double>(last - yes) / 1000.0 : -1.0);

  // The animation: ANIM.SLB, row 2 of the list, three sprites of two sizes.
  Click(win, 307, 20);
  Click(win, 120, 131);
  Click(win, 96, 217);
  x.key(window, XK_y);
  std::this_thread::sleep_for(500ms);
  Click(win, 49, 213);  // Animate
  std::this_thread::sleep_for(500ms);
  AnimationPhase(win, XK_h, 25);
  AnimationPhase(win, XK_e, 100);
  // What the window shows while it plays, for a look (KBENCH_KEEP=1 keeps it).
  e2e::save_ppm(dir + "/anim.ppm", x.capture(window));
  x.key(window, XK_Escape);
  std::this_thread::sleep_for(300ms);
  x.key(window, XK_F12);
  std::this_thread::sleep_for(300ms);
  win.child().stop();
  if (std::getenv("KBENCH_KEEP")) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : KELVANE;
  HeadlessStroke(program);
  IdleAndWindowStroke(program);
  WindowDrawing(program);
  FileDialogs(program);
  HeadlessLibrary(program);
  WindowLibrary(program);
  return 0;
}
