// design's speed, run as a user runs it, from a folder with the graphics driver:
//
//   design_bench        (on the X server of DISPLAY for the idle figure; run.sh starts one)
//
// Idle: design's processor time per second of real time while it waits on its main screen in
// a window with its heartbeat running, over about 5 s. Goal: at most 0.5% of one core.
//
// Loading: headless, a layout of 500 objects (all four kinds, every one with its five texts)
// loaded and drawn through the file dialog, against the same run without the load: the time
// it adds, best of five.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/host/testing/e2e.h"
#include "platform/host/testing/window_bench.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string MakeDir() {
  const std::string dir = e2e::make_scratch_dir("dbench");
  if (dir.empty()) return "";
  fs::copy_file(fs::path(DESIGN).parent_path() / "EGAVGA.BGI", fs::path(dir) / "EGAVGA.BGI");
  return dir;
}

std::string Layout500() {
  static const char* const types[4][2] = {
      {"101", "ScrObj"}, {"200", "Button"}, {"201", "ChkBox"}, {"202", "StrBox"}};
  std::string text = "$300\r\n";
  char line[200];
  for (int i = 0; i < 500; ++i) {
    const int x = 2 + 12 * (i % 26), y = 2 + 11 * (i / 26);
    std::snprintf(line, sizeof line,
                  ".iID_%d\r\n.hHandler%d\r\n.nObject %d\r\n!1first comment\r\n!2second\r\n"
                  ":  %s %s\r\n@OFFX+%d, OFFY+%d, OFFX+%d, OFFY+%d\r\n#%d\r\n~\r\n",
                  i, i, i, types[i % 4][0], types[i % 4][1], x, y, x + 10, y + 9, 300 + i);
    text += line;
  }
  return text;
}

void Loading() {
  const std::string dir = MakeDir();
  std::ofstream(dir + "/many.lay", std::ios::binary) << Layout500();
  const std::string park = "move 639 300\n";
  const std::string load = "click left 528 7\nmove 300 237\ntype MANY.LAY\nkey Enter\n" + park;
  auto timed = [&](const std::string& script, e2e::Run& run) {
    const auto t0 = Clock::now();
    e2e::Options o;
    o.dir = dir;
    run = e2e::run(DESIGN, script, o);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  const std::string open = "click left 528 7\nmove 300 237\ntype MANY.LAY\nkey Esc\n" + park;
  e2e::Run base, with;
  double base_ms = 1e9, with_ms = 1e9;
  for (int i = 0; i < 5; ++i) {
    base_ms = std::min(base_ms, timed(park + open + "key F12\n", base));
    with_ms = std::min(with_ms, timed(park + load + "key F12\n", with));
  }
  std::printf(
      "loading and drawing 500 objects (%zu bytes): %.1f ms over the same run without the load "
      "(%.1f us an object; exit codes %d, %d)\n",
      Layout500().size(), with_ms - base_ms, (with_ms - base_ms) * 1000.0 / 500, base.exit_code,
      with.exit_code);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void Idle() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("idle: no DISPLAY; run it with run.sh (Xvfb)\n");
    return;
  }
  const std::string dir = MakeDir();
  // design finds its driver in the folder it starts in; no figure here reads a latency log.
  const e2e::WindowStart w(display, {.argv = {DESIGN},
                                     .title = "design",
                                     .dir = dir,
                                     .cwd = dir,
                                     .latency_log = false,
                                     .picture_width = 640,
                                     .picture_height = 480});
  if (!w.ok()) {
    std::printf("idle: design's window did not appear (see %s)\n", dir.c_str());
    return;
  }
  w.warp(639, 300);  // over nothing that reacts
  std::this_thread::sleep_for(1500ms);
  const e2e::CpuTime idle = e2e::cpu_over(w.pid(), 5s);
  std::printf(
      "idle in a %dx%d window, heartbeat running: %.3f%% of one core (%.1f ms in %.1f s)"
      "  goal <= 0.5%%\n",
      w.width(), w.height(), idle.percent(), idle.ms(), idle.wall);
  w.child().stop();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

int main() {
  Loading();
  Idle();
  return 0;
}
