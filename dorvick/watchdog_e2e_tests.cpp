// dorvick and the headless host's settle watchdog. dorvick never polls for input, so it never
// settles: the watchdog, which is there for scripted test runs, must leave a run without a
// script alone however long it takes, and say so on standard error when it ends a scripted one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/e2e.h"
#include "platform/pc/testing/scratch_dir.h"

namespace slb = sprite_bytes;

namespace {

TEST(DorvickWatchdog, ALongListingWithoutAScriptRunsToItsEndWhateverTheSettleLimit) {
  // Given a library that takes dorvick many milliseconds to list (the count word is signed:
  // 32,000 is near the most it holds),
  const pc::testing::ScratchDir dir("dvkwatch");
  constexpr int kEntries = 32000;
  std::string records, listing;
  for (int i = 0; i < kEntries; ++i) {
    char name[16], line[32];
    std::snprintf(name, sizeof name, "S%05d.PBM", i);
    std::snprintf(line, sizeof line, "%5d: %s\n", i, name);
    records += slb::Record(name, slb::Bitmap(2, 8, 'x'));
    listing += line;
  }
  dir.put("t.slb", slb::Lib(kEntries, records));
  e2e::Options options;
  options.args = {"T.SLB"};
  options.dir = dir.str();
  options.env["PC_SETTLE_MS"] = "1";

  // when it runs as a user runs it, with no script, the listing runs to its end;
  options.env["PC_SCRIPT"] = "";
  const auto plain = e2e::run(DORVICK, "", options);
  EXPECT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_EQ(plain.out, listing);
  EXPECT_EQ(plain.err, "");

  // in a scripted run the watchdog ends it, and says so.
  options.env.erase("PC_SCRIPT");
  const auto scripted = e2e::run(DORVICK, "", options);
  EXPECT_EQ(scripted.exit_code, 124);
  EXPECT_EQ(scripted.err,
            "dorvick: its start did not settle within 1 ms; the headless host ended it (exit code "
            "124)\n");
  EXPECT_TRUE(scripted.has("timeout"));
}

}  // namespace
