// The tick counter on INT 08h and 16-bit spans.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/timer.h"

namespace {

// Runs the timer code on a simulated PC and checks spans, the interrupt vector, port writes and
// the BIOS clock. The span test sets Timer::ticks by hand; most others install the hook, step the
// machine with ticks() and compare counters before and after. Timer state is static, so the
// destructor unhooks a timer still installed while the machine m exists, and a test that ends
// early does not leave its hook to the next one.
class TickTimer : public ::testing::Test {
 protected:
  ~TickTimer() override {
    if (Timer::IsInstalled()) Timer::CRemoveTimer();
  }
  std::vector<std::pair<int, int>> PortWrites() {
    std::vector<std::pair<int, int>> out;
    for (auto w : m.machine().timer.port_writes())
      if (w.port == 0x40 || w.port == 0x43) out.emplace_back(w.port, w.value);
    return out;
  }
  pc::testing::TestMachine m;
};

TEST_F(TickTimer, SpansAreSixteenBitAndOneShortAcrossTheWrap) {
  struct Case {
    WORD start, now, span;
  } cases[] = {{65530, 4, 9}, {100, 100, 0}, {100, 250, 150}, {0, 65535, 65535}, {1, 0, 65534}};
  // From 65530 to 4 ten ticks pass (6 up to the wrap, then 4), but the span is 9: a wrapped span
  // comes out one short. Without a wrap, as from 100 to 250, it is exact.
  for (const Case& c : cases) {
    Timer t(0);
    Timer::ticks = c.start;
    t.start();
    Timer::ticks = c.now;
    EXPECT_EQ(t.peekTime(), c.span) << c.start << " to " << c.now;
    EXPECT_EQ(t.time(), 0) << "peekTime stores nothing";
    t.stop();
    EXPECT_EQ(t.time(), c.span);
  }

  Timer t(0);
  Timer::ticks = 10;
  t.start();
  Timer::ticks = 15;
  t.stop();
  t.start();
  Timer::ticks = 40;
  EXPECT_EQ(t.time(), 5) << "the value of the last stop";
}

TEST_F(TickTimer, InstallLeavesTheTimerAloneAndRemoveProgramsIt) {
  const dos::isr_t bios = dos::getvect(8);
  EXPECT_EQ(Timer::CInstallTimer(1, 0xFFFF), 1);
  EXPECT_TRUE(PortWrites().empty());
  EXPECT_EQ(dos::getvect(8), &Timer::newTimerIsr);

  // A second installation changes the divisor only: the vector is not saved again.
  EXPECT_EQ(Timer::CInstallTimer(1, 0xFFFF), 1);
  Timer::CRemoveTimer();
  EXPECT_EQ(PortWrites(),
            (std::vector<std::pair<int, int>>{{0x43, 0x36}, {0x40, 0xFF}, {0x40, 0xFF}}));
  EXPECT_EQ(dos::getvect(8), bios);
  EXPECT_FALSE(Timer::IsInstalled());
}

TEST_F(TickTimer, EveryTickCountsAndReachesTheBiosClock) {
  auto& pit = m.machine().timer;
  Timer::CInstallTimer(1, 0xFFFF);
  const WORD ticks = Timer::ticks;
  const uint32_t bios = pit.bios_ticks;
  m.ticks(3);
  // The subtraction is done in int; the cast brings it back to 16 bits, so a counter going from
  // 65535 to 2 still gives 3.
  EXPECT_EQ(static_cast<WORD>(Timer::ticks - ticks), 3);
  EXPECT_EQ(pit.bios_ticks - bios, 3u);
  Timer::CRemoveTimer();

  m.ticks(2);
  EXPECT_EQ(static_cast<WORD>(Timer::ticks - ticks), 3) << "counts only while hooked";
  EXPECT_EQ(pit.bios_ticks - bios, 5u);
}

TEST_F(TickTimer, AFasterRatePassesOnlyEveryNthTick) {
  auto& pit = m.machine().timer;
  Timer::CInstallTimer(2, 0x8000);
  // The divisor 0x8000 goes out low byte first: 0x00, then 0x80.
  EXPECT_EQ(PortWrites(),
            (std::vector<std::pair<int, int>>{{0x43, 0x36}, {0x40, 0x00}, {0x40, 0x80}}));
  EXPECT_EQ(pit.divisor(), 0x8000u);
  const WORD ticks = Timer::ticks;
  const uint32_t bios = pit.bios_ticks, eoi = pit.eoi_count();
  m.ticks(6);
  EXPECT_EQ(static_cast<WORD>(Timer::ticks - ticks), 6);
  EXPECT_EQ(pit.bios_ticks - bios, 3u);
  EXPECT_EQ(pit.eoi_count() - eoi, 6u) << "each tick acknowledged once, by us or the BIOS";
}

TEST_F(TickTimer, LoweringTheDivisorWhileInstalledKeepsTheBiosClockRunning) {
  // Given three ticks counted towards a divisor of 4, when the divisor drops to 2,
  // then the next tick is passed on at once, and every second one after it.
  auto& pit = m.machine().timer;
  Timer::CInstallTimer(4, 0x4000);
  // The fourth tick goes to the BIOS and three more are counted, so the count is already past 2
  // when the divisor drops.
  m.ticks(4 + 3);
  const uint32_t bios = pit.bios_ticks;
  Timer::CInstallTimer(2, 0x8000);
  m.ticks(1);
  EXPECT_EQ(pit.bios_ticks - bios, 1u);
  m.ticks(4);
  EXPECT_EQ(pit.bios_ticks - bios, 3u);
}

TEST_F(TickTimer, ExitWithTheHookInPlaceRemovesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child asks for status 5, but exit handlers run in reverse order of registration: the one
  // registered first runs last and ends the process with 0 if the vector is restored, else 9. It
  // captures nothing, so bios has to be static.
  EXPECT_EXIT(
      {
        static dos::isr_t bios;
        bios = dos::getvect(8);
        // Registered before the hook is installed, so it runs after the toolkit's removal.
        std::atexit([] { std::_Exit(dos::getvect(8) == bios ? 0 : 9); });
        Timer::CInstallTimer(1, 0xFFFF);
        std::exit(5);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
