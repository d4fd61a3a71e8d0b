#include "platform/host/testing/window_run.h"

#include <algorithm>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

WindowProgram::WindowProgram(const std::string& program, const std::string& title)
    : title_(title), folder_(std::make_unique<pc::testing::ScratchDir>("window-run")) {
  const std::string dir = folder_->str();
  xvfb_ = std::make_unique<Xvfb>(dir);
  if (!xvfb_->ok()) {
    error_ = xvfb_->error();
    return;
  }
  x_ = std::make_unique<XClient>(xvfb_->display());
  if (!x_->ok()) {
    error_ = "cannot talk to the X server";
    return;
  }
  // The pointer starts where the window opens; parked, it is over none of it.
  x_->park_pointer();
  child_ = std::make_unique<Child>(std::vector<std::string>{program}, window_env(xvfb_->display()),
                                   dir + "/out.txt", dir + "/err.txt");
}

unsigned long WindowProgram::window() {
  return x_ ? x_->find_window(title_) : 0;
}

RgbImage WindowProgram::capture() {
  return x_ ? x_->capture(title_) : RgbImage{};
}

int WindowProgram::wait_for(const Image& expected, std::chrono::milliseconds limit) {
  int mismatches = -1;
  // The window takes a moment to open and draw: capture until it shows the picture.
  for (const auto deadline = std::chrono::steady_clock::now() + limit;
       error_.empty() && std::chrono::steady_clock::now() < deadline;) {
    const RgbImage shown = capture();
    mismatches = scaled_mismatches(shown, expected);
    // A picture of a whole scale gives the scale, also where a part of it moves on its own.
    if (mismatches >= 0) scale_ = shown.width / expected.width;
    if (mismatches == 0) break;
    std::this_thread::sleep_for(20ms);
  }
  int w = 0, h = 0;
  if (mismatches >= 0 && x_->size(window(), w, h)) {
    left_ = (w - expected.width * scale_) / 2;
    top_ = (h - expected.height * scale_) / 2;
  }
  return mismatches;
}

void WindowProgram::move_to(int x, int y) {
  x_->warp(window(), left_ + x * scale_ + scale_ / 2, top_ + y * scale_ + scale_ / 2);
}

std::optional<int> WindowProgram::close(std::chrono::milliseconds limit) {
  if (!child_) return std::nullopt;
  if (const unsigned long w = window()) x_->request_close(w);
  return child_->wait_for(limit);
}

WindowRun show_and_close(const std::string& program, const std::string& title,
                         const Image& expected) {
  WindowProgram w(program, title);
  WindowRun run;
  run.error = w.error();
  if (!run.error.empty()) return run;
  run.mismatches = w.wait_for(expected);
  if (w.window() == 0) {
    run.error = "no window titled " + title;
    return run;
  }
  run.exit_code = w.close();
  return run;
}

}  // namespace e2e
