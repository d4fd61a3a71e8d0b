// The video interface's test program in a real SDL window on a private X server: what the
// window shows, read back from the X server, is its headless screenshot scaled by a whole factor,
// and closing the window ends it the way F12 would.
#include <gtest/gtest.h>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/window_run.h"

namespace {

TEST(VidprobeWindow, ShowsWhatTheHeadlessHostShows) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";

  const auto headless = e2e::run(VIDPROBE, "shot a.png\n");
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  // F12: the program's key wait ends and it returns to text mode.
  const auto run =
      e2e::show_and_close(VIDPROBE, "vidprobe", e2e::read_png(headless.dir + "/a.png"));
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.mismatches, 0) << "pixels of the window that differ from the headless shot";
  EXPECT_EQ(run.exit_code, 0);
}

}  // namespace
