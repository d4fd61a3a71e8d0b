// A palette file of any size in-process: its size said in full at the top left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/commands/palfile.h"
#include "editor/state/state.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/vidinter.h"

namespace {

namespace fs = std::filesystem;

class PaletteFile : public tktest::ToolkitTest {
 protected:
  PaletteFile() { m.machine().disk().map_drive('D', scratch_.str()); }
  pc::testing::ScratchDir scratch_{"palfile"};
};

TEST_F(PaletteFile, TheSizeMessageSaysTheWholeSizeOfAnyFile) {
  // Past 16 bits and past 32 (a sparse file of which nothing is written).
  for (long size : {65535L, 65536L, 200000L, 0x100000005L}) {
    SCOPED_TRACE(size);
    scratch_.put("BIG.PAL", std::string(768, 'p'));
    fs::resize_file(scratch_.host("BIG.PAL"), static_cast<uintmax_t>(size));
    VgaFillRect(0, 0, 320, 8, ActivePage, 0);
    int shown = 0;
    EXPECT_EQ(LOADPALETTE("D:\\BIG.PAL", &shown), size);
    const std::vector<int> message = Area(0, 0, 319, 7);

    const std::string want = "LoadSize in LoadPal: " + std::to_string(size) + ".";
    EXPECT_EQ(shown, V_STRPIXELLEN(want.c_str()));
    VgaFillRect(0, 0, 320, 8, ActivePage, 0);
    TOPMESSAGE(want.c_str());
    EXPECT_EQ(message, Area(0, 0, 319, 7)) << want;
  }
}

}  // namespace
