#pragma once
// Runs a real program as a user would, through the headless host: its own process, a script of
// mouse and key steps, then the trace lines, the exit code and the screenshots it left.
//
//   auto run = e2e::run(PROGRAM_PATH, "move 10 10\nshot a.png\n");
//   EXPECT_EQ(run.exit_code, 3);                   // end of script
//   auto shot = e2e::read_png(run.dir + "/a.png"); // palette indices, exactly
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct Run {
  int exit_code = -1;
  std::vector<std::string> trace;           // the lines of PC_TRACE
  std::string dir;                          // the fresh working directory the program ran in
  std::string out, err;                     // its standard output and error
  bool has(const std::string& line) const;  // an exact trace line
};

struct Options {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // added to PC_HOST, PC_SCRIPT and PC_TRACE
  std::string dir;                         // run here instead of a fresh temporary directory
  std::string stdin_text;
};

Run run(const std::string& program, const std::string& script, const Options& options = {});

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> index;      // palette index per pixel, row by row
  std::array<uint8_t, 768> rgb{};  // the PNG's palette, 8-bit
  uint8_t at(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
};
Image read_png(const std::string& path);

}  // namespace e2e
