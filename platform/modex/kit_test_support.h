#pragma once
// A fresh machine in the kit's 320x240 mode for every test, and views of its video memory.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/modex/modex.h"
#include "platform/pc/testing/test_machine.h"

namespace modex_test {

using Planes = std::array<std::array<uint8_t, 65536>, 4>;

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    VgaSetMode(1, 320);
    VgaTextInit();  // a user font of an earlier test in this process is gone
  }
  pc::Vga& vga() { return m.machine().vga; }
  Planes& planes() { return vga().plane; }
  // Bytes of video memory that differ from `before`.
  int changed_since(const Planes& before) {
    int n = 0;
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < 65536; ++i) n += planes()[p][i] != before[p][i];
    return n;
  }
  int count_colour(int x1, int y1, int x2, int y2, int colour, WORD page = 0) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += VgaGetPixel(x, y, page) == colour;
    return n;
  }
  pc::testing::TestMachine m;
};

}  // namespace modex_test
