// Video memory layouts, the visible window, the register ports and the DAC.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/testing/test_machine.h"
#include "platform/pc/vga.h"

namespace {

using pc::VideoMode;
using pc::testing::TestMachine;

// The index must be 0 to 255; entry 20, for example, is bytes 60 to 62.
std::array<uint8_t, 3> entry(const pc::Dac& dac, int i) {
  return {dac.rgb6[i * 3], dac.rgb6[i * 3 + 1], dac.rgb6[i * 3 + 2]};
}

TEST(Dac, DefaultPaletteIsTheBiosOne) {
  struct Case {
    int index;
    std::array<uint8_t, 3> rgb;
  };
  // The samples sit mostly at the edges of the palette's groups: the 16 text colours, the greys
  // from 16 to 31, the hues from 32 on in their paler and darker versions, and the black entries
  // from 248.
  const Case cases[] = {
      {0, {0, 0, 0}},     {6, {42, 21, 0}},  {9, {21, 21, 63}},   {15, {63, 63, 63}},
      {16, {0, 0, 0}},    {17, {5, 5, 5}},   {31, {63, 63, 63}},  {32, {0, 0, 63}},
      {35, {47, 0, 63}},  {36, {63, 0, 63}}, {40, {63, 0, 0}},    {44, {63, 63, 0}},
      {48, {0, 63, 0}},   {52, {0, 63, 63}}, {55, {0, 16, 63}},   {56, {31, 31, 63}},
      {80, {45, 45, 63}}, {104, {0, 0, 28}}, {128, {14, 14, 28}}, {152, {20, 20, 28}},
      {176, {0, 0, 16}},  {200, {8, 8, 16}}, {224, {11, 11, 16}}, {247, {11, 12, 16}},
      {248, {0, 0, 0}},   {255, {0, 0, 0}},
  };
  pc::Dac dac;
  for (const auto& c : cases) EXPECT_EQ(entry(dac, c.index), c.rgb) << "entry " << c.index;
}

TEST(Dac, PortsWriteAndReadTriplesWithAutoIncrement) {
  pc::Dac dac;
  // Taken after construction, so that loading the default palette cannot satisfy the check on the
  // counter below.
  const uint64_t changes = dac.changes;
  dac.port_write(0x3C8, 255);
  for (uint8_t v : {1, 2, 3, 0xFF, 5, 6}) dac.port_write(0x3C9, v);  // 255, then wraps to 0
  EXPECT_EQ(entry(dac, 255), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(entry(dac, 0), (std::array<uint8_t, 3>{63, 5, 6}));  // 6 bits kept
  EXPECT_GT(dac.changes, changes);
  // Two full triples moved the write index from 255 to 0 and then to 1.
  EXPECT_EQ(dac.port_read(0x3C8), 1);

  dac.port_write(0x3C9, 9);            // a triple half written...
  dac.port_write(0x3C7, 255);          // ...is abandoned by a new index
  EXPECT_EQ(dac.port_read(0x3C7), 3);  // read mode
  std::vector<int> read;
  // Six reads cross from entry 255 to entry 0, so the read index must wrap as the write index did.
  // Starting with 1, the red of 255, shows that the half-written triple no longer counts.
  for (int i = 0; i < 6; ++i) read.push_back(dac.port_read(0x3C9));
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 63, 5, 6}));
  dac.port_write(0x3C8, 7);
  EXPECT_EQ(dac.port_read(0x3C7), 0);
}

TEST(Vga, ModeXAddressingPutsPixelXInPlaneXMod4) {
  struct Case {
    int logical_width, x, y;
    uint16_t page;
  };
  // 19200 is 240 rows of 80 bytes, so the third case is the last pixel of a second page. The last
  // case wraps: FFF0h + 100 * 80 + 1 is 73521, which lands on offset 7985.
  const Case cases[] = {{320, 0, 0, 0},    {320, 7, 3, 0},   {320, 319, 239, 19200},
                        {600, 599, 10, 0}, {600, 2, 200, 0}, {320, 5, 100, 0xFFF0}};
  for (const auto& c : cases) {
    pc::Vga vga;
    vga.set_mode(VideoMode::modex, c.logical_width);
    vga.set_modex_pixel(c.x, c.y, c.page, 77);
    const uint16_t off = static_cast<uint16_t>(c.page + c.y * c.logical_width / 4 + c.x / 4);
    EXPECT_EQ(vga.plane[c.x % 4][off], 77) << c.logical_width << " " << c.x << "," << c.y;
    EXPECT_EQ(vga.modex_pixel(c.x, c.y, c.page), 77);
    // set_mode() cleared the planes, so exactly one byte that is not zero proves that the write
    // went nowhere else.
    int set = 0;
    for (const auto& p : vga.plane)
      for (uint8_t b : p) set += b != 0;
    EXPECT_EQ(set, 1);
  }
}

