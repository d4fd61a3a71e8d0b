// Size checks of bitmaps from outside: what may go into a sprite buffer and what may be
// converted.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor/sprites/sprbuf.h"

namespace {

// Runs tables of bitmaps through the size predicates, the buffer copy and the two conversions.
// Targets are filled with 0xEE first, so a refusal that wrote anything shows as a changed byte.
// Each case passes its length apart from the vector, which lets a cut-short bitmap be claimed
// while the memory behind it stays whole.
std::vector<BYTE> Pbm(int cols, int rows, size_t extra = 0) {
  std::vector<BYTE> b(2u + 4u * cols * rows + extra, 0x55);
  b[0] = static_cast<BYTE>(cols);
  b[1] = static_cast<BYTE>(rows);
  return b;
}

TEST(SpriteBuffer, AcceptsOnlyWholeSpritesOfAtMost64By64) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    size_t length;
    bool fits;
    bool slot;  // a sprite a view slot shows: no empty one, none without rows
  };
  // A column is four pixels wide, so 16 by 64 makes 2 + 4 * 16 * 64 = 4098 bytes and 1 by 1 makes
  // 6.
  const std::vector<BYTE> big = Pbm(16, 64), sliver = Pbm(1, 1);
  const Case cases[] = {
      {"64 x 64, 4098 bytes, header 10 40", big, 4098, true, true},
      {"4 x 1, 6 bytes", sliver, 6, true, true},
      {"more bytes read than the header says", Pbm(1, 1, 5), 11, true, true},
      {"one byte short", big, 4097, false, false},
      {"68 pixels wide", Pbm(17, 1), 2 + 68, false, false},
      {"65 rows", Pbm(1, 65), 2 + 4 * 65, false, false},
      {"no header", sliver, 1, false, false},
      {"nothing", sliver, 0, false, false},
      {"empty, any height", {0, 200}, 2, true, false},
      {"columns but no rows", {4, 0}, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PbmFitsSpriteBuffer(c.bytes.data(), c.length), c.fits);
    EXPECT_EQ(PbmIsSlotSprite(c.bytes.data(), c.length), c.slot);

    std::vector<BYTE> buffer(kSpriteBufferSize, 0xEE);
    EXPECT_EQ(PbmCopyToBuffer(buffer.data(), c.bytes.data(), c.length), c.fits ? 1 : 0);
    // The copy goes by the header, not by the length: of the 11 bytes in the case with 5 extra, 6
    // are copied and buffer[6] must still be 0xEE.
    const size_t copied = c.fits ? PbmSize(c.bytes.data()) : 0;
    for (size_t k = 0; k < buffer.size(); ++k)
      ASSERT_EQ(buffer[k], k < copied ? c.bytes[k] : 0xEE) << "byte " << k;
  }
}

TEST(SpriteBuffer, EmptyIsTheColumnsByteAlone) {
  const BYTE zero_cols[2] = {0, 9}, one_col[2] = {1, 0};
  EXPECT_TRUE(PbmIsEmpty(zero_cols));
  EXPECT_FALSE(PbmIsEmpty(one_col));
  EXPECT_EQ(PbmSize(zero_cols), 2u);
}

// The editor's side of the conversions: the 4 x 2 example both ways, and the refusals of what
// the source does not hold or the target cannot take, with nothing written.
TEST(CheckedConversions, ConvertWholeBitmapsAndRefuseTheRest) {
  // PBM holds plane after plane, each with every fourth pixel: A0 A1 is pixel 0 of both rows. Its
  // header counts columns (1), the linear one pixels (4).
  const std::array<BYTE, 10> pbm = {1, 2, 0xA0, 0xA1, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1};
  const std::array<BYTE, 10> linear = {4, 2, 0xA0, 0xB0, 0xC0, 0xD0, 0xA1, 0xB1, 0xC1, 0xD1};
  std::array<BYTE, 10> out{};
  EXPECT_EQ(PbmToLinearChecked(pbm.data(), pbm.size(), out.data(), out.size()), 0);
  EXPECT_EQ(out, linear);
  out.fill(0);
  EXPECT_EQ(LinearToPbmChecked(linear.data(), linear.size(), out.data(), out.size()), 0);
  EXPECT_EQ(out, pbm);

  using Convert = int (*)(const BYTE*, size_t, BYTE*, size_t);
  struct Case {
    const char* what;
    Convert convert;
    std::vector<BYTE> source;
    size_t length, room;
  };
  // Whole at 258 bytes, so only the width can refuse it: 64 columns are 256 pixels, one more than
  // the linear header's byte holds.
  std::vector<BYTE> wide(2 + 4 * 64, 1);
  wide[0] = 64;
  wide[1] = 1;
  // 30 is no multiple of 4, so no columns byte can express it.
  std::vector<BYTE> odd(2 + 30, 1);
  odd[0] = 30;
  odd[1] = 1;
  const std::vector<BYTE> p(pbm.begin(), pbm.end()), l(linear.begin(), linear.end());
  const Case cases[] = {
      {"PBM of 64 columns", PbmToLinearChecked, wide, wide.size(), 1000},
      {"linear 30 pixels wide", LinearToPbmChecked, odd, odd.size(), 1000},
      {"PBM cut short", PbmToLinearChecked, p, 9, 1000},
      {"linear cut short", LinearToPbmChecked, l, 9, 1000},
      {"PBM into too small a target", PbmToLinearChecked, p, 10, 9},
      {"linear into too small a target", LinearToPbmChecked, l, 10, 9},
      {"no header", PbmToLinearChecked, p, 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Larger than the claimed room of 9, so a write past that room would land here and be seen.
    std::vector<BYTE> target(1000, 0xEE);
    EXPECT_EQ(c.convert(c.source.data(), c.length, target.data(), c.room), 1);
    EXPECT_EQ(target, std::vector<BYTE>(1000, 0xEE));
  }
}

}  // namespace
