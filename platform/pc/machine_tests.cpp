// The machine's delivery policy, the quiet rule, Ctrl-Break and the exit trace.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/machine.h"
#include "platform/pc/testing/test_machine.h"

namespace {

using pc::testing::TestMachine;

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string temp_path(const char* name) {
  return ::testing::TempDir() + name + std::to_string(::getpid());
}

uint16_t status_buttons() {
  dos::Regs in, out;
  in.ax = 3;
  dos::int86(0x33, in, out);
  return out.bx;
}

TEST(Delivery, QuickClickIsSeenAsPressThenReleaseAcrossTwoPolls) {
  TestMachine m;
  m.press(1);
  m.release(1);
  // One pass of a program: poll the keyboard, then read the mouse.
  std::vector<uint16_t> seen;
  for (int pass = 0; pass < 3; ++pass) {
    dos::kbhit();
    seen.push_back(status_buttons());
  }
  EXPECT_EQ(seen, (std::vector<uint16_t>{1, 0, 0}));
}

TEST(Delivery, ButtonChangesWaitForAPollButMovesAndKeysDoNot) {
  TestMachine m;
  m.move(10, 10);
  m.key(0x1E, 'a');
  m.press(2);
  m.machine().safe_point();
  EXPECT_EQ(m.machine().mouse.x(), 10);
  EXPECT_TRUE(m.machine().keyboard.waiting());
  EXPECT_EQ(m.machine().mouse.buttons(), 0);  // not at an ordinary safe point
  m.machine().poll(false);
  EXPECT_EQ(m.machine().mouse.buttons(), 2);
}

int handler_moves = 0;
void count_moves(const dos::Regs& r) {
  if (r.ax & 1) ++handler_moves;
}

TEST(Delivery, MovesInARowCoalesceToTheLast) {
  TestMachine m;
  dos::Regs in, out;
  in.ax = 0x0C;
  in.cx = 1;
  in.es_dx = reinterpret_cast<void*>(&count_moves);
  dos::int86(0x33, in, out);
  handler_moves = 0;
  for (int x = 1; x <= 50; ++x) m.move(x, 20);
  m.machine().safe_point();
  EXPECT_EQ(handler_moves, 1);
  EXPECT_EQ(m.machine().mouse.x(), 50);
  EXPECT_EQ(m.machine().mouse.y(), 20);
}

TEST(Delivery, MovesOnEitherSideOfAButtonStayApart) {
  TestMachine m;
  m.move(5, 5);
  m.press(1);
  m.move(30, 30);
  m.release(1);
  dos::kbhit();  // the move, then the press at the poll
  auto& mouse = m.machine().mouse;
  EXPECT_EQ(mouse.buttons(), 1);
  dos::Regs in, out;
  in.ax = 5;
  in.bx = 0;
  dos::int86(0x33, in, out);
  EXPECT_EQ(out.bx, 1);
  EXPECT_EQ(out.cx, 5);  // pressed where it was before the later move
  dos::kbhit();
  EXPECT_EQ(mouse.x(), 30);
  EXPECT_EQ(mouse.buttons(), 1) << "a move with the button held is seen before the release";
  dos::kbhit();
  EXPECT_EQ(mouse.buttons(), 0);
}

// A stroke paints every position: moves with a button held are not merged but come one a
// key poll; a mouse read right after such a poll reads that position before taking the next.
TEST(Delivery, HeldMovesComeOneAPollAndAreNeverMerged) {
  TestMachine m;
  m.move(5, 5);
  m.press(1);
  for (int x = 6; x <= 9; ++x) m.move(x, 5);
  m.release(1);
  for (int i = 0; i < 3; ++i) m.move(50 + i, 5);  // no button: only the last counts
  auto& mouse = m.machine().mouse;
  dos::kbhit();
  ASSERT_EQ(mouse.buttons(), 1);
  dos::Regs in, out;
  in.ax = 3;
  for (int x = 6; x <= 9; ++x) {
    dos::kbhit();
    EXPECT_EQ(mouse.x(), x);
    dos::int86(0x33, in, out);
    EXPECT_EQ(out.cx, x) << "the read after a delivering poll keeps that position";
  }
  // A loop of nothing but mouse reads still moves on, every other read.
  dos::int86(0x33, in, out);
  EXPECT_EQ(out.bx, 0);
  dos::int86(0x33, in, out);
  EXPECT_EQ(out.cx, 52);
}

TEST(Delivery, NothingWhileInterruptsAreOff) {
  TestMachine m;
  m.key(0x1E, 'a');
  dos::disable();
  m.ticks(3);
  EXPECT_FALSE(m.machine().keyboard.waiting());
  EXPECT_EQ(m.machine().timer.bios_ticks, 0u);
  m.host.idle_budget = 2;  // waiting for a key that cannot come ends instead of hanging
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(dos::getch(), pc::testing::IdleBudgetExceeded),
                          "waited for input");
  EXPECT_FALSE(m.machine().keyboard.waiting());
  dos::enable();  // everything that fell due arrives at once
  EXPECT_TRUE(m.machine().keyboard.waiting());
  EXPECT_EQ(m.machine().timer.bios_ticks, 3u);
}

