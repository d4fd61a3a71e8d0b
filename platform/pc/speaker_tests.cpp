// Tones and their trace lines in machine milliseconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/speaker.h"
#include "platform/pc/testing/test_machine.h"

namespace {

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(Speaker, EachToneIsTracedWhenItEndsWithItsVirtualDuration) {
  const std::string path = ::testing::TempDir() + "tones" + std::to_string(::getpid());
  {
    pc::testing::TestMachine m;
    m.machine().trace.open(path);
    dos::sound(10000);
    dos::delay(5);
    dos::nosound();
    dos::nosound();  // silence again: nothing to trace
    dos::sound(440);
    dos::delay(100);
    dos::sound(440);  // the same tone goes on
    dos::delay(20);
    dos::sound(880);  // a new one ends it
    m.machine().wait_ms(1);
    dos::sound(0);  // 0 would divide by zero in the run-time library: silence
    EXPECT_EQ(m.host.speaker_freqs, (std::vector<unsigned>{10000, 0, 440, 880, 0}));
    m.machine().trace.open("");
  }
  EXPECT_EQ(read_lines(path),
            (std::vector<std::string>{"tone 10000 5", "tone 440 120", "tone 880 1"}));
  std::remove(path.c_str());
}

TEST(Trace, LinesFromManyThreadsStayWhole) {
  const std::string path = ::testing::TempDir() + "threads" + std::to_string(::getpid());
  {
    pc::Trace trace;
    trace.open(path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&trace, t] {
        for (int i = 0; i < 200; ++i) trace.line("pixel %d %d %d", t, i, t * i);
      });
    for (auto& th : threads) th.join();
  }
  const auto lines = read_lines(path);
  ASSERT_EQ(lines.size(), 800u);
  for (const auto& l : lines) {
    int t = -1, i = -1, n = -1;
    ASSERT_EQ(std::sscanf(l.c_str(), "pixel %d %d %d", &t, &i, &n), 3) << l;
    EXPECT_EQ(n, t * i) << l;
  }
  std::remove(path.c_str());
}

TEST(Trace, AProgramStartedByATracedOneAppendsToItsTrace) {
  const std::string path = ::testing::TempDir() + "nested" + std::to_string(::getpid());
  {
    std::ofstream(path) << "left from an earlier run\n";
    pc::Trace parent;
    parent.open(path);  // the first traced program starts the file afresh
    parent.line("spawn C:\\CHILD.EXE");
    pc::Trace child;  // what a spawned program inherits tells it to append
    child.open(path);
    child.line("exit 0");
  }
  EXPECT_EQ(read_lines(path), (std::vector<std::string>{"spawn C:\\CHILD.EXE", "exit 0"}));
  ::unsetenv("PC_TRACE_STARTED");
  std::remove(path.c_str());
}

}  // namespace
