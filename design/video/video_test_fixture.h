#pragma once
// The video interface's tests: a test machine in a scratch directory that holds the run tree's
// driver file, with the 16-colour screen started there.
#include <gtest/gtest.h>

#include <string>

#include "platform/bgi/graphics.h"
#include "platform/pc/testing/scratch_test.h"

namespace design_video_test {

class VideoScreen : public pc::testing::ScratchTest {
 protected:
  VideoScreen() : ScratchTest("vidbgi") {}
  void SetUp() override {
    Write("EGAVGA.BGI", pc::testing::ReadHostFile(std::string(RUN_TOOL) + "/EGAVGA.BGI"));
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }

 public:
  pc::testing::TestMachine& tm() { return *machine_; }
  int pixel(int x, int y) { return machine_->machine().vga.vga16_pixel(x, y); }
  // Pixels not black in the block, corners included.
  int lit(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pixel(x, y) != 0;
    return n;
  }
  int lit_pixels() { return lit(0, 0, 639, 479); }
};

}  // namespace design_video_test
