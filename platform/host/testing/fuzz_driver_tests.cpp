// The fuzz driver and the targets that work on files, run briefly as the suite runs them, each
// in a start folder and with a temporary directory of its own: a clean run leaves nothing in
// either, and a fault leaves its input in the start folder, also when the target has moved.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>

#include "platform/host/testing/process.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

struct FuzzRun {
  pc::testing::ScratchDir start{"fzstart"}, tmp{"fztmp"};
  int exit_code = -1;

  FuzzRun(const std::string& target, bool abort_on_crash = false) {
    e2e::Launch what;
    what.argv = {target, "--seconds", "0.3", "--seed", "1"};
    what.env = {{"TMPDIR", tmp.str()}};
    if (abort_on_crash) what.env["FUZZ_PROBE_ABORT"] = "1";
    what.dir = start.str();
    exit_code = e2e::wait_exit(e2e::launch(what));
  }
};

TEST(FuzzDriver, ACleanRunLeavesNothingBehind) {
  for (const char* target : {FUZZ_PROBE, LAYOUTFILE_FUZZ, QUENNET_FUZZ, DORVICK_FUZZ}) {
    SCOPED_TRACE(target);
    FuzzRun run(target);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.start.tree(), std::set<std::string>{});
    EXPECT_EQ(run.tmp.tree(), std::set<std::string>{});
  }
}

TEST(FuzzDriver, AFaultLeavesItsInputInTheStartFolder) {
  FuzzRun run(FUZZ_PROBE, true);
  EXPECT_EQ(run.exit_code, 128 + SIGABRT);
  EXPECT_EQ(run.start.tree(), std::set<std::string>{"fuzz-input.bin"});
  EXPECT_EQ(run.start.get("fuzz-input.bin"), "crash");
}

}  // namespace