TEST(QuietRule, IdleOnlyAfterAPollWithNoActivitySinceThePreviousOne) {
  TestMachine m;
  auto& host = m.host;
  dos::kbhit();  // the first poll has nothing to compare with
  EXPECT_EQ(host.idle_calls, 0);
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 1);
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 2);

  m.machine().vga.touch();  // drawing alone is quiet: a heartbeat loop still idles
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 3);
  dos::sound(440);  // the speaker is not
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 3);
  m.key(0x1E, 'a');  // a key found is not quiet either
  m.machine().safe_point();
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 3);
  dos::getch();
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 3);  // taking the key was activity
  dos::kbhit();
  EXPECT_EQ(host.idle_calls, 4);
}

TEST(QuietRule, QuietPollPresentsTheChangedPictureBeforeIdling) {
  TestMachine m;
  m.machine().vga.set_mode(pc::VideoMode::modex, 320);
  m.machine().vga.set_modex_pixel(3, 0, 0, 9);
  dos::kbhit();
  dos::kbhit();
  ASSERT_EQ(m.host.idle_calls, 1);
  EXPECT_EQ(m.host.presents, 0) << "a new mode's first picture waits for a second quiet pass";
  dos::kbhit();
  ASSERT_EQ(m.host.idle_calls, 2);
  const int presents = m.host.presents;
  EXPECT_GE(presents, 1);
  EXPECT_EQ(m.host.last_frame.width, 320);
  EXPECT_EQ(m.host.last_frame.index[3], 9);
  dos::kbhit();  // nothing changed: nothing presented again
  EXPECT_EQ(m.host.presents, presents);
}

TEST(QuietRule, GetchWithNothingComingFailsTheTestInsteadOfHanging) {
  TestMachine m;
  m.host.idle_budget = 5;
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(dos::getch(), pc::testing::IdleBudgetExceeded),
                          "waited for input");
  EXPECT_EQ(m.host.idle_calls, 6);
}

int break_calls = 0;
int go_on() {
  ++break_calls;
  return 1;
}
int stop() {
  return 0;
}

TEST(CtrlBreak, HandlerThatReturnsNonZeroLetsTheProgramGoOn) {
  TestMachine m;
  break_calls = 0;
  dos::ctrlbrk(&go_on);
  m.ctrl_break();
  m.machine().safe_point();
  EXPECT_EQ(break_calls, 1);
}

int int23_calls = 0;
void own_int23() {
  ++int23_calls;
}

