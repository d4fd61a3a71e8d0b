// Channel 0 programming, the tick rate, vectors and chaining, end of interrupt.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/interval_timer.h"
#include "platform/pc/testing/test_machine.h"

namespace {

using pc::testing::TestMachine;
using PortWrites = std::vector<std::pair<uint16_t, uint8_t>>;

PortWrites writes_of(const pc::IntervalTimer& t) {
  PortWrites w;
  for (const auto& p : t.port_writes()) w.emplace_back(p.port, p.value);
  return w;
}

TEST(IntervalTimer, TheTickTimersRemovalProgramsChannelZeroWithDivisor65535) {
  TestMachine m;
  dos::disable();
  dos::outportb(0x43, 0x36);
  dos::outportb(0x40, 0xFF);
  dos::outportb(0x40, 0xFF);
  dos::enable();
  EXPECT_EQ(writes_of(m.machine().timer), (PortWrites{{0x43, 0x36}, {0x40, 0xFF}, {0x40, 0xFF}}));
  EXPECT_EQ(m.machine().timer.divisor(), 65535u);
}

TEST(IntervalTimer, DivisorFromTheAccessModeOfTheControlWord) {
  struct Case {
    uint8_t control;
    std::vector<uint8_t> data;
    uint32_t divisor;
  };
  const Case cases[] = {
      {0x36, {0x00, 0x00}, 65536},   // 0 counts as 65536
      {0x36, {0xA9, 0x04}, 1193},    // low byte first
      {0x36, {0x34}, 65536},         // half a pair changes nothing yet
      {0x16, {0x40}, 0x40},          // low byte only
      {0x26, {0x01}, 0x100},         // high byte only
      {0x06, {0x12, 0x34}, 0x3412},  // a latch command leaves lo/hi access as it was
  };
  for (const auto& c : cases) {
    pc::IntervalTimer t;
    t.port_write(0x43, c.control);
    for (uint8_t b : c.data) t.port_write(0x40, b);
    EXPECT_EQ(t.divisor(), c.divisor) << std::hex << int(c.control);
  }
}

TEST(IntervalTimer, HundredTicksTakeAboutFivePointFourNineSeconds) {
  TestMachine m;
  auto& mc = m.machine();
  mc.clock().advance_to(5'492'540);
  mc.safe_point();
  EXPECT_EQ(mc.timer.bios_ticks, 99u);
  mc.clock().advance_to(5'492'541);  // 100 x 65536 / 1193182 s, rounded up
  mc.safe_point();
  EXPECT_EQ(mc.timer.bios_ticks, 100u);
  mc.clock().advance_to(3'600'000'000);  // an hour does not drift: 65543.4 ticks
  mc.safe_point();
  EXPECT_EQ(mc.timer.bios_ticks, 65543u);
}

TEST(IntervalTimer, ANewDivisorPacesTheTicksAfterThePendingOne) {
  TestMachine m;
  auto& mc = m.machine();
  dos::outportb(0x43, 0x36);
  dos::outportb(0x40, 0xA9);  // 1193: about 1000 Hz
  dos::outportb(0x40, 0x04);
  m.ticks(1);
  EXPECT_EQ(mc.now_us(), 54926u);
  m.ticks(100);
  EXPECT_NEAR(static_cast<double>(mc.now_us()), 54926 + 100 * 999.85, 2);
  EXPECT_EQ(mc.timer.bios_ticks, 101u);
}

int hook_calls = 0;
pc::isr_t old_isr = nullptr;
void chaining_hook() {
  ++hook_calls;
  old_isr();  // the BIOS handler acknowledges
}
void own_eoi_hook() {
  ++hook_calls;
  dos::outportb(0x20, 0x20);
}

TEST(IntervalTimer, HookedVectorChainsToTheBiosHandler) {
  TestMachine m;
  auto& t = m.machine().timer;
  hook_calls = 0;
  old_isr = dos::getvect(0x08);
  ASSERT_NE(old_isr, nullptr);
  dos::setvect(0x08, &chaining_hook);
  EXPECT_EQ(dos::getvect(0x08), &chaining_hook);
  m.ticks(5);
  EXPECT_EQ(hook_calls, 5);
  EXPECT_EQ(t.bios_ticks, 5u);
  EXPECT_EQ(t.eoi_count(), 5u);

  dos::setvect(0x08, &own_eoi_hook);  // not passed on: the BIOS clock stands still
  m.ticks(3);
  EXPECT_EQ(hook_calls, 8);
  EXPECT_EQ(t.bios_ticks, 5u);
  EXPECT_EQ(t.eoi_count(), 8u);

  dos::setvect(0x08, old_isr);
  m.ticks(2);
  EXPECT_EQ(hook_calls, 8);
  EXPECT_EQ(t.bios_ticks, 7u);
}

TEST(IntervalTimer, OnlyEndOfInterruptCommandsCount) {
  pc::IntervalTimer t;
  for (uint8_t v : {0x20, 0x61, 0x0B, 0x11, 0x20}) t.port_write(0x20, v);
  EXPECT_EQ(t.eoi_count(), 3u);  // 20h, specific 61h, 20h; OCW3 and ICW1 are not
  EXPECT_TRUE(t.port_writes().empty()) << "one a tick, kept, would grow for ever";
}

TEST(IntervalTimer, UnhookedVectorsReturnAtOnceAndBiosTimeReadsTheTicks) {
  TestMachine m;
  for (int v : {0x1B, 0x23, 0x1C}) {
    ASSERT_NE(dos::getvect(v), nullptr);
    dos::getvect(v)();  // chaining to the previous handler is always safe
  }
  m.ticks(3);
  m.machine().timer.bios_ticks += 0x10000;
  dos::Regs in, out;
  in.ax = 0x0000;
  dos::int86(0x1A, in, out);
  EXPECT_EQ(out.cx, 1);
  EXPECT_EQ(out.dx, 3);
}

}  // namespace
