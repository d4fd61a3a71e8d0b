#include "platform/pc/vga.h"

namespace pc {

namespace {

// The BIOS's default 256-colour palette: the 16 EGA colours, 16 greys, then nine rings of 24
// hues (blue, magenta, red, yellow, green, cyan and back) at three brightnesses and three
// saturations each, and 8 black entries.
constexpr uint8_t kEga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                 {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                 {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                 {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// Levels of one ring from its lowest to its highest component.
constexpr uint8_t kRings[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                  {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                  {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
// Each hue as level numbers (0 lowest .. 4 highest) of red, green and blue.
constexpr uint8_t kHues[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                  {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                  {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                  {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};

}  // namespace

void Dac::set(int index, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* e = &rgb6[static_cast<size_t>(index & 0xFF) * 3];
  e[0] = r & 63;
  e[1] = g & 63;
  e[2] = b & 63;
  ++changes;
}

void Dac::port_write(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C7:
      read_index = value;
      component = 0;
      read_mode_ = true;
      break;
    case 0x3C8:
      write_index = value;
      component = 0;
      read_mode_ = false;
      break;
    case 0x3C9:
      rgb6[write_index * 3u + component] = value & 63;
      ++changes;
      if (++component == 3) {
        component = 0;
        ++write_index;  // wraps 255 -> 0 as the card's does
      }
      break;
    default:
      break;
  }
}

uint8_t Dac::port_read(uint16_t port) {
  switch (port) {
    case 0x3C7:
      return read_mode_ ? 3 : 0;
    case 0x3C8:
      return write_index;
    case 0x3C9: {
      const uint8_t v = rgb6[read_index * 3u + component];
      if (++component == 3) {
        component = 0;
        ++read_index;
      }
      return v;
    }
    default:
      return 0xFF;
  }
}

void Dac::reset_default() {
  size_t i = 0;
  for (const auto& c : kEga) {
    rgb6[i++] = c[0];
    rgb6[i++] = c[1];
    rgb6[i++] = c[2];
  }
  for (uint8_t g : kGreys) {
    rgb6[i++] = g;
    rgb6[i++] = g;
    rgb6[i++] = g;
  }
  for (const auto& ring : kRings) {
    for (const auto& hue : kHues) {
      rgb6[i++] = ring[hue[0]];
      rgb6[i++] = ring[hue[1]];
      rgb6[i++] = ring[hue[2]];
    }
  }
  while (i < rgb6.size()) rgb6[i++] = 0;
  write_index = read_index = component = 0;
  ++changes;
}

void Dac::reset_ega64() {
  reset_default();
  for (int i = 0; i < 64; ++i) {
    const auto level = [i](int primary, int secondary) {
      return static_cast<uint8_t>(((i >> primary) & 1) * 42 + ((i >> secondary) & 1) * 21);
    };
    set(i, level(2, 5), level(1, 4), level(0, 3));
  }
}

}  // namespace pc
