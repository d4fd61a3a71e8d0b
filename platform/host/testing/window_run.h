#pragma once
// A program in a real SDL window on a private X server, as a user starts it: waits until the
// window shows the program's headless shot scaled by a whole factor, then closes the window
// (the host turns that into F12) and waits for the program to end.
#include <optional>
#include <string>

#include "platform/host/testing/e2e.h"

namespace e2e {

struct WindowRun {
  std::string error;             // why the run could not be made (no X server...), or empty
  int mismatches = -1;           // pixels of the last capture that differ from the shot
  std::optional<int> exit_code;  // after the close; none when the program did not end
  std::string dir;               // the run's folder (the X server's files)
};

WindowRun show_and_close(const std::string& program, const std::string& title,
                         const Image& expected);

}  // namespace e2e
