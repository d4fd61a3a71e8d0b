/*
 * Holds four planes of video memory and the registers that say how to show them, and turns both
 * into a Frame of colour indices and a palette. Pixel and plane writes call touch(), so a changed
 * generation tells a host to compose again. A start address or panning, from set_start() or the
 * ports, waits in a pending field until retrace() makes it live. Data ports act on the register
 * last chosen through their index port, while 3C0h takes index and data in turn, with
 * attr_flipflop_ remembering which comes next.
 */
#include "platform/pc/vga.h"

#include <algorithm>

namespace pc {

namespace {
// Entry i is the DAC entry that colour i shows: 6 goes to 20, and 8 to 15 go to 56 to 63.
constexpr std::array<uint8_t, 16> kDefaultAttributes = {0,  1,  2,  3,  4,  5,  20, 7,
                                                        56, 57, 58, 59, 60, 61, 62, 63};
}  // namespace

void Vga::set_mode(VideoMode m, int logical_width_px) {
  mode = m;
  for (auto& p : plane) p.fill(0);
  switch (m) {
    // A request for 600 stays 600, 321 is rounded up to 328, and 5000 is cut to 2040, which is 255
    // units of 8, the most an 8-bit register holds.
    case VideoMode::modex:
      width = 320;
      height = 240;
      // The CRTC offset register counts 8 pixels; anything narrower than the screen shows
      // nothing sensible, so the screen's width is the least.
      logical_width = std::max(320, (std::min(logical_width_px, 2040) + 7) / 8 * 8);
      break;
    case VideoMode::vga16:
      width = 640;
      height = 480;
      logical_width = 640;
      break;
    case VideoMode::text:
    default:
      width = 640;
      height = 400;
      logical_width = 640;
      break;
  }
  // Live and pending values are cleared together; a pending value left over would bring the old
  // window back at the next retrace.
  start_address = pending_start_ = 0;
  pel_panning = pending_panning_ = 0;
  map_mask = 0x0F;
  attribute_palette = kDefaultAttributes;
  attr_flipflop_ = false;
  if (m == VideoMode::vga16)
    dac.reset_ega64();
  else
    dac.reset_default();
  touch();
  // The listener comes last, so that it finds the new size, registers and palette in place.
  if (on_mode_changed) on_mode_changed(m);
}

// Panning is in pixels here, not doubled as port 3C0h takes it in Mode X. No touch(), since the
// picture stays the same until retrace().
void Vga::set_start(uint16_t address, uint8_t panning) {
  pending_start_ = address;
  pending_panning_ = panning;
}

void Vga::retrace() {
  // A retrace that changes nothing leaves the generation alone, so an idle screen does not look
  // changed 60 times a second.
  if (start_address == pending_start_ && pel_panning == pending_panning_) return;
  start_address = pending_start_;
  pel_panning = pending_panning_;
  touch();
}

uint8_t Vga::modex_pixel(int x, int y, uint16_t page) const {
  // With a logical width of 600, pixel (7, 3) on page 0 is byte 3 * 150 + 1 = 451 of plane 3. The
  // cast makes offsets past 65535 wrap.
  const uint16_t off = static_cast<uint16_t>(page + y * (logical_width / 4) + (x >> 2));
  return plane[x & 3][off];
}

void Vga::set_modex_pixel(int x, int y, uint16_t page, uint8_t colour) {
  const uint16_t off = static_cast<uint16_t>(page + y * (logical_width / 4) + (x >> 2));
  plane[x & 3][off] = colour;
  touch();
}

uint8_t Vga::vga16_pixel(int x, int y) const {
  // Pixel (9, 1) is byte 80 + 1 = 81, bit 6. Plane p supplies bit p of the colour.
  const uint16_t off = static_cast<uint16_t>(y * (logical_width / 8) + (x >> 3));
  const int bit = 7 - (x & 7);
  uint8_t c = 0;
  for (int p = 0; p < 4; ++p) c |= static_cast<uint8_t>(((plane[p][off] >> bit) & 1) << p);
  return c;
}

void Vga::set_vga16_pixel(int x, int y, uint8_t colour) {
  const uint16_t off = static_cast<uint16_t>(y * (logical_width / 8) + (x >> 3));
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  // Planes whose colour bit is 0 are cleared, or the old colour would show through. map_mask plays
  // no part, and colour bits above the fourth are ignored.
  for (int p = 0; p < 4; ++p) {
    if (colour & (1 << p))
      plane[p][off] |= mask;
    else
      plane[p][off] &= static_cast<uint8_t>(~mask);
  }
  touch();
}

void Vga::write_planes(uint16_t offset, uint8_t value) {
  for (int p = 0; p < 4; ++p)
    if (map_mask & (1 << p)) plane[p][offset] = value;
  touch();
}

void Vga::compose(Frame& out) const {
  out.width = width;
  out.height = height;
  // The sum moves when either counter does, so a change of palette alone also gives the frame a
  // new number.
  out.generation = generation + dac.changes;
  // Every pixel is written below, so a frame of the same size is reused as it stands.
  out.index.resize(static_cast<size_t>(width) * height);
  compose_colours(out);
  if (mode == VideoMode::text) {
    std::fill(out.index.begin(), out.index.end(), uint8_t{0});  // shown on the terminal
  } else {
    compose_rect(out, 0, 0, width, height);
  }
}

void Vga::compose_colours(Frame& out) const {
  out.rgb6 = {};
  if (mode == VideoMode::modex) {
    out.colours = 256;
    out.rgb6 = dac.rgb6;
    return;
  }
  out.colours = 16;
  // With the default palette, colour 6 reads DAC entry 20, bytes 60 to 62. Entries from 16 up stay
  // black.
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) out.rgb6[i * 3 + c] = dac.rgb6[attribute_palette[i] * 3u + c];
}

