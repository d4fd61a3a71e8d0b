#include "platform/host/testing/window_run.h"

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/host/testing/child.h"
#include "platform/host/testing/x_display.h"

namespace e2e {

using namespace std::chrono_literals;

WindowRun show_and_close(const std::string& program, const std::string& title,
                         const Image& expected) {
  WindowRun run;
  char pattern[] = "/tmp/window-run-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    run.error = "no temporary folder";
    return run;
  }
  run.dir = pattern;
  auto xvfb = std::make_unique<Xvfb>(run.dir);
  if (!xvfb->ok()) {
    run.error = xvfb->error();
    return run;
  }
  XClient x(xvfb->display());
  if (!x.ok()) {
    run.error = "cannot talk to the X server";
    return run;
  }
  x.park_pointer();

  Child child({program}, window_env(xvfb->display()), run.dir + "/out.txt", run.dir + "/err.txt");
  // The window takes a moment to open and draw: capture until it shows the picture.
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (run.mismatches != 0 && std::chrono::steady_clock::now() < deadline) {
    const auto shown = x.capture(title);
    run.mismatches = scaled_mismatches(shown, expected);
    if (run.mismatches != 0) std::this_thread::sleep_for(100ms);
  }
  const unsigned long window = x.find_window(title);
  if (window == 0) {
    run.error = "no window titled " + title;
    return run;
  }
  x.request_close(window);
  run.exit_code = child.wait_for(10s);
  return run;
}

}  // namespace e2e
