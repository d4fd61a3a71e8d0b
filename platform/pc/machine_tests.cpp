// The machine's delivery policy, the quiet rule, Ctrl-Break and the exit trace.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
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
