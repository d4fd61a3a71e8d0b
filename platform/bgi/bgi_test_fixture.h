#pragma once
// Fixtures of the library's tests: a test machine with a scratch directory on its C: drive, and
// one that is already in graphics mode with our driver file found there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bgi/driver_file.h"
#include "platform/bgi/graphics.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/test_machine.h"

namespace bgi::testing {

class BgiMachine : public ::testing::Test {
 public:
  BgiMachine() : dir_("/tmp/bgi" + std::to_string(getpid() % 100000)) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~BgiMachine() override { std::filesystem::remove_all(dir_); }

  void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  void write_driver(const std::string& name = driver_file_name) {
    write_file(name, std::string(driver_header, driver_header_size) + "driver body");
  }
  // The scratch directory as the program sees it.
  std::string dos_dir() { return tm_.machine().disk().dos_path_of(dir_.string()); }
  // initgraph for VGA / VGAHI in `path`; the result, which graphresult() then clears.
  int start(const std::string& path) {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, path.c_str());
    return graphresult();
  }

  pc::Vga& vga() { return tm_.machine().vga; }
  int pixel(int x, int y) { return vga().vga16_pixel(x, y); }
  // Pixels not black in the block, corners included.
  int lit(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pixel(x, y) != 0;
    return n;
  }
  int lit_pixels() { return lit(0, 0, 639, 479); }
  // Video memory past the 480 rows of 80 bytes is never drawn into.
  bool beyond_screen_untouched() {
    for (const auto& p : vga().plane)
      for (size_t i = 80 * 480; i < p.size(); ++i)
        if (p[i]) return false;
    return true;
  }

  pc::testing::TestMachine tm_;
  std::filesystem::path dir_;
};

class BgiScreen : public BgiMachine {
 protected:
  void SetUp() override {
    write_driver();
    ASSERT_EQ(start(dos_dir()), grOk);
  }
};

}  // namespace bgi::testing