int Vga::visible_row_bytes() const {
  // Panning can make a row touch one more byte: 640 pixels need 80 bytes at panning 0, but (640 +
  // 3 + 7) / 8 = 81 at panning 3.
  return mode == VideoMode::vga16 ? (width + (pel_panning & 7) + 7) / 8
                                  : (width + (pel_panning & 3) + 3) / 4;
}

// Nothing is clipped: out.index must already have its full size and the rectangle must lie inside
// the picture.
void Vga::compose_rect(Frame& out, int x0, int y0, int w, int h) const {
  const int row = row_bytes();
  if (mode == VideoMode::vga16) {
    const int pan = pel_panning & 7;
    for (int y = y0; y < y0 + h; ++y) {
      const unsigned base = start_address + static_cast<unsigned>(y * row);
      uint8_t* dst = &out.index[static_cast<size_t>(y) * out.width + x0];
      for (int x = x0; x < x0 + w; ++x) {
        // At panning 4, pixel 5 is read as pixel 9 of the row: byte 1, bit 6.
        const unsigned p = static_cast<unsigned>(x + pan);
        const unsigned off = (base + (p >> 3)) & 0xFFFF;
        const int bit = 7 - static_cast<int>(p & 7);
        *dst++ = static_cast<uint8_t>(
            ((plane[0][off] >> bit) & 1) | (((plane[1][off] >> bit) & 1) << 1) |
            (((plane[2][off] >> bit) & 1) << 2) | (((plane[3][off] >> bit) & 1) << 3));
      }
    }
    return;
  }
  const int pan = pel_panning & 3;
  for (int y = y0; y < y0 + h; ++y) {
    const unsigned base = start_address + static_cast<unsigned>(y * row);
    uint8_t* dst = &out.index[static_cast<size_t>(y) * out.width + x0];
    int x = x0;
    // Four pixels from one byte of each plane; the panning rotates which plane comes first.
    if (pan == 0) {
      // Single pixels up to a multiple of 4, so that the block loop starts on plane 0. From x0 =
      // 2, pixels 2 and 3 go here.
      for (; x < x0 + w && (x & 3); ++x) *dst++ = plane[x & 3][(base + (x >> 2)) & 0xFFFF];
      for (; x + 4 <= x0 + w; x += 4) {
        const unsigned off = (base + (x >> 2)) & 0xFFFF;
        dst[0] = plane[0][off];
        dst[1] = plane[1][off];
        dst[2] = plane[2][off];
        dst[3] = plane[3][off];
        dst += 4;
      }
    }
    // Takes the tail of the row, or the whole row when panning is not 0. At panning 3, pixel 2
    // comes from plane 1, byte 1.
    for (; x < x0 + w; ++x) {
      const unsigned p = static_cast<unsigned>(x + pan);
      *dst++ = plane[p & 3][(base + (p >> 2)) & 0xFFFF];
    }
  }
}

