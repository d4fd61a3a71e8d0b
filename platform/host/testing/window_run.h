#pragma once
// A program in a real SDL window on a private X server, as a user starts it.
//
//   e2e::WindowProgram w(PROGRAM, "kelvane");
//   ASSERT_EQ(w.error(), "");
//   ASSERT_EQ(w.wait_for(headless_shot), 0);   // the window shows the start-up screen
//   w.move_to(16, 88);                          // screen pixels of the program's picture
//   w.x().key(w.window(), XK_F11);
//   auto shown = w.capture();
//
// Its folder (the X server's files, the program's output) goes with it, as a ScratchDir does;
// E2E_KEEP=1 keeps it.
//
// show_and_close() is the common case: wait until the window shows the program's headless shot
// scaled by a whole factor, then close the window (the host turns that into F12) and wait for
// the program to end.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/window_image.h"
#include "platform/host/testing/x_display.h"
#include "platform/pc/testing/scratch_dir.h"

namespace e2e {

class WindowProgram {
 public:
  WindowProgram(const std::string& program, const std::string& title);
  const std::string& error() const { return error_; }  // why it could not start, or empty

  // Waits until the window shows `expected` scaled by a whole factor; the pixels that differ
  // at the last look (-1: no window of a whole multiple of its size).
  int wait_for(const Image& expected, std::chrono::milliseconds limit = std::chrono::seconds(15));
  XClient& x() { return *x_; }
  unsigned long window();  // 0 while there is none
  RgbImage capture();
  // The pointer to the middle of the window's block for screen pixel (x, y) of the picture.
  void move_to(int x, int y);
  // The window's close box; the program's exit code once it ended within `limit`.
  std::optional<int> close(std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  std::string title_, error_;
  std::unique_ptr<pc::testing::ScratchDir> folder_;  // outlives the server and the program
  std::unique_ptr<Xvfb> xvfb_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<Child> child_;
  int scale_ = 1, left_ = 0, top_ = 0;
};

struct WindowRun {
  std::string error;             // why the run could not be made (no X server...), or empty
  int mismatches = -1;           // pixels of the last capture that differ from the shot
  std::optional<int> exit_code;  // after the close; none when the program did not end
};

WindowRun show_and_close(const std::string& program, const std::string& title,
                         const Image& expected);

}  // namespace e2e