// Every byte of video memory holds a value derived from its linear pixel number, so the
// visible picture of any start address and panning can be predicted.
void fill_linear(pc::Vga& vga) {
  // The value is the pixel number times 7, modulo 256. As 7 is odd, values repeat only after 256
  // pixels, so a picture shifted by a pixel or a plane does not pass for the right one.
  for (int o = 0; o < pc::Vga::plane_bytes; ++o)
    for (int p = 0; p < 4; ++p) vga.plane[p][o] = static_cast<uint8_t>((o * 4 + p) * 7);
  vga.touch();
}

TEST(Vga, ComposeShowsTheWindowAtTheStartAddressAndPanningAfterRetrace) {
  struct Case {
    int logical_width;
    uint16_t start;
    uint8_t panning;
  };
  const Case cases[] = {
      {320, 0, 0}, {320, 19200, 0}, {600, 150 * 3 + 5, 3}, {600, 0, 1}, {320, 0xFFF0, 2}};
  for (const auto& c : cases) {
    pc::Vga vga;
    vga.set_mode(VideoMode::modex, c.logical_width);
    fill_linear(vga);
    vga.set_start(c.start, c.panning);
    pc::Frame before;
    vga.compose(before);
    // The old window still starts at pixel 0, so index 1 shows pixel 1, whose value is 7.
    EXPECT_EQ(before.index[1], 7) << "shown only from the next retrace";
    vga.retrace();
    pc::Frame f;
    vga.compose(f);
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 240);
    for (int y : {0, 1, 239})
      for (int x : {0, 1, 2, 3, 4, 318, 319}) {
        // For width 600, start 455 and panning 3, the pixel at (2, 1) is number 1820 + 3 + 600 + 2
        // = 2425: plane 1, offset 606, value 79. With start FFF0h the first row runs past the end
        // of the planes at x = 62, which the modulo below accounts for.
        const unsigned linear = c.start * 4u + c.panning + y * c.logical_width + x;
        EXPECT_EQ(f.index[y * 320 + x],
                  static_cast<uint8_t>(((linear / 4) % 65536 * 4 + linear % 4) * 7))
            << c.logical_width << " start " << c.start << " pan " << int(c.panning) << " at " << x
            << "," << y;
      }
  }
}

TEST(Vga, PortsSetStartPanningAndLogicalWidthAsTheCardDoes) {
  TestMachine m;
  auto& vga = m.machine().vga;
  vga.set_mode(VideoMode::modex, 320);
  fill_linear(vga);
  dos::outportb(0x3D4, 0x13);
  dos::outportb(0x3D5, 75);  // 600 pixels a row
  dos::outportb(0x3D4, 0x0C);
  dos::outportb(0x3D5, 0x01);
  dos::outportb(0x3D4, 0x0D);
  dos::outportb(0x3D5, 0x2C);  // start 012Ch
  dos::inportb(0x3DA);         // attribute flip-flop to index
  dos::outportb(0x3C0, 0x33);  // panning register, palette address source kept on
  dos::outportb(0x3C0, 0x04);  // two pixels in a 256-colour mode
  EXPECT_EQ(vga.logical_width, 600);
  // The new logical width already holds, but the start address must wait for the retrace.
  EXPECT_EQ(vga.start_address, 0);
  m.machine().wait_retrace();
  EXPECT_EQ(vga.start_address, 0x012C);
  EXPECT_EQ(vga.pel_panning, 2);
  // The first pixel of the second row is number 1200 + 2 + 600 = 1802, so start, panning and row
  // width all have to be right for the value to match.
  EXPECT_EQ(m.visible_pixel(0, 1), static_cast<uint8_t>((0x012C * 4 + 2 + 600) * 7));
}

