#pragma once
// The emulated PC: its devices, machine time, and the safe points at which hardware events
// reach the program.
//
// How events flow: a host posts InputEvents (any thread). They, and due timer ticks, are
// delivered on the program's thread whenever the program enters the platform (safe_point()):
// the INT 08h vector is called once for every due tick, mouse changes go through the mouse
// driver (which calls the user event handler of service 0Ch), keys go into the BIOS buffer.
// Moves in a row are coalesced to the last. A mouse-button change is delivered only by an input
// poll, one per poll, after the poll has looked at its input; what was posted after it waits for
// the next poll. So a quick click is still seen as a press and a release by a program that
// polls once a pass. Input polls are kbhit, getch, INT 16h and the mouse reads of INT 33h
// (services 3, 5, 6 and 0Bh). A mouse read's own delivery waits for the program's next entry
// into the platform: the caller acts on the state the read returned before the handler can
// change it, and a change delivered there stands in for the next poll's. Keys wait in the
// queue while the BIOS buffer is full.
//
// Idle: when the program polls for input (kbhit, getch) and finds none, and nothing happened
// since its previous poll (no event or tick delivered, no change to the speaker or the files),
// the machine is quiet: it calls Host::idle, which sleeps until input, the next tick or the
// next present falls due (window) or runs the next script step (headless). What the program
// drew since its last poll does not count: a loop that redraws on every pass is idle as soon
// as it finds no input.
//
// Presents: the picture goes to the host when the program's drawing is whole, at a quiet poll,
// a delay or a retrace wait, at most once every Host::refresh_us(); a change that comes sooner
// waits for the next such point after the interval, so the last input's effect is always in
// the last present. The first picture of a mode waits until the program has settled (two
// quiet polls in a row, as the headless host counts it): its screen is whole by then. A program
// flooded with input presents at its busy polls a refresh later, and one that draws without ever
// polling or waiting is shown every kBusyPresentUs. A frame identical to the last one presented is
// not presented again, and a host that shows no pictures (headless) never gets one composed.
//
// Exit: every normal end of the process writes "exit CODE" to the trace, unless trace_exit was
// cleared; end_process() ends it without a word (the headless host's own ends).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/pc/clock.h"
#include "platform/pc/console.h"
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
  // machine, if any, is destroyed. Tests boot one per test. The trace opens on PC_TRACE.
  static Machine& boot(Host& host);
  static Machine& get();
  static bool running();  // a machine has been booted
  // Destroys the machine (tests, before their host goes away).
  static void shutdown();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return *host_; }
  Clock& clock() { return clock_; }
  uint64_t now_us() const { return clock_.now_us(); }

  Vga vga;
  MouseDriver mouse;
  Keyboard keyboard;
  IntervalTimer timer;
  Speaker speaker;
  Trace trace;
  Console console;
  DosDisk& disk() { return *disk_; }

  // Any thread: queue an input event and wake a sleeping program.
  void post(const InputEvent& event);
  // Real hosts' idle(): sleep until an event is posted or machine time reaches deadline_us.
  void wait_input(uint64_t deadline_us);

  // Program thread. Every platform call starts with safe_point(); input polls call poll()
  // with what they found.
  void safe_point();
  // `mouse_read`: the poll of a mouse position read (INT 33h), as opposed to a key poll.
  void poll(bool found_input, bool mouse_read = false);
  // Lets machine time pass (delay): ticks that fall due are delivered at the next safe point.
  void wait_ms(unsigned ms);
  // Waits for the start of the next 60 Hz vertical retrace, when start address and panning latch.
  void wait_retrace();

  // Something the user or a script could notice changed (files written, speaker, console
  // output); keeps the machine from counting as quiet. Drawing alone does not.
  void note_activity() { ++activity_; }
  // disable()/enable(): while off, no event is delivered.
  void set_interrupts(bool on) { interrupts_on_ = on; }
  bool interrupts_on() const { return interrupts_on_; }

  // The Ctrl-Break handler of ctrlbrk(); called at a safe point after a ctrl_break event.
  int (*ctrl_break_handler)() = nullptr;

  // The time the next timer tick falls due, in machine microseconds.
  uint64_t next_tick_us() const { return timer.next_tick_us(); }
  // Hands the picture to the host now, whatever the pacing, when it differs from the last one
  // presented.
  void present_if_changed();
  // A program that draws without polling or waiting is still shown this often.
  static constexpr uint64_t kBusyPresentUs = 250000;

  // The ports of every device (outportb/inportb without the safe point).
  void port_out(uint16_t port, uint8_t value);
  uint8_t port_in(uint16_t port);

  // Normal exits write "exit CODE" to the trace while this is set.
  bool trace_exit = true;
  // Ends the process with `code` at once, from any thread, writing nothing more to the trace.
  [[noreturn]] void end_process(int code);

 private:
  explicit Machine(Host& host);
  struct Delivered {
    bool any = false;
    bool poll_only = false;  // a button change or a held move, which only a poll delivers
  };
  Delivered deliver_events(bool at_poll, bool held_move_ok = false);
  void deliver_for_read();  // the delivery of the last mouse read's poll
  void deliver_ticks();
  void deliver(const InputEvent& e);
  void ctrl_break();
  void latch_retrace();  // a retrace passed since the last look: start and panning take effect
  uint64_t activity_total() const;
  uint64_t picture_key() const;
  bool picture_waiting() const;  // a host shows pictures and this one has not been presented
  // Presents a waiting picture once `late_us` past the refresh interval since the last one.
  enum class Point { quiet_poll, other };
  void present_when_due(uint64_t late_us = 0, Point point = Point::other);
  uint64_t present_due_us() const;
  uint64_t idle_deadline_us() const;
  bool differs_from_shown();  // sets frame_.dirty against shown_
  // plain_ made to show video memory as it is now: composed again where memory changed.
  void update_plain();
  // What changed in the visible part of video memory since plain_ was composed, as a rectangle
  // of the picture; false when nothing did.
  bool changed_in_memory(Frame::Rect& r) const;
  void keep_plain_memory(int y0, int y1);  // the visible bytes of these rows, as composed

  Host* host_;
  Clock clock_;
  std::unique_ptr<DosDisk> disk_;
  bool last_poll_delivered_ = false;
  bool read_delivery_due_ = false;   // a mouse read polled; its delivery comes at the next entry
  bool delivered_for_poll_ = false;  // it delivered a button or held move: the next poll doesn't
  std::mutex inbox_mutex_;
  std::condition_variable inbox_cv_;
  std::deque<InputEvent> inbox_;
  bool interrupts_on_ = true;
  bool delivering_ = false;
  uint64_t activity_ = 0;
  uint64_t activity_at_last_poll_ = ~uint64_t{0};
  uint64_t presented_key_ = 0;
  bool presented_once_ = false;
  uint64_t last_present_us_ = 0;
  static constexpr uint64_t kNever = ~uint64_t{0};
  uint64_t unshown_since_us_ = kNever;  // when a safe point first saw a change not yet shown
  uint64_t retrace_frame_ = 0;          // number of the last 60 Hz frame whose retrace was latched
  Frame frame_;                         // composed
  Frame shown_;                         // the last one presented
  bool have_shown_ = false;
  bool first_picture_waits_ = true;  // a mode was set and nothing of it presented yet
  int quiet_in_row_ = 0;
  // The picture as video memory shows it (without the driver's cursor), the planes it was
  // composed from (only the visible bytes are kept) and their layout, so that a present
  // composes again only what changed.
  Frame plain_;
  bool have_plain_ = false;
  std::vector<uint8_t> plain_planes_;
  struct Layout {
    VideoMode mode = VideoMode::text;
    int width = 0, height = 0, row_bytes = 0;
    unsigned start = 0, pan = 0;
    bool operator==(const Layout&) const = default;
  };
  Layout plain_layout_;
};

}  // namespace pc
