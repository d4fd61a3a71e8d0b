// The animation's keys and its status line in-process.
#include <gtest/gtest.h>

#include <vector>

#include "editor/commands/animation.h"
#include "editor/state/state.h"
#include "toolkit/toolkit_test_support.h"

namespace {

// Each row is one call of ANIMKEY with its own starting values, so rows don't depend on each
// other's order. Digits reach its default branch: '7' - '0' gives step 7, while '0' and 'x' fall
// outside '1' to '9' and change nothing.
TEST(AnimationKeys, ChangeTheDelayAndTheStepWithinTheirBounds) {
  struct Case {
    int code;
    int16_t delay, step;  // before
    int16_t delay_after, step_after;
    bool quits;
  } cases[] = {
      {'H', 50, 1, 25, 1, false},   {'h', 50, 1, 25, 1, false},
      {72, 50, 1, 25, 1, false},  // Up
      {'E', 50, 1, 100, 1, false},  {'e', 50, 1, 100, 1, false},
      {'+', 50, 3, 53, 3, false},   {'=', 50, 3, 53, 3, false},
      {'-', 50, 3, 47, 3, false},   {'7', 50, 3, 50, 7, false},
      {'0', 50, 3, 50, 3, false},   {'x', 50, 3, 50, 3, false},
      {'+', 949, 9, 958, 9, false},                            // + adds only below 950: 958 at most
      {'+', 958, 9, 958, 9, false}, {'-', 3, 5, 3, 5, false},  // never below 0
      {'-', 5, 5, 0, 5, false},     {27, 50, 1, 50, 1, true},
      {'Q', 50, 1, 50, 1, true},    {'q', 50, 1, 50, 1, true},
      {81, 50, 1, 50, 1, true},  // PgDn's scan code is Q's
  };
  for (const Case& c : cases) {
    // Names the key code in a failure, since all rows share the same three checks.
    SCOPED_TRACE(c.code);
    // ANIMKEY writes through its references, so it gets copies and the row keeps its starting
    // values.
    int16_t delay = c.delay, step = c.step;
    EXPECT_EQ(ANIMKEY(c.code, delay, step), c.quits);
    EXPECT_EQ(delay, c.delay_after);
    EXPECT_EQ(step, c.step_after);
  }
}

class AnimationStatus : public tktest::ToolkitTest {
 protected:
  AnimationStatus() { VgaSetDoubleBuffer(256); }
  // Reads the status line's strip row by row, eight rows high, so two results are equal only if
  // every pixel matches.
  std::vector<int> StatusOn(WORD page) {
    std::vector<int> out;
    for (int y = kStatusY; y < kStatusY + 8; ++y)
      for (int x = kStatusX; x < kStatusX + kStatusWidth; ++x)
        out.push_back(VgaGetPixel(x, y, page));
    return out;
  }
  void ClearBoth() {
    VgaFillRect(0, 0, 320, 240, VgaVisiblePage, 0);
    VgaFillRect(0, 0, 320, 240, VgaHiddenPage, 0);
  }
};

TEST_F(AnimationStatus, ShowsBothValuesOnBothPages) {
  ClearBoth();
  ActivePage = VgaVisiblePage;
  __PRINTMSG(kStatusX, kStatusY, DefColors[kTextColour], DefColors[kBackgroundColour], kStatusWidth,
             "[+,-] 34ms [1-9] 9 H=25 E=100 [Q]");
  const std::vector<int> want = StatusOn(VgaVisiblePage);
  // Wipes the reference text too; otherwise the visible page would match even if ANIMSTATUS drew
  // nothing there.
  ClearBoth();
  vi_MouseHide();
  // Both values differ from the initial 50 and 1, so the text has to come from the arguments.
  ANIMSTATUS(34, 9);
  EXPECT_EQ(ActivePage, VgaHiddenPage) << "frames are drawn on the hidden page";
  EXPECT_EQ(StatusOn(VgaVisiblePage), want);
  EXPECT_EQ(StatusOn(VgaHiddenPage), want) << "so that it stays while the pages flip";
}

}  // namespace
