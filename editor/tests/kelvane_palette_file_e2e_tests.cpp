// kelvane's palette files: a load of 64 KiB and more says its size and gives the colour
// registers its first 768 bytes, as a file just below that size does; the file dialog of a
// palette save proposes the palette's own name, never the sprite's that was saved before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tests/kelvane_fixture.h"
#include "editor/tests/kelvane_screen_layout.h"

namespace kelvane_test {
namespace {

// A colour register as a shot shows it: its 8-bit palette entry back in 6 bits.
int Register(const e2e::Image& s, int entry, int component) {
  return (s.rgb[static_cast<size_t>(3 * entry + component)] * 63 + 127) / 255;
}

TEST(KelvanePaletteFiles, FilesOf64KiBAndMoreSayTheirSizeAndGiveTheirFirst768Bytes) {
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

TEST(KelvanePaletteFiles, ASaveProposesThePalettesOwnNameAndNeverASpritesName) {
  const ProgramDir p = MakeProgramDir(SlbFile(TestIcons()));
  const std::string dir = MakeWorkDir();
  const std::string open = Click("right", kPaletteMiddle) + Park();
  const std::string save_proposed = Click("left", kPalSave) + Click("left", kFileOk) + "key y\n";
  // A sprite saved as HERO.PBM; the palette saved as proposed: the mask names no file, so the
  // save says it failed. Then MINE.PAL; the edited colour's red (entry 8) to 30; another sprite
  // save, and the palette saved as proposed again: MINE.PAL with the new red.
  const std::string sprite = Click("left", kSave) + ReplaceBoxText("HERO.PBM") +
                             Click("left", kFileOk) + "key y\n" + Click("left", kAreaOk) + Park();
  const auto run = RunKelvaneIn(
      p, dir,
      Click("left", CellX(0, 1), CellY(1)) + sprite + "shot sprite.png\n" + open + save_proposed +
          Park() + "shot failed.png\nkey Space\n" + Click("left", kPalSave) +
          ReplaceBoxText("MINE.PAL") + Click("left", kFileOk) + "key y\n" +
          Click("left", PalSliderAt(0, 30)) + Click("left", kPalOk) + Park() + sprite + open +
          save_proposed + Click("left", kPalOk) + Park() + "key F12\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(ReadBytes(dir + "hero.pbm").size(), 2u + 32u * 32u) << "the sprite as it was saved";
  EXPECT_FALSE(SameRegion(Shot(run, "sprite.png"), Shot(run, "failed.png"), kStatusLine))
      << "Save palette failed.";
  const auto mine = ReadBytes(dir + "mine.pal");
  ASSERT_EQ(mine.size(), 768u);
  EXPECT_EQ(mine[3 * 8], 30) << "saved again under its own name";
}

}  // namespace
}  // namespace kelvane_test
