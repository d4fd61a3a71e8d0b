// Screen blocks: imagesize, getimage and putimage.
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/bgi/bgi_test_fixture.h"

namespace bgi::testing {
namespace {

using BgiImage = BgiScreen;
// Checks block sizes against hand-computed figures, and block contents by saving part of the
// screen, changing the screen and putting the part back. Expected pixels come from a formula or a
// small table of operations rather than from the library, and counts over the whole screen expose
// pixels drawn in the wrong place. Buffers filled with this value beforehand show which bytes
// getimage wrote.
constexpr uint8_t sentinel = 0xCD;

// A step right adds 3 and a step down adds 5, modulo 16, so a block put back one pixel off does
// not match. The pixel (3, 5) gets 34 & 15 = 2.
int test_colour(int x, int y) {
  return (x * 3 + y * 5) & 15;
}

// Sets the pixels on the VGA directly, so the picture does not depend on the library's drawing
// calls.
void paint_test_picture(pc::Vga& vga) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      vga.set_vga16_pixel(x, y, static_cast<uint8_t>(test_colour(x, y)));
}

TEST(BgiImageSize, HeaderAndFourBitPlanesPerRow) {
  struct Case {
    int x1, y1, x2, y2;
    unsigned bytes;
  };
  // A full-width row takes 4 * 80 = 320 bytes: 204 rows make 65284, which fits, and 205 make
  // 65604, which does not.
  const Case cases[] = {
      {0, 0, 0, 0, 4 + 4},
      {0, 0, 7, 0, 4 + 4},
      {0, 0, 8, 0, 4 + 8},
      {8, 2, 0, 0, 4 + 3 * 8},          // corners in either order
      {-5, -5, 5, 5, 4 + 11 * 4 * 2},   // off the screen counts too
      {0, 0, 639, 203, 4 + 204 * 320},  // the largest full-width block
      {0, 0, 639, 204, 0xFFFF},
      {0, 0, 639, 479, 0xFFFF},
      {INT_MIN, 0, INT_MAX, 0, 0xFFFF},
      {0, INT_MIN, 0, INT_MAX, 0xFFFF},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(imagesize(c.x1, c.y1, c.x2, c.y2), c.bytes)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

TEST_F(BgiImage, GetimageWritesExactlyImagesizeBytesAndPutimageRestores) {
  paint_test_picture(vga());
  const int x1 = 3, y1 = 5, x2 = 23, y2 = 15;  // 21 wide: a part byte at the end of each row
  const unsigned size = imagesize(x1, y1, x2, y2);
  // The 64 spare bytes catch a write past the announced size.
  std::vector<uint8_t> block(size + 64, sentinel);
  // The corners are swapped compared with the imagesize call, so both functions have to order them
  // alike.
  getimage(x2, y2, x1, y1, block.data());
  // The last byte ends in three padding bits that must be 0, and 0xCD has two of them set, so a
  // written byte cannot equal the sentinel.
  EXPECT_NE(block[size - 1], sentinel);
  for (unsigned i = size; i < block.size(); ++i) ASSERT_EQ(block[i], sentinel) << i;

  setfillstyle(EMPTY_FILL, 0);
  bar(0, 0, 639, 479);
  putimage(101, 50, block.data(), COPY_PUT);
  // The window reaches past the target, 101..121 by 50..60, so a block that spills over its edges
  // fails too.
  for (int y = 45; y < 70; ++y)
    for (int x = 95; x < 130; ++x) {
      const bool inside = x >= 101 && x <= 121 && y >= 50 && y <= 60;
      ASSERT_EQ(pixel(x, y), inside ? test_colour(x - 101 + x1, y - 50 + y1) : 0) << x << "," << y;
    }
}

TEST_F(BgiImage, PutimageOperations) {
  std::vector<uint8_t> block(imagesize(0, 0, 15, 0));
  // One pixel of each colour, so that every operation meets all 16 source colours.
  for (int x = 0; x < 16; ++x) vga().set_vga16_pixel(x, 0, static_cast<uint8_t>(x));
  getimage(0, 0, 15, 0, block.data());
  struct Case {
    int op;
    int (*expected)(int old_colour, int colour);
  };
  const Case cases[] = {
      {COPY_PUT, [](int, int c) { return c; }},      {XOR_PUT, [](int o, int c) { return o ^ c; }},
      {OR_PUT, [](int o, int c) { return o | c; }},  {AND_PUT, [](int o, int c) { return o & c; }},
      {NOT_PUT, [](int, int c) { return ~c & 15; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Row 1 still holds the result of the case before, so it is filled again.
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    bar(0, 1, 15, 1);
    putimage(0, 1, block.data(), c.op);
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pixel(x, 1), c.expected(LIGHTGREEN, x)) << x;
  }

  paint_test_picture(vga());
  // Keeps a copy of all the planes, so a change outside the 16 pixels of the block is noticed as
  // well.
  const auto before = vga().plane;
  putimage(300, 200, block.data(), XOR_PUT);
  putimage(300, 200, block.data(), XOR_PUT);
  EXPECT_TRUE(vga().plane == before) << "XOR twice restores";
}

TEST_F(BgiImage, BlocksAreClippedToTheScreen) {
  setfillstyle(SOLID_FILL, WHITE);
  bar(0, 0, 639, 479);
  // The block is 20 by 20, with its first 4 rows and columns off the screen, which leaves 16 by 16
  // white pixels.
  std::vector<uint8_t> block(imagesize(-4, -4, 15, 15));
  getimage(-4, -4, 15, 15, block.data());  // what is off the screen reads as colour 0
  setfillstyle(EMPTY_FILL, 0);
  struct Case {
    int x, y;
    int lit;
  };
  // At (630, 470) the white part begins at (634, 474), so 6 by 6 pixels fit. At (-10, -10) rows
  // and columns 10 to 19 show, all of them white.
  const Case cases[] = {
      {100, 100, 16 * 16}, {630, 470, 6 * 6},  // the white part starts 4 pixels in
      {-10, -10, 10 * 10}, {640, 0, 0},       {0, 480, 0}, {INT_MIN, INT_MAX, 0}, {INT_MAX, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    // The fill style is still EMPTY_FILL, so this wipes what the case before drew.
    bar(0, 0, 639, 479);
    putimage(c.x, c.y, block.data(), COPY_PUT);
    EXPECT_EQ(lit_pixels(), c.lit);
    EXPECT_TRUE(beyond_screen_untouched());
  }
}

TEST_F(BgiImage, OversizedBlocksAreRefused) {
  std::vector<uint8_t> buffer(16, sentinel);
  // The whole screen would take 4 + 480 * 320 = 153604 bytes against the 16 in the buffer, so the
  // refusal has to come before the first write.
  getimage(0, 0, 639, 479, buffer.data());
  EXPECT_EQ(graphresult(), grError);
  for (uint8_t b : buffer) ASSERT_EQ(b, sentinel) << "nothing written";

  // A header no getimage writes: putimage reads nothing past it.
  const std::vector<uint8_t> bogus = {0xFF, 0xFF, 0xFF, 0xFF};
  // The header claims 65536 by 65536 pixels, and the vector ends right after it.
  putimage(0, 0, bogus.data(), COPY_PUT);
  EXPECT_EQ(graphresult(), grError);
  EXPECT_EQ(lit_pixels(), 0);
}

}  // namespace
}  // namespace bgi::testing
