// Replacing a file whole: the old one stays unless the new one is complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/commands/wholefile.h"
#include "platform/pc/testing/scratch_test.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

// In a fresh directory, the current one of drive C:.
class ReplaceFile : public pc::testing::ScratchTest {
 protected:
  ReplaceFile() : ScratchTest("replace") {}
  void Put(const std::string& name, const Bytes& bytes) {
    Write(name, std::string(bytes.begin(), bytes.end()));
  }
  Bytes Get(const std::string& name) {
    const std::string bytes = Read(name);
    return {bytes.begin(), bytes.end()};
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  const Bytes old_ = Bytes(6, 1), new_ = Bytes(4098, 2);
};

TEST_F(ReplaceFile, ACompleteWriteTakesTheOldFilesPlace) {
  Put("HERO.PBM", old_);
  EXPECT_EQ(REPLACEFILE("HERO.PBM", new_.data(), 4098), 4098);
  EXPECT_EQ(Get("HERO.PBM"), new_);
  EXPECT_EQ(REPLACEFILE("NEW.PBM", old_.data(), 6), 6) << "or makes a new one";
  EXPECT_EQ(Get("new.pbm"), old_);
  EXPECT_EQ(Files(), (std::vector<std::string>{"HERO.PBM", "new.pbm"}));
}

TEST_F(ReplaceFile, AWriteCutShortKeepsTheOldFileAndLeavesNothingBeside) {
  // Given a file system that takes only 100 bytes of a file, When the write is cut short,
  // Then nothing is replaced: what WRITEFILE would have counted as written is no save.
  Put("HERO.PBM", old_);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* const saved_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const WORD written = REPLACEFILE("HERO.PBM", new_.data(), 4098);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(Get("HERO.PBM"), old_);
  EXPECT_EQ(Files(), std::vector<std::string>{"HERO.PBM"});
}

TEST_F(ReplaceFile, AReadOnlyFileIsNotReplaced) {
  Put("HERO.PBM", old_);
  fs::permissions(dir_ / "HERO.PBM", fs::perms::owner_read);
  EXPECT_EQ(REPLACEFILE("HERO.PBM", new_.data(), 4098), 0);
  EXPECT_EQ(Get("HERO.PBM"), old_);
  EXPECT_EQ(Files(), std::vector<std::string>{"HERO.PBM"});
}

}  // namespace
