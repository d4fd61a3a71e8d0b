/*
 * Checks the palette calls against the emulated DAC, whose registers lie as three bytes per entry,
 * so entry n starts at byte 3 * n. Writing a range is also timed on the machine's clock, since it
 * proceeds in batches that each wait for a retrace.
 */
#include <array>
#include <vector>

#include "platform/modex/kit_test_support.h"
#include "platform/pc/machine.h"

namespace {

using modex_test::KitTest;

constexpr uint64_t kFrameUs = 1000000 / 60;

class Palette : public KitTest {};

TEST_F(Palette, AWholePaletteTakesFiveRetracesAndReadsBack) {
  std::vector<BYTE> rgb(768);
  // Values stay within 0..63, so the six-bit mask leaves them alone and the read-back can match
  // exactly.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<BYTE>((i * 5) % 64);
  const uint64_t start = m.machine().now_us();
  VgaPutPaletteRaw(rgb.data(), 256, 0);
  const uint64_t took = m.machine().now_us() - start;
  EXPECT_GT(took, 4 * kFrameUs);  // 61 + 61 + 61 + 61 + 12 entries: five retraces
  // The first wait lasts at most one frame and the other four a whole one; the extra 5 allows for
  // the fraction that kFrameUs drops.
  EXPECT_LE(took, 5 * kFrameUs + 5);
  std::vector<BYTE> back(768, 0xEE);
  VgaGetPaletteRaw(back.data(), 256, 0);
  EXPECT_EQ(back, rgb);
}

TEST_F(Palette, RangesPastTheLastRegisterAreCut) {
  // Ten entries asked for from 250: the source holds them, but only six registers exist.
  std::vector<BYTE> rgb(30, 21);
  const auto before = vga().dac.rgb6;
  VgaPutPaletteRaw(rgb.data(), 10, 250);
  for (int i = 0; i < 750; ++i) EXPECT_EQ(vga().dac.rgb6[i], before[i]) << i;
  for (int i = 750; i < 768; ++i) EXPECT_EQ(vga().dac.rgb6[i], 21);
  std::vector<BYTE> back(30, 0xEE);
  VgaGetPaletteRaw(back.data(), 10, 250);
  EXPECT_EQ(back[17], 21);
  EXPECT_EQ(back[18], 0xEE);  // nothing read for registers that do not exist
}

TEST_F(Palette, SetRGBWritesOneEntryOfSixBitValues) {
  // 64 + 5 = 69 is masked with 63 to 5.
  VgaSetRGB(17, 63, 32, 64 + 5);
  const auto& dac = vga().dac.rgb6;
  EXPECT_EQ(dac[51], 63);
  EXPECT_EQ(dac[52], 32);
  EXPECT_EQ(dac[53], 5);
}

}  // namespace
