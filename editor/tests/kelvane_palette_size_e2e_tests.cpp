// kelvane's palette load of files of 64 KiB and more: each says its size and gives the colour
// registers its first 768 bytes, as a file just below that size does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

constexpr Point kPalLoad = {218, 186}, kPalOk = {218, 154};  // in the palette editor

// A colour register as a shot shows it: its 8-bit palette entry back in 6 bits.
int Register(const e2e::Image& s, int entry, int component) {
  return (s.rgb[static_cast<size_t>(3 * entry + component)] * 63 + 127) / 255;
}

TEST(KelvanePaletteSizes, FilesOf64KiBAndMoreSayTheirSizeAndGiveTheirFirst768Bytes) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const size_t sizes[] = {65535, 65536, 200000};
  std::vector<e2e::Image> loaded;
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    // The palette, then bytes that no register may take.
    std::vector<uint8_t> file(size, 63);
    for (size_t i = 0; i < 768; ++i) file[i] = static_cast<uint8_t>((i * 5) % 63);
    const std::string dir = MakeWorkDir();
    WriteFile(dir + "BIG.PAL", file);
    const auto run =
        RunKelvaneIn(p, dir,
                     Click("right", kPaletteMiddle) + Park() + Click("left", kPalLoad) +
                         ReplaceBoxText("BIG.PAL") + Click("left", kFileOk) + "key y\n" + Park() +
                         "shot loaded.png\n" + Click("left", kPalOk) + "key F12\n");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    loaded.push_back(Shot(run, "loaded.png"));
    EXPECT_GT(CountColor(loaded.back(), kTopMessage, kText), 40) << "LoadSize in LoadPal: N.";
    for (int entry : {0, 8, 100, 255})
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Register(loaded.back(), entry, c), file[static_cast<size_t>(3 * entry + c)])
            << "entry " << entry << " component " << c;
  }
  // Three sizes, three texts.
  EXPECT_FALSE(SameRegion(loaded[0], loaded[1], kTopMessage));
  EXPECT_FALSE(SameRegion(loaded[1], loaded[2], kTopMessage));
}

}  // namespace
}  // namespace kelvane_test