TEST(CtrlBreak, HookedInt23IsCalledAndTheProgramGoesOn) {
  TestMachine m;
  int23_calls = 0;
  dos::ctrlbrk(&stop);  // not asked: the hooked vector comes first
  dos::setvect(0x23, &own_int23);
  m.ctrl_break();
  m.machine().safe_point();
  EXPECT_EQ(int23_calls, 1);
}

TEST(CtrlBreakDeathTest, HandlerThatReturnsZeroEndsTheProgram) {
  EXPECT_EXIT(
      {
        TestMachine m;
        dos::ctrlbrk(&stop);
        m.ctrl_break();
        m.machine().safe_point();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(ExitTraceDeathTest, NormalExitWritesTheCodeEndProcessWritesNothing) {
  const std::string normal = temp_path("exit_normal"), ended = temp_path("exit_ended");
  EXPECT_EXIT(
      {
        TestMachine m;
        m.machine().trace.open(normal);
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(read_lines(normal), (std::vector<std::string>{"exit 7"}));
  EXPECT_EXIT(
      {
        TestMachine m;
        m.machine().trace.open(ended);
        m.machine().trace.line("timeout");
        m.machine().end_process(124);
      },
      ::testing::ExitedWithCode(124), "");
  EXPECT_EQ(read_lines(ended), (std::vector<std::string>{"timeout"}));
  std::remove(normal.c_str());
  std::remove(ended.c_str());
}

TEST(Retrace, WaitRetraceEndsOnTheNextSixtiethAndLatchesTheStart) {
  TestMachine m;
  auto& mc = m.machine();
  mc.vga.set_mode(pc::VideoMode::modex, 320);
  mc.clock().advance_to(20000);  // inside the second frame (16667..33333)
  mc.vga.set_start(80 * 120, 0);
  mc.wait_retrace();
  EXPECT_EQ(mc.now_us(), 33334u);
  EXPECT_EQ(mc.vga.start_address, 80 * 120);
  mc.wait_retrace();
  EXPECT_EQ(mc.now_us(), 50000u);
}

TEST(Retrace, SpinningOnInputStatusEndsUnderVirtualTime) {
  TestMachine m;
  m.machine().clock().advance_to(5000);
  int reads = 0;
  while (!(dos::inportb(0x3DA) & 8)) ASSERT_LT(++reads, 1000);
  EXPECT_GE(m.machine().now_us(), 16667u);
  while (dos::inportb(0x3DA) & 8) ASSERT_LT(++reads, 2000);
}

}  // namespace

namespace {

// A host on the real clock, for what only real time shows.
class RealHost : public pc::Host {
 public:
  void idle(uint64_t deadline_us) override { pc::Machine::get().wait_input(deadline_us); }
  bool virtual_time() const override { return false; }
};

TEST(RealTime, AStalledProgramGetsABoundedNumberOfTicks) {
  RealHost host;
  auto& m = pc::Machine::boot(host);
  ::usleep(300'000);  // more than five ticks fall due
  m.safe_point();
  EXPECT_EQ(m.timer.bios_ticks, 4u);
  EXPECT_GT(m.next_tick_us(), m.now_us());  // the backlog is dropped, not kept for later
  pc::Machine::shutdown();
}

TEST(RealTime, PostWakesAWaitingProgramAtOnce) {
  RealHost host;
  auto& m = pc::Machine::boot(host);
  std::thread poster([&m] {
    ::usleep(20'000);
    pc::InputEvent e;
    e.kind = pc::InputEvent::Kind::key;
    e.scan = 0x1C;
    e.ch = 13;
    m.post(e);
  });
  const uint64_t start = m.now_us();
  m.wait_input(start + 5'000'000);
  poster.join();
  EXPECT_LT(m.now_us() - start, 1'000'000u);
  EXPECT_EQ(dos::getch(), 13);
  pc::Machine::shutdown();
}

}  // namespace

namespace {

// A mouse handler that keeps its own copy of the buttons, as the Mode X kit does; the program
// also copies what it reads from the driver into the same variable.
uint16_t kept_buttons = 0;
void keep_buttons(const dos::Regs& r) {
  kept_buttons = r.bx;
}

TEST(Delivery, AChangeNeverOvertakesTheStateAMouseReadReturned) {
  // Given a handler that keeps the buttons, a press seen and a quick release already queued
  // (a fast click in a window: both arrive before the program looks),
  TestMachine m;
  dos::Regs in, out;
  in.ax = 0x0C;
  in.cx = 0x7F;
  in.es_dx = reinterpret_cast<void*>(&keep_buttons);
  dos::int86(0x33, in, out);
  m.press(1);
  dos::kbhit();
  ASSERT_EQ(kept_buttons, 1);
  m.release(1);
  // when the program reads the driver and keeps what it read,
  kept_buttons = status_buttons();
  EXPECT_EQ(kept_buttons, 1) << "the read returns the state before the release";
  // then the release reaches the handler after that, and the button is not held for ever.
  dos::kbhit();
  EXPECT_EQ(kept_buttons, 0);
  EXPECT_EQ(status_buttons(), 0);
}

// A display on a virtual clock: inputs arrive at set times, idle() lets time run to the next
// one or to the deadline the machine gives, and every present is kept with its time.
class PacedHost : public pc::Host {
 public:
  struct Timed {
    uint64_t at_us;
    pc::InputEvent event;
  };
  struct Shown {
    uint64_t at_us;
    pc::Frame frame;
  };
  std::deque<Timed> inputs;
  std::vector<Shown> presents;

  void idle(uint64_t deadline_us) override {
    auto& m = pc::Machine::get();
    const uint64_t next =
        inputs.empty() ? deadline_us : std::min(deadline_us, inputs.front().at_us);
    m.clock().advance_to(next);
    while (!inputs.empty() && inputs.front().at_us <= m.now_us()) {
      m.post(inputs.front().event);
      inputs.pop_front();
    }
  }
  bool virtual_time() const override { return true; }
  void present(const pc::Frame& frame) override {
    presents.push_back({pc::Machine::get().now_us(), frame});
  }
};

pc::InputEvent move_event(int x, int y) {
  pc::InputEvent e;
  e.kind = pc::InputEvent::Kind::mouse_move;
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  return e;
}

pc::InputEvent button_event(bool down) {
  pc::InputEvent e;
  e.kind = pc::InputEvent::Kind::mouse_button;
  e.button = 1;
  e.down = down;
  return e;
}

pc::InputEvent key_event(uint8_t ch) {
  pc::InputEvent e;
  e.kind = pc::InputEvent::Kind::key;
  e.scan = 0x1E;
  e.ch = ch;
  return e;
}

constexpr uint8_t kPaint = 7;  // the colour the test program paints and recolours

// One pass of a small paint program: a key sets the paint colour's DAC entry to the key's
// value; the mouse paints a pixel wherever it is, a held button a second pixel beside it.
void paint_pass(pc::Machine& m) {
  if (dos::kbhit()) {
    const int ch = dos::getch();
    dos::outportb(0x3C8, kPaint);
    dos::outportb(0x3C9, static_cast<uint8_t>(ch & 63));
    dos::outportb(0x3C9, 0);
    dos::outportb(0x3C9, 0);
  }
  dos::Regs in, out;
  in.ax = 3;
  dos::int86(0x33, in, out);
  m.vga.set_modex_pixel(out.cx, out.dx, 0, kPaint);
  if (out.bx & 1) m.vga.set_modex_pixel(out.cx, out.dx + 1, 0, kPaint);
  m.vga.touch();
}

struct PacingCase {
  const char* name;
  bool held;  // the button is down through the moves
  bool keys;  // colour-register writes instead of moves
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, AtMostOnePresentARefreshAndTheLastInputIsInTheLast) {
  const PacingCase& c = GetParam();
  PacedHost host;
  pc::Machine& m = pc::Machine::boot(host);
  m.vga.set_mode(pc::VideoMode::modex, 320);
  dos::Regs in, out;
  in.ax = 0;
  dos::int86(0x33, in, out);

  // 300 inputs 1 ms apart, from 10 ms on.
  constexpr int kInputs = 300;
  const uint64_t first_us = 10'000;
  uint64_t at = first_us;
  if (c.held) host.inputs.push_back({at - 500, button_event(true)});
  for (int i = 0; i < kInputs; ++i, at += 1000) {
    host.inputs.push_back({at, c.keys ? key_event(static_cast<uint8_t>('0' + i % 40))
                                      : move_event(10 + i % 300, 20 + i / 300 * 3)});
  }
  const uint64_t last_input_us = at - 1000;
  while (m.now_us() < last_input_us + 200'000) paint_pass(m);

  const uint64_t refresh = host.refresh_us();
  ASSERT_FALSE(host.presents.empty());
  const auto& last = host.presents.back();
  const uint64_t elapsed = last.at_us - first_us;
  EXPECT_LE(host.presents.size(), elapsed / refresh + 1 + 1) << "the start-up frame, then paced";
  for (size_t i = 1; i < host.presents.size(); ++i) {
    EXPECT_GE(host.presents[i].at_us - host.presents[i - 1].at_us, refresh) << "present " << i;
  }
  EXPECT_LE(last.at_us - last_input_us, refresh) << "the last input waited for a second frame";
  const int last_x = 10 + (kInputs - 1) % 300;
  if (c.keys) {
    EXPECT_EQ(last.frame.rgb6[kPaint * 3], ('0' + (kInputs - 1) % 40) & 63);
  } else {
    EXPECT_EQ(last.frame.index[20 * 320 + last_x], kPaint);
    EXPECT_EQ(last.frame.index[21 * 320 + last_x], c.held ? kPaint : 0);
  }
  pc::Machine::shutdown();
}

INSTANTIATE_TEST_SUITE_P(Table, Pacing,
                         ::testing::Values(PacingCase{"moves", false, false},
                                           PacingCase{"held_moves", true, false},
                                           PacingCase{"colour_writes", false, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Presents, OnlyWhatChangedAndNeverTheSamePictureTwice) {
  TestMachine m;
  auto& vga = m.machine().vga;
  vga.set_mode(pc::VideoMode::modex, 320);
  for (int i = 0; i < 3; ++i) dos::kbhit();
  ASSERT_EQ(m.host.presents, 1);
  EXPECT_EQ(m.host.last_frame.dirty.w, 320);
  EXPECT_EQ(m.host.last_frame.dirty.h, 240);

  vga.touch();  // a heartbeat drawing the same pixels again
  m.machine().clock().advance_to(m.machine().now_us() + 20'000);
  dos::kbhit();
  EXPECT_EQ(m.host.presents, 1);

  vga.set_modex_pixel(5, 7, 0, 3);
  vga.set_modex_pixel(9, 8, 0, 3);
  vga.touch();
  m.machine().clock().advance_to(m.machine().now_us() + 20'000);
  dos::kbhit();
  ASSERT_EQ(m.host.presents, 2);
  const pc::Frame::Rect d = m.host.last_frame.dirty;
  EXPECT_EQ((std::vector<int>{d.x, d.y, d.w, d.h}), (std::vector<int>{5, 7, 5, 2}));
  EXPECT_EQ(m.host.last_frame.index[8 * 320 + 9], 3);
}

TEST(Presents, WhenTheDrawingIsWholeNotHalfWayThrough) {
  TestMachine m;
  pc::Machine& mc = m.machine();
  const auto draw = [&](int x) {
    mc.vga.set_modex_pixel(x, 0, 0, 2);
    mc.vga.touch();
  };
  const auto a_refresh_later = [&] { mc.clock().advance_to(mc.now_us() + m.host.refresh_us()); };
  mc.vga.set_mode(pc::VideoMode::modex, 320);
  // Drawing through many platform calls, a pause and a retrace wait (a palette loaded in
  // steps) show nothing of a new mode until the program looks for input.
  for (int x = 0; x < 50; ++x) {
    draw(x);
    mc.safe_point();
  }
  dos::delay(20);
  mc.wait_retrace();
  EXPECT_EQ(m.host.presents, 0);
  dos::kbhit();
  dos::kbhit();
  dos::kbhit();
  EXPECT_EQ(m.host.presents, 1);
  // From then on a pause in which the drawing is meant to be seen shows it.
  draw(55);
  a_refresh_later();
  dos::delay(1);
  EXPECT_EQ(m.host.presents, 2);
  // One that never polls nor waits is still shown, every kBusyPresentUs.
  draw(60);
  mc.safe_point();
  mc.clock().advance_to(mc.now_us() + pc::Machine::kBusyPresentUs);
  mc.safe_point();
  EXPECT_EQ(m.host.presents, 3);
}

TEST(Presents, AHostThatShowsNothingGetsNoPicture) {
  struct Blind : pc::testing::TestHost {
    bool shows_pictures() const override { return false; }
  } host;
  pc::Machine& m = pc::Machine::boot(host);
  m.vga.set_mode(pc::VideoMode::modex, 320);
  m.vga.touch();
  dos::kbhit();
  dos::kbhit();
  dos::delay(20);
  EXPECT_EQ(host.presents, 0);
  pc::Machine::shutdown();
}

}  // namespace

namespace {

// Presents compose again only what changed in video memory: after every kind of change each
// present must still equal the whole picture composed afresh.
class IncrementalPresents : public ::testing::TestWithParam<pc::VideoMode> {};

TEST_P(IncrementalPresents, EqualTheWholePictureComposedAfresh) {
  TestMachine m;
  pc::Machine& mc = m.machine();
  pc::Vga& vga = mc.vga;
  const pc::VideoMode mode = GetParam();
  vga.set_mode(mode, mode == pc::VideoMode::modex ? 320 : 640);
  const auto pixel = [&](int x, int y, uint8_t c) {
    if (mode == pc::VideoMode::modex) {
      vga.set_modex_pixel(x, y, vga.start_address, c);
    } else {
      vga.set_vga16_pixel(x, y, c);
    }
    vga.touch();
  };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a pixel", [&] { pixel(7, 9, 5); }},
      {"pixels far apart",
       [&] {
         pixel(0, 0, 3);
         pixel(vga.width - 1, vga.height - 1, 12);
       }},
      {"a colour", [&] { vga.dac.set(5, 63, 0, 0); }},
      {"the start address",
       [&] {
         vga.set_start(static_cast<uint16_t>(vga.row_bytes() * 3), 0);
         mc.wait_retrace();
       }},
      {"the panning",
       [&] {
         vga.set_start(vga.start_address, 1);
         mc.wait_retrace();
       }},
      {"a pixel after them", [&] { pixel(20, 30, 9); }},
  };
  for (int i = 0; i < 3; ++i) dos::kbhit();
  for (const auto& [name, change] : changes) {
    change();
    mc.clock().advance_to(mc.now_us() + m.host.refresh_us());
    dos::kbhit();
    dos::kbhit();
    pc::Frame whole;
    vga.compose(whole);
    if (mode == pc::VideoMode::vga16) mc.mouse.overlay_cursor(whole);
    EXPECT_TRUE(m.host.last_frame.index == whole.index) << name;
    EXPECT_EQ(m.host.last_frame.rgb6, whole.rgb6) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, IncrementalPresents,
                         ::testing::Values(pc::VideoMode::modex, pc::VideoMode::vga16),
                         [](const auto& param_info) {
                           return std::string(param_info.param == pc::VideoMode::modex ? "modex"
                                                                                       : "vga16");
                         });

}  // namespace
