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
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/x_display.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Processor time of all the process's threads, in seconds.
double cpu_seconds(pid_t pid) {
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  double total = 0;
  for (const auto& task : fs::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) total += static_cast<double>(ns) / 1e9;
  }
  return total;
}

std::string MakeDir() {
  char pattern[] = "/tmp/dbench-XXXXXX";
  if (!::mkdtemp(pattern)) return "";
  fs::copy_file(fs::path(DESIGN).parent_path() / "EGAVGA.BGI", fs::path(pattern) / "EGAVGA.BGI");
  return pattern;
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
  const auto here = fs::current_path();
  fs::current_path(dir);
  e2e::Child child({DESIGN}, {{"PC_HOST", ""}}, dir + "/out.txt", dir + "/err.txt");
  fs::current_path(here);
  e2e::XClient x(display);
  unsigned long window = 0;
  for (auto until = Clock::now() + 10s; !window && Clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    window = x.find_window("design");
  }
  if (!child.started() || !window) {
    std::printf("idle: design's window did not appear (see %s)\n", dir.c_str());
    return;
  }
  int w = 0, h = 0;
  x.size(window, w, h);
  x.warp(window, w - 1, h * 300 / 480);  // over nothing that reacts
  std::this_thread::sleep_for(1500ms);
  const double cpu0 = cpu_seconds(child.pid());
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(5s);
  const double cpu1 = cpu_seconds(child.pid());
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf(
      "idle in a %dx%d window, heartbeat running: %.3f%% of one core (%.1f ms in %.1f s)"
      "  goal <= 0.5%%\n",
      w, h, (cpu1 - cpu0) / wall * 100.0, (cpu1 - cpu0) * 1000.0, wall);
  child.stop();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

int main() {
  Loading();
  Idle();
  return 0;
}
