// Snapping to the grid. The main screen declares the Test buttons' handler TEST, a name that
// GoogleTest would take for its macro: here tests are GTEST_TEST.
#define GTEST_DONT_DEFINE_TEST 1
#include <gtest/gtest.h>

#include "design/mainscreen.h"
#include "design/state.h"
#include "platform/pc/testing/test_machine.h"

namespace {

GTEST_TEST(Snapping, RoundsToTheNearestMultipleOfFourWhileTheBoxIsChecked) {
  CheckBox snap(0, 0, 10, 10);
  SnapToGrid = &snap;
  struct Case {
    int16_t in, on;
  };
  const Case cases[] = {{22, 24},
                        {21, 20},
                        {20, 20},
                        {5, 4},
                        {6, 8},
                        {7, 8},
                        {-3, 0},
                        {-1, 0},
                        {-5, -4},
                        {-6, -4},
                        {32767, 32768 - 65536}};
  for (const Case& c : cases) {
    int16_t v = c.in;
    snap.on = 1;
    Gridize(&v, 4);
    EXPECT_EQ(v, c.on) << c.in;
    v = c.in;
    snap.on = 0;
    Gridize(&v, 4);
    EXPECT_EQ(v, c.in) << "snapping off";
  }
  SnapToGrid = nullptr;
}

}  // namespace
