// The free-memory caption holds every figure whole.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "demos/common/memtext.h"

namespace {

TEST(MemText, TheLongestFigureFitsWhole) {
  // With a 32-bit unsigned this is 27 bytes, 26 characters and the NUL; one byte less would cut
  // the final letter.
  char buf[demos::kCoreLeftChars];
  EXPECT_EQ(std::string(demos::FormatCoreLeft(buf, sizeof buf, UINT_MAX)),
            "coreleft: " + std::to_string(UINT_MAX) + " bytes");
  EXPECT_EQ(std::string(demos::FormatCoreLeft(buf, sizeof buf, 0)), "coreleft: 0 bytes");
}

}  // namespace
