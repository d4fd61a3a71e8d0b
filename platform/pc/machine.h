#pragma once
// The emulated PC: its devices, machine time, and the safe points at which hardware events
// reach the program.
//
// How events flow: a host posts InputEvents (any thread). They, and due timer ticks, are
// delivered on the program's thread whenever the program enters the platform (safe_point()):
// the INT 08h vector is called once for every due tick, mouse changes go through the mouse
// driver (which calls the user event handler of service 0Ch), keys go into the BIOS buffer.
// After one mouse-button change the rest waits for the next input poll, so that a quick click
// is still seen as a press and a release by a program that polls once a pass.
//
// Idle: when the program polls for input (kbhit, getch) and finds none, and nothing happened
// since its previous poll (no event delivered, no change to the picture, the speaker or the
// files), the machine is quiet: it hands the latest picture to the host and calls Host::idle,
// which sleeps until input or the next tick (window) or runs the next script step (headless).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/pc/clock.h"
#include "platform/pc/host.h"
#include "platform/pc/interval_timer.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/speaker.h"
#include "platform/pc/trace.h"
#include "platform/pc/vga.h"

namespace pc {

class DosDisk;  // drives, current directories, handles and searches (dos_disk.h)

class Machine {
 public:
  // Starts a fresh machine on `host` and makes it the one that dos:: calls reach. The previous
  // machine, if any, is destroyed. Tests boot one per test.
  static Machine& boot(Host& host);
  static Machine& get();
  static bool running();  // a machine has been booted
  ~Machine();

  Host& host() { return *host_; }
  Clock& clock() { return clock_; }
  uint64_t now_us() const { return clock_.now_us(); }

  Vga vga;
  MouseDriver mouse;
  Keyboard keyboard;
  IntervalTimer timer;
  Speaker speaker;
  Trace trace;
  DosDisk& disk() { return *disk_; }

  // Any thread: queue an input event and wake a sleeping program.
  void post(const InputEvent& event);
  // Real hosts' idle(): sleep until an event is posted or machine time reaches deadline_us.
  void wait_input(uint64_t deadline_us);

  // Program thread. Every platform call starts with safe_point(); input polls call poll()
  // with what they found.
  void safe_point();
  void poll(bool found_input);
  // Lets machine time pass (delay): ticks that fall due are delivered at the next safe point.
  void wait_ms(unsigned ms);
  // Waits for the start of the next 60 Hz vertical retrace, when start address and panning latch.
  void wait_retrace();

  // Something visible to the user changed (files written, speaker) though not the picture;
  // keeps the machine from counting as quiet.
  void note_activity() { ++activity_; }
  // disable()/enable(): while off, no event is delivered.
  void set_interrupts(bool on) { interrupts_on_ = on; }
  bool interrupts_on() const { return interrupts_on_; }

  // The Ctrl-Break handler of ctrlbrk(); called at a safe point after a ctrl_break event.
  int (*ctrl_break_handler)() = nullptr;

  // The time the next timer tick falls due, in machine microseconds.
  uint64_t next_tick_us() const { return timer.next_tick_us(); }
  // Hands the picture to the host now when it changed since the last time.
  void present_if_changed();

 private:
  explicit Machine(Host& host);
  void deliver_events(bool at_poll);
  void deliver_ticks();

  Host* host_;
  Clock clock_;
  std::unique_ptr<DosDisk> disk_;
  std::mutex inbox_mutex_;
  std::condition_variable inbox_cv_;
  std::deque<InputEvent> inbox_;
  bool interrupts_on_ = true;
  bool delivering_ = false;
  bool button_held_back_ = false;  // a button change was delivered; the rest waits for a poll
  uint64_t activity_ = 0;
  uint64_t activity_at_last_poll_ = ~uint64_t{0};
  uint64_t presented_generation_ = 0;
  uint64_t last_present_us_ = 0;
};

}  // namespace pc
