#pragma once
// The window host. The program's own thread makes the calls that come often: while it idles it
// sleeps on the display's connection (on X; SDL's own wait elsewhere) until input or its
// deadline, reads the window's events itself and puts each picture on the screen itself, so
// that neither a present nor an input costs a hand-over to another thread. A second thread
// opens the display and the new mode's window while the program starts, plays the speaker, and
// answers the window (close, expose) while the program is busy and has not read its events
// for a while. Both take the window's lock around every SDL call on it.
//
// One concern a unit: the key map (sdl_keys.h), the choice of video and sound drivers
// (sdl_drivers.h), the sound device and its thread (sdl_sound.h), the window and its picture
// (sdl_window.h, sdl_screen.h), the event loop (sdl_events.h); this one wires them to the
// machine and runs the host thread.
//
// The window opens when the program first sets a graphics mode and shows once the first
// picture is drawn in it; it hides in text mode and while a spawned program runs, shows the
// picture through its palette at a whole scale with the 4:3 aspect kept (letterboxed when
// resized; sdl_screen.h), and maps the mouse back to screen pixels. Closing it delivers F12; a
// second close request ends the process. The machine paces the presents to refresh_us().
//
// PC_LATENCY_LOG=FILE makes the host write "event US" for every mouse motion it receives and
// "present US" for every picture it puts on screen (steady clock, microseconds), for the
// latency benchmark (sdl_latency_log.h); it is written out with each present that follows
// input.
#include <memory>
#include <string>

#include "platform/host/renderer.h"
#include "platform/pc/host.h"

namespace pc {

class Machine;

class SdlHost : public Host {
 public:
  ~SdlHost() override;
  // After Machine::boot: input goes to this machine.
  void attach(Machine& machine);

  void mode_changed(int mode) override;
  void present(const Frame& frame) override;
  void speaker(unsigned freq_hz) override;
  void child_running(bool running) override;
  void idle(uint64_t deadline_us) override;
  bool virtual_time() const override { return false; }
  uint64_t refresh_us() const override;  // the desktop's refresh rate, else 60 Hz

  struct Impl;

 private:
  friend std::unique_ptr<SdlHost> make_sdl_host(const std::string&, Renderer);
  explicit SdlHost(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Starts the host thread, which opens the display (not yet the window) while the program starts
// up. When it cannot, which includes SDL finding only a driver that shows nothing, the
// program's next call into the host (a mode, a picture, a poll that finds nothing) says
// "TITLE: cannot open a display: WHY" on standard error and ends the process with exit code 1.
std::unique_ptr<SdlHost> make_sdl_host(const std::string& title, Renderer renderer);

}  // namespace pc