void Vga::port_write(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C0:
      // The mask drops bit 5, so 33h selects register 13h. Data for a register not handled here is
      // ignored, but still flips the state back to index.
      if (!attr_flipflop_) {
        attr_index_ = value & 0x1F;
      } else if (attr_index_ < 16) {
        attribute_palette[attr_index_] = value & 0x3F;
        touch();
      } else if (attr_index_ == 0x13) {
        // 256-colour modes pan in half pixels: values 0, 2, 4, 6 move 0..3 pixels.
        pending_panning_ = mode == VideoMode::modex ? static_cast<uint8_t>((value & 7) >> 1)
                                                    : static_cast<uint8_t>(value & 7);
      }
      attr_flipflop_ = !attr_flipflop_;
      break;
    case 0x3C4:
      seq_index_ = value;
      break;
    case 0x3C5:
      if ((seq_index_ & 7) == 2) map_mask = value & 0x0F;
      break;
    case 0x3C7:
    case 0x3C8:
    case 0x3C9:
      dac.port_write(port, value);
      break;
    case 0x3D4:
      crtc_index_ = value;
      break;
    case 0x3D5:
      if (crtc_index_ == 0x0C) {
        // Each write replaces one byte of the pending address and keeps the other: 01h to 0Ch and
        // 2Ch to 0Dh give 012Ch.
        pending_start_ = static_cast<uint16_t>((pending_start_ & 0x00FF) | (value << 8));
      } else if (crtc_index_ == 0x0D) {
        pending_start_ = static_cast<uint16_t>((pending_start_ & 0xFF00) | value);
      } else if (crtc_index_ == 0x13 && value != 0) {
        // Unlike the start address this applies at once. In Mode X 75 gives 600 pixels, in the
        // 16-colour mode 40 gives 640.
        logical_width = mode == VideoMode::vga16 ? value * 16 : value * 8;
        touch();
      }
      break;
    default:
      break;
  }
}

uint8_t Vga::port_read(uint16_t port) {
  switch (port) {
    case 0x3C0:
      return attr_index_;
    case 0x3C1:
      if (attr_index_ < 16) return attribute_palette[attr_index_];
      // Reads give the pending value, so a program gets back what it wrote even before the
      // retrace.
      if (attr_index_ == 0x13)
        return mode == VideoMode::modex ? static_cast<uint8_t>(pending_panning_ << 1)
                                        : pending_panning_;
      return 0;
    case 0x3C4:
      return seq_index_;
    case 0x3C5:
      return (seq_index_ & 7) == 2 ? map_mask : 0;
    case 0x3C7:
    case 0x3C8:
    case 0x3C9:
      return dac.port_read(port);
    case 0x3D4:
      return crtc_index_;
    case 0x3D5:
      if (crtc_index_ == 0x0C) return static_cast<uint8_t>(pending_start_ >> 8);
      if (crtc_index_ == 0x0D) return static_cast<uint8_t>(pending_start_);
      if (crtc_index_ == 0x13)
        return static_cast<uint8_t>(mode == VideoMode::vga16 ? logical_width / 16
                                                             : logical_width / 8);
      return 0;
    case 0x3DA:
      // This read has a side effect that programs rely on: the next write to 3C0h is an index,
      // whatever came before.
      attr_flipflop_ = false;
      // Bit 3: vertical retrace; bit 0: display disabled, set during it as well.
      return in_retrace ? 0x09 : 0x00;
    default:
      return 0xFF;
  }
}

}  // namespace pc
