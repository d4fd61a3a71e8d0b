#pragma once
// For the panning back end's unit tests: a fresh machine whose current directory is a scratch
// demos folder with tool beside it, where a test puts the ini, font and palette files that
// the back end reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demos/panning/vidpan.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "platform/pc/testing/scratch_test.h"

namespace pantest {

class PanningTest : public pc::testing::ScratchTest {
 protected:
  PanningTest() : ScratchTest("panning") {
    std::filesystem::create_directories(scratch_.host("demos"));
    std::filesystem::create_directories(scratch_.host("tool"));
    dos::chdir("demos");
  }
  ~PanningTest() override { vormel_DeInit(); }

  void put(const std::string& rel, const std::string& bytes) { scratch_.put(rel, bytes); }
  void PutBytes(const std::string& rel, const std::vector<BYTE>& bytes) {
    put(rel, std::string(bytes.begin(), bytes.end()));
  }
  // vormel_Init with a small font and a grey palette in place, so that it reads without a word.
  void Start() {
    PutBytes("tool/smalthin.fnt", {'A', 0, 2, 0, 0x07, 0x07, 3});
    PutBytes("demos/data/standard.pal", std::vector<BYTE>(768, 32));
    vormel_Init();
  }
  pc::testing::TestMachine& m() { return *machine_; }
  // A pixel of the drawing page.
  static int Pixel(int x, int y) { return VgaGetPixel(x, y, ActivePage); }
  // What the screen shows at (x, y), with the pan applied.
  int Shown(int x, int y) { return m().visible_pixel(x, y); }
  // The mouse at (x, y), as the kit's event handler saw it.
  void MoveMouse(int x, int y) {
    m().move(x, y);
    VgaMousePoll();
  }
  // A pattern that differs at every pixel nearby, so that any pixel put back wrongly shows.
  static int Pattern(int x, int y) { return 20 + (x * 7 + y * 3) % 50; }
  static void FillPattern(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) VgaPutPixel(x, y, ActivePage, Pattern(x, y));
  }
};

}  // namespace pantest
