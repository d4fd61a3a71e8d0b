// The editor as the README's run command starts it: from the run tree, in a real SDL window on
// a private X server. What the window shows, read back from the X server, is the headless start-up
// screen scaled by a whole factor, and closing the window ends the editor as F12 does.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/testing/child.h"
#include "platform/host/testing/e2e.h"
#include "platform/host/testing/window_run.h"

namespace {

TEST(KelvaneWindow, OpensItsMainScreenAndClosesLikeF12) {
  if (e2e::find_in_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";

  const auto headless = e2e::run(KELVANE, "shot a.png\n");
  ASSERT_EQ(headless.exit_code, 3) << headless.err;
  const auto run = e2e::show_and_close(KELVANE, "kelvane", e2e::read_png(headless.dir + "/a.png"));
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.mismatches, 0) << "pixels of the window that differ from the headless screen";
  EXPECT_EQ(run.exit_code, 0);
  std::error_code ec;
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(run.dir, ec);
}

}  // namespace
