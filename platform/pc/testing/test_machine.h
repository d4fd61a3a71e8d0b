#pragma once
// An emulated PC for in-process unit tests: virtual time, no window, input pushed by the test.
//
//   pc::testing::TestMachine m;          // boots a fresh machine (one at a time)
//   m.move(100, 50); m.press(1); ...     // posted; delivered at the program's next safe point
//   m.ticks(3);                          // lets three timer ticks of virtual time pass
//
// A program that waits for input with none left (getch, a blocking poll) makes idle() fail the
// test instead of hanging: past idle_budget calls it adds a failure and throws IdleBudgetExceeded,
// which ends the test. Virtual time moves only by ticks(), delays and retrace waits.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/testing/scratch_dir.h"

namespace pc::testing {

struct IdleBudgetExceeded : std::runtime_error {
  IdleBudgetExceeded() : std::runtime_error("the program waited for input that never came") {}
};

class TestHost : public Host {
 public:
  void idle(uint64_t deadline_us) override;
  bool virtual_time() const override { return true; }
  void present(const Frame& frame) override;
  void mode_changed(int mode) override { modes.push_back(mode); }
  void speaker(unsigned freq_hz) override { speaker_freqs.push_back(freq_hz); }
  int idle_calls = 0;
  int presents = 0;
  Frame last_frame;                     // what present() got last
  std::vector<int> modes;               // every mode_changed(), in order
  std::vector<unsigned> speaker_freqs;  // every speaker(), in order
  // Blocking waits with nothing to deliver allowed before the test fails. A loop that polls a
  // few thousand times idles at most every other poll, well inside this.
  int idle_budget = 20000;
};

class TestMachine {
 public:
  TestMachine();
  ~TestMachine();
  Machine& machine() { return *machine_; }
  TestHost host;

  void move(int x, int y);
  void press(uint8_t button);
  void release(uint8_t button);
  void key(uint8_t scan, uint8_t ch);
  void ctrl_break();
  // Lets `n` timer ticks of virtual time pass and delivers them.
  void ticks(int n);
  // The palette index of a pixel of the visible picture.
  int visible_pixel(int x, int y);

 private:
  void button(uint8_t button, bool down);
  Machine* machine_;
};

// A test machine booted in a scratch directory of its own, which is then the current directory
// of C:: what a run reads and writes there goes with the directory at the end, wherever the
// test was started.
struct ScratchMachine {
  explicit ScratchMachine(const char* name) : dir(name) {}
  ScratchDir dir;
  ScratchDir::Enter here{dir};
  TestMachine machine;
};

}  // namespace pc::testing
