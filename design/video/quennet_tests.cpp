// The driver directory from the first line of "quennet.ini".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "design/video/quennet.h"
#include "platform/pc/testing/scratch_test.h"

namespace {

// In a scratch directory, the current directory of drive C:.
using QuennetIni = pc::testing::ScratchTest;

TEST_F(QuennetIni, FirstLineWithoutTheLineEndThatIsThere) {
  struct Case {
    std::string file, path;
  };
  const Case cases[] = {
      {"C:\\TOOL\\BGI\r\n", "C:\\TOOL\\BGI"},
      {"C:\\TOOL\\BGI\n", "C:\\TOOL\\BGI"},
      {"C:\\TOOL\\BGI", "C:\\TOOL\\BGI"},  // no line end: nothing to take off
      {"FIRST\r\nSECOND\r\n", "FIRST"},
      {"\r\n", ""},
      {"", ""},
      {std::string("\0DIR\r\n", 6), ""},  // a NUL first: empty, nothing before it touched
      {std::string(200, 'A') + "\r\n", std::string(127, 'A')},
  };
  for (const Case& c : cases) {
    Write("quennet.ini", c.file);
    char path[128];
    ReadQuennetPath(path);
    EXPECT_EQ(std::string(path), c.path) << ::testing::PrintToString(c.file);
  }
  std::filesystem::remove(dir_ / "quennet.ini");
  char path[128] = "stale";
  ReadQuennetPath(path);
  EXPECT_STREQ(path, "") << "a missing file";
}

}  // namespace
