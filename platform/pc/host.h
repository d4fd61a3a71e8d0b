#pragma once
// The seam between the emulated PC and what shows it: an SDL2 window or the headless test host.
//
// The machine calls a host only on the program's thread, at safe points. A host hands input to
// the machine with Machine::post(), from any thread.
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

// The visible picture: palette indices row by row and the colours they show (6-bit DAC values).
// In the 16-colour mode the indices are 0..15 and rgb6 holds their colours through the
// attribute controller's palette.
struct Frame {
  int width = 0;
  int height = 0;
  int colours = 256;
  std::vector<uint8_t> index;
  std::array<uint8_t, 768> rgb6{};
  uint64_t generation = 0;  // changes whenever the picture may have changed
  // The rectangle that differs from the frame presented before (the whole picture for the
  // first, and after a change of size or colours), so that a host redraws only that.
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  } dirty;
};

struct InputEvent {
  enum class Kind : uint8_t { mouse_move, mouse_button, key, ctrl_break };
  Kind kind = Kind::mouse_move;
  int16_t x = 0, y = 0;  // mouse_move: screen pixels of the current video mode
  uint8_t button = 0;    // mouse_button: 1 left, 2 right, 4 middle
  bool down = false;     // mouse_button
  uint8_t scan = 0;      // key: BIOS scan code
  uint8_t ch = 0;        // key: character, 0 for extended keys
};

class Host {
 public:
  virtual ~Host() = default;
  // The video mode changed (a VideoMode of vga.h); text hides a window.
  virtual void mode_changed(int /*mode*/) {}
  // The picture differs from the last one presented; called when the program polls, waits or
  // has drawn for a while, at most once every refresh_us().
  virtual void present(const Frame& /*frame*/) {}
  // Whether anyone sees the presents: a host without a screen says no, and the machine then
  // never composes a picture for it.
  virtual bool shows_pictures() const { return true; }
  // The display's refresh interval: presents come at most this often.
  virtual uint64_t refresh_us() const { return 16667; }
  // The speaker's square wave: freq_hz 0 is silence.
  virtual void speaker(unsigned /*freq_hz*/) {}
  // A spawned program takes over the terminal (running) and gives it back.
  virtual void child_running(bool /*running*/) {}
  // The program polled for input and found none, and nothing was delivered to it nor written
  // by it since its last poll (drawing does not count: the picture was presented). Return
  // when input may be waiting or machine time has reached deadline_us. A real host sleeps
  // (Machine::wait_input); the headless host runs its next script step here.
  virtual void idle(uint64_t deadline_us) = 0;
  // Machine time passes by itself (the window) or only as the program and the script say.
  virtual bool virtual_time() const = 0;
};

}  // namespace pc
