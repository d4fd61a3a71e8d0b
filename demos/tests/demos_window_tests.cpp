// The demos as the README's run command starts them: in their demos folder, in a real SDL window
// on a private X server. The window shows the headless start-up screen scaled by a whole
// factor, and closing the window (which the host turns into F12) ends each with exit code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/tests/demo_fixture.h"
#include "platform/host/testing/child.h"
#include "platform/host/testing/window_image.h"
#include "platform/host/testing/window_run.h"
#include "platform/host/testing/x_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool CanRunWindows() {
  return !e2e::find_in_path("Xvfb").empty();
}

// A demos folder with the headless start-up shot of `name` in it, as a.png.
std::string DirWithShot(const std::string& name) {
  e2e::Options options;
  options.dir = demo_test::MakeDemoDir();
  // Once mgrdemo has worked off what its start-up queued (it lets the host in on every pass).
  const auto headless =
      e2e::run(demo_test::Program(name), e2e::Script().wait(40).shot("a.png"), options);
  EXPECT_EQ(headless.exit_code, 3) << headless.err;
  return options.dir;
}

class DemosWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(DemosWindow, OpensItsScreenAndClosesLikeF12) {
  if (!CanRunWindows()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string name = GetParam();
  const std::string dir = DirWithShot(name);
  // A program in a window starts in the current directory, as the run command starts it.
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  const auto run =
      e2e::show_and_close(demo_test::Program(name), name, e2e::read_png(dir + "/a.png"));
  fs::current_path(here);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.mismatches, 0) << "pixels of the window that differ from the headless screen";
  EXPECT_EQ(run.exit_code, 0);
  std::error_code ec;
  if (!::testing::Test::HasFailure()) fs::remove_all(run.dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Demos, DemosWindow, ::testing::Values("boxdemo", "boxdemo2"));

// mgrdemo's spinner turns a step on every pass, so a window shows only some of its steps at
// its frames: the window must match the headless screen everywhere else.
TEST(MgrdemoWindow, OpensItsScreenBesideTheSpinnerAndClosesLikeF12) {
  if (!CanRunWindows()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string dir = DirWithShot("mgrdemo");
  const auto expected = e2e::read_png(dir + "/a.png");
  e2e::Xvfb xvfb(dir);
  ASSERT_TRUE(xvfb.ok()) << xvfb.error();
  e2e::XClient x(xvfb.display());
  ASSERT_TRUE(x.ok());
  x.park_pointer();

  const fs::path here = fs::current_path();
  fs::current_path(dir);
  e2e::Child child({demo_test::Program("mgrdemo")}, e2e::window_env(xvfb.display()),
                   dir + "/out.txt", dir + "/err.txt");
  fs::current_path(here);
  auto outside_spinner = [&](const e2e::RgbImage& shown) {
    std::vector<e2e::Mismatch> all;
    if (e2e::scaled_mismatches(shown, expected, &all, ~size_t{0}) < 0) return -1;
    const int scale = shown.width / expected.width;
    int wrong = 0;
    for (const auto& m : all) {
      const int sx = m.x / scale, sy = m.y / scale;
      wrong += !(sx >= mgrdemo::kSpinner1X && sx < mgrdemo::kSpinner1X + mgrdemo::kSpinner1Width &&
                 sy >= mgrdemo::kSpinner1Y && sy < mgrdemo::kSpinner1Y + 8);
    }
    return wrong;
  };
  int mismatches = -1;
  for (auto until = std::chrono::steady_clock::now() + 15s;
       mismatches != 0 && std::chrono::steady_clock::now() < until;) {
    mismatches = outside_spinner(x.capture("mgrdemo"));
    if (mismatches != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(mismatches, 0) << "pixels of the window that differ from the headless screen";
  const unsigned long window = x.find_window("mgrdemo");
  ASSERT_NE(window, 0u);
  x.request_close(window);
  EXPECT_EQ(child.wait_for(10s), 0);
}

}  // namespace
