// How the benchmarks pair a pointer warp with the host's log: a warp counts only when both the
// event it caused and the present after that event come before the next warp, so a slow frame
// is dropped from the figure rather than credited to the following warp.
#include <gtest/gtest.h>

#include "platform/host/testing/window_bench.h"

namespace {

TEST(WarpLatency, PairsEachWarpWithItsOwnEventAndPresent) {
  e2e::LatencyLog log;
  // Warp 1000: event 1100, present 1500. Warp 2000: no event before warp 3000. Warp 3000:
  // its first event 3050 (3100 is a second one), present 3900. Warp 4000: event 4200, but the
  // next present comes after warp 5000. Warp 5000, the last, has no bound: event 5100, 7100.
  log.events = {1100, 3050, 3100, 4200, 5100};
  log.presents = {1500, 3900, 5050, 7100};
  const e2e::WarpLatency got = e2e::warp_latency({1000, 2000, 3000, 4000, 5000}, log);

  EXPECT_EQ(got.event_to_present.n, 3u);  // warps 1000, 3000 and 5000
  EXPECT_DOUBLE_EQ(got.event_to_present.median_ms, 0.85);
  EXPECT_DOUBLE_EQ(got.event_to_present.worst_ms, 2.0);
  EXPECT_EQ(got.warp_to_present.n, 3u);
  EXPECT_DOUBLE_EQ(got.warp_to_present.median_ms, 0.9);
  EXPECT_DOUBLE_EQ(got.warp_to_present.worst_ms, 2.1);
}

TEST(WarpLatency, NoEventsGiveNoFigures) {
  const e2e::WarpLatency got = e2e::warp_latency({1000, 2000}, e2e::LatencyLog{{}, {1500}});
  EXPECT_EQ(got.event_to_present.n, 0u);
  EXPECT_EQ(got.warp_to_present.n, 0u);
}

}  // namespace
