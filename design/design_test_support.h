#pragma once
// For design's in-process tests: a test machine in a scratch directory (the current directory
// of drive C:), whose screen is not started, so drawing does nothing; the toolkit's and the
// layout editor's state are as a fresh program finds them before and after each test.
#include <gtest/gtest.h>

#include "design/state.h"
#include "platform/pc/testing/scratch_test.h"
#include "toolkit/statics.h"

namespace design_testing {

class DesignTest : public pc::testing::ScratchTest {
 protected:
  DesignTest() : ScratchTest("design") { ResetToolkitStatics(); }
  ~DesignTest() override { ResetToolkitStatics(); }
};

}  // namespace design_testing
