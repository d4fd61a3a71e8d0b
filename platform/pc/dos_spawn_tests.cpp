/*
 * Runs real child processes through dos::spawnl and dos::spawnv and checks what reached them. The
 * fixture boots a machine with a scratch directory as D: and puts a script there that writes its
 * arguments to args.txt and exits with 7. A test reads the exit code, that file, the trace and the
 * calls SpawnHost recorded. Tests point SHELL, VISUAL and EDITOR at the script, and the destructor
 * puts the old values back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/machine.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Records what the machine tells its host about the child.
class SpawnHost : public pc::Host {
 public:
  void idle(uint64_t) override {}
  bool virtual_time() const override { return true; }
  void child_running(bool running) override { calls.push_back(running); }
  // In call order: true before a spawn is tried, false after it.
  std::vector<bool> calls;
};

class DosSpawn : public ::testing::Test {
 protected:
  DosSpawn() : dir_("pcspawn"), root_(dir_.path()) {
    pc::Machine& m = pc::Machine::boot(host_);
    m.disk().map_drive('D', root_.string());
    // Kept in the scratch directory so that file() can read it back.
    m.trace.open((root_ / "trace.txt").string());
    // A program that records its arguments, one a line, and exits with 7.
    std::ofstream(root_ / "args.sh")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\nexit 7\n";
    // A new file has no execute permission, and spawnv starts this one directly by its path.
    fs::permissions(root_ / "args.sh", fs::perms::owner_all);
    for (const char* v : {"SHELL", "VISUAL", "EDITOR"}) {
      const char* old = std::getenv(v);
      // nullopt marks a variable that was not set, which differs from one set to nothing. The
      // value is copied because setenv may invalidate getenv's pointer.
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
  }
  ~DosSpawn() override {
    // Done in the destructor's body, while host_ and dir_ still exist.
    pc::Machine::shutdown();
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  std::string file(const char* name) const { return dir_.get(name); }

  SpawnHost host_;
  pc::testing::ScratchDir dir_;
  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DosSpawn, RunsADosPathWithItsArgumentsAsArgv) {
  const int code =
      dos::spawnl(dos::P_WAIT, "d:\\args.sh", "args", "a b", "$(touch pwned)", ";", nullptr);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(file("args.txt"), "a b\n$(touch pwned)\n;\n");
  EXPECT_FALSE(fs::exists(root_ / "pwned"));
  // A shell would have run touch in the current directory, so that is checked as well as the
  // drive.
  EXPECT_FALSE(fs::exists("pwned"));
  // The trace shows the path as the caller wrote it and leaves out arg0.
  EXPECT_EQ(file("trace.txt"), "spawn d:\\args.sh a b $(touch pwned) ;\n");
  EXPECT_EQ(host_.calls, (std::vector<bool>{true, false}));

  pc::Machine::get().disk().map_drive('E', "/bin");
  char* const argv[] = {const_cast<char*>("false"), nullptr};
  EXPECT_EQ(dos::spawnv(dos::P_WAIT, "E:\\FALSE", argv), 1);
  EXPECT_EQ(dos::spawnl(dos::P_WAIT, "E:\\TRUE", "true", nullptr), 0);
}

TEST_F(DosSpawn, AMissingProgramGivesMinusOneAndENOENT) {
  for (const char* path : {"D:\\NOPE.EXE", "D:\\", "Q:\\X.EXE"}) {
    // Cleared so that an error from the round before can't satisfy the check.
    errno = 0;
    EXPECT_EQ(dos::spawnl(dos::P_WAIT, path, "x", nullptr), -1) << path;
    EXPECT_TRUE(errno == ENOENT || errno == ENODEV) << path << " errno " << errno;
  }
  ::setenv("SHELL", (root_ / "no-such-shell").c_str(), 1);
  errno = 0;
  EXPECT_EQ(dos::spawnl(dos::P_WAIT, "C:\\COMMAND.COM", "command.com", nullptr), -1);
  EXPECT_EQ(errno, ENOENT);
  // The three bad paths return before the host is told. The missing shell is found out only when
  // the spawn is tried, so it accounts for this pair.
  EXPECT_EQ(host_.calls, (std::vector<bool>{true, false}))
      << "only a started child has the terminal";
  EXPECT_EQ(dos::spawnl(1, "C:\\COMMAND.COM", "command.com", nullptr), -1) << "P_WAIT only";
}

TEST_F(DosSpawn, CommandComIsTheUsersShell) {
  ::setenv("SHELL", (root_ / "args.sh").c_str(), 1);
  EXPECT_EQ(dos::spawnl(dos::P_WAIT, "c:\\command.com", "command.com", nullptr), 7);
  // printf prints its format once even with no arguments, hence a single empty line.
  EXPECT_EQ(file("args.txt"), "\n") << "no arguments";
}

TEST_F(DosSpawn, QExeIsTheUsersEditorOnTheHostFile) {
  // The blank is dropped and six letters are kept, so this file's DOS name is HELPEN~1.TMP.
  std::ofstream(root_ / "Help Entry.tmp") << "";
  ::setenv("VISUAL", ((root_ / "args.sh").string() + " --wait").c_str(), 1);
  ::setenv("EDITOR", "/bin/false", 1);
  EXPECT_EQ(dos::spawnl(dos::P_WAIT, "C:\\BOOT\\Q.EXE", "q.exe", "D:\\HELPEN~1.TMP", nullptr), 7);
  // The setting is split on blanks, but the file's path arrives as one argument despite its blank.
  // The exit code 7 shows that VISUAL goes before EDITOR, as /bin/false would give 1.
  EXPECT_EQ(file("args.txt"), "--wait\n" + (root_ / "Help Entry.tmp").string() + "\n");

  ::unsetenv("VISUAL");
  ::setenv("EDITOR", (root_ / "args.sh").c_str(), 1);
  // Slashes and lower case still name the editor, and the file need not exist yet: its host name
  // is then the DOS name in lower case.
  EXPECT_EQ(dos::spawnl(dos::P_WAIT, "c:/boot/q.exe", "q.exe", "D:\\NEW.TMP", nullptr), 7);
  EXPECT_EQ(file("args.txt"), (root_ / "new.tmp").string() + "\n");
}

}  // namespace
