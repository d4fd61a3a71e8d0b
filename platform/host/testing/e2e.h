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

// A script built step by step, for where the steps are computed (the README of platform/host
// gives every step):
//   e2e::run(PROGRAM, e2e::Script().click("left", 10, 20).type("NAME").key("Enter").shot("a.png"));
class Script {
 public:
  Script& move(int x, int y) { return step("move " + xy(x, y)); }
  Script& down(const std::string& button) { return step("down " + button); }
  Script& up(const std::string& button) { return step("up " + button); }
  Script& click(const std::string& button) { return step("click " + button); }
  Script& click(const std::string& button, int x, int y) {
    return step("click " + button + " " + xy(x, y));
  }
  Script& drag(const std::string& button, int x1, int y1, int x2, int y2) {
    return step("drag " + button + " " + xy(x1, y1) + " " + xy(x2, y2));
  }
  Script& key(const std::string& name) { return step("key " + name); }
  Script& type(const std::string& text) { return step("type " + text); }
  Script& wait(int ticks) { return step("wait " + std::to_string(ticks)); }
  Script& shot(const std::string& file) { return step("shot " + file); }
  Script& pixel(int x, int y) { return step("pixel " + xy(x, y)); }
  Script& step(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  std::string text_;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> index;      // palette index per pixel, row by row
  std::array<uint8_t, 768> rgb{};  // the PNG's palette, 8-bit
  uint8_t at(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
};
Image read_png(const std::string& path);

}  // namespace e2e
