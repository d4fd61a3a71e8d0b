// design end to end on quick clicks, as a hand's quick click in the window gives them: a plain
// click on a designed object while an operation is armed acts on it, and one on the bar's
// test-mode button ends test mode, whichever poll of design's pass the click comes at.
#include <gtest/gtest.h>

#include <string>

#include "design/tests/design_fixture.h"

namespace design_test {
namespace {

TEST(DesignQuickClick, ActsOnTheArmedObjectAndEndsTestModeWhereverInThePassItComes) {
  // The steps before a click shift the poll of the pass at which the host gives it.
  for (const std::string before : {"", "wait 1\n", "move 600 300\n", "wait 1\nmove 600 300\n"}) {
    SCOPED_TRACE(before);
    const DesignDir dir;
    // A button at (10, 30)-(50, 70), deleted by a click; then test mode, the canvas's own loop
    // running after a click on it, and a click on the test-mode button that ends it.
    const auto run = RunDesign(
        dir, Click(kType) + Click(kType) + Drag(10, 30, 50, 70) + Operate(kDelete) + before +
                 ClickAt(30, 50) + SaveAs("OUT.LAY") + Click(kTest) + "shot on.png\n" +
                 ClickAt(200, 200) + before + Click(kTestMode) + "shot off.png\n" + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(pc::testing::ReadHostFile(run.dir + "/out.lay"), Dos("$300\n")) << "deleted";
    const auto on = Shot(run, "on.png"), off = Shot(run, "off.png");
    EXPECT_TRUE(TextAt(on, CaptionX(kTestMode, "On"), CaptionY(kTestMode), "On"));
    EXPECT_TRUE(TextAt(off, CaptionX(kTestMode, "Off"), CaptionY(kTestMode), "Off"));
  }
}

}  // namespace
}  // namespace design_test