TEST(Vga, SixteenColourPixelsAreOneBitInEachPlane) {
  pc::Vga vga;
  vga.set_mode(VideoMode::vga16);
  vga.set_vga16_pixel(9, 1, 0b1010);
  // Pixel 9 of row 1 lies in byte 80 + 1 = 81, and 80h shifted right by 1 is 40h. Colour 1010b
  // sets it in planes 1 and 3.
  EXPECT_EQ(vga.plane[1][81], 0x40);
  EXPECT_EQ(vga.plane[3][81], 0x40);
  EXPECT_EQ(vga.plane[0][81] | vga.plane[2][81], 0);
  EXPECT_EQ(vga.vga16_pixel(9, 1), 0b1010);
  vga.set_vga16_pixel(9, 1, 0b0110);  // clears the bits it no longer has
  EXPECT_EQ(vga.plane[3][81], 0);
  // The last pixel of the screen: byte 479 * 80 + 79 = 38399, bit 0.
  vga.set_vga16_pixel(639, 479, 15);

  pc::Frame f;
  vga.compose(f);
  EXPECT_EQ(f.colours, 16);
  EXPECT_EQ(f.width * f.height, 640 * 480);
  EXPECT_EQ(f.index[640 + 9], 6);
  // Pixel 8 shares byte 81 with pixel 9 and must stay untouched.
  EXPECT_EQ(f.index[640 + 8], 0);
  EXPECT_EQ(f.index[640 * 480 - 1], 15);
  // Colours go through the attribute palette to the EGA colours: 6 shows entry 20, brown.
  EXPECT_EQ(f.rgb6[6 * 3 + 0], 42);
  EXPECT_EQ(f.rgb6[6 * 3 + 1], 21);
  EXPECT_EQ(f.rgb6[6 * 3 + 2], 0);
  EXPECT_EQ(f.rgb6[8 * 3], 21);  // 8 -> entry 56 of the DAC: dark grey
  // Two routes must agree: the attribute palette into the EGA colours here, and entries 0 to 15 of
  // a freshly built default palette.
  for (int c = 0; c < 16; ++c)   // the 16 colours are the BIOS's, as in the text mode
    EXPECT_EQ((std::array<uint8_t, 3>{f.rgb6[c * 3], f.rgb6[c * 3 + 1], f.rgb6[c * 3 + 2]}),
              entry(pc::Dac{}, c))
        << "colour " << c;
}

TEST(Vga, AttributePortTakesIndexThenDataAndInputStatusResetsIt) {
  pc::Vga vga;
  vga.set_mode(VideoMode::vga16);
  // A colour found nowhere else in the test, so a blue of 3 in the frame can only have come
  // through entry 63.
  vga.dac.set(63, 1, 2, 3);
  vga.port_read(0x3DA);
  vga.port_write(0x3C0, 0x06);
  vga.port_write(0x3C0, 63);  // colour 6 now shows DAC entry 63
  vga.port_write(0x3C0, 0x05);
  vga.port_read(0x3DA);  // half-way: back to index
  // Without the reset this 2 would be taken as data for colour 5. It is an index instead, so
  // colour 5 keeps its default and colour 2 gets 20.
  vga.port_write(0x3C0, 0x02);
  vga.port_write(0x3C0, 20);
  EXPECT_EQ(vga.attribute_palette[6], 63);
  EXPECT_EQ(vga.attribute_palette[5], 5);
  EXPECT_EQ(vga.attribute_palette[2], 20);
  pc::Frame f;
  vga.compose(f);
  EXPECT_EQ(f.rgb6[6 * 3 + 2], 3);
}

TEST(Vga, MapMaskChoosesThePlanesAWriteReaches) {
  TestMachine m;
  auto& vga = m.machine().vga;
  vga.set_mode(VideoMode::modex, 320);
  dos::outportb(0x3C4, 0x02);
  // 05h is binary 0101, which lets writes through to planes 0 and 2 only.
  dos::outportb(0x3C5, 0x05);
  EXPECT_EQ(vga.map_mask, 0x05);
  vga.write_planes(100, 0xAB);
  EXPECT_EQ(vga.plane[0][100], 0xAB);
  EXPECT_EQ(vga.plane[1][100], 0);
  EXPECT_EQ(vga.plane[2][100], 0xAB);
  EXPECT_EQ(vga.plane[3][100], 0);
}

TEST(Vga, SetModeClearsMemoryResetsRegistersAndIsTraced) {
  TestMachine m;
  auto& vga = m.machine().vga;
  const std::string path = ::testing::TempDir() + "vga_mode_trace";
  m.machine().trace.open(path);
  vga.set_mode(VideoMode::modex, 600);
  // At 600 pixels a row this is plane 1, offset 150, the byte that is checked after the mode
  // changes.
  vga.set_modex_pixel(1, 1, 0, 5);
  vga.dac.set(0, 9, 9, 9);
  vga.set_start(400, 1);
  // Makes the start address and panning live, so that the zeros expected below come from
  // set_mode() and not from values that were never latched.
  vga.retrace();
  vga.set_mode(VideoMode::vga16);
  vga.set_mode(VideoMode::text);
  EXPECT_EQ(vga.plane[1][150], 0);
  EXPECT_EQ(vga.start_address, 0);
  EXPECT_EQ(vga.pel_panning, 0);
  EXPECT_EQ(entry(vga.dac, 0), (std::array<uint8_t, 3>{0, 0, 0}));
  // The host hears of each mode by its number: 13h, 12h and 3.
  EXPECT_EQ(m.host.modes, (std::vector<int>{19, 18, 3}));
  // An empty path closes the trace, so nothing more is written to the file while it is read and
  // removed.
  m.machine().trace.open("");
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[64] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  std::remove(path.c_str());
  // The whole text is compared, so any other event traced in between would fail the test as well.
  EXPECT_EQ(std::string(buf, n), "mode 19\nmode 18\nmode 3\n");
}

}  // namespace
