#pragma once
// The VGA adapter: 256 KiB of video memory as four 64 KiB planes, the CRTC's start address and
// offset, the attribute controller's pixel panning and palette, and the DAC. The graphics kits
// above write planes directly (plane = x mod 4 in Mode X, one bit a pixel in the 16-colour
// mode) and must call touch() after changing them, so that hosts know the picture changed.
//
// Registers are also reachable through ports (3C0h attribute, 3C4h/3C5h sequencer map mask,
// 3C7h-3C9h DAC, 3D4h/3D5h CRTC, 3DAh input status), as the real card's.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/pc/host.h"

namespace pc {

enum class VideoMode : int {
  text = 3,      // 80x25 text; nothing is shown in a window
  vga16 = 0x12,  // 640x480, 16 colours, planar, one bit per pixel in each plane
  modex = 0x13,  // 320x240, 256 colours, unchained (Mode X), logical width 320 or 600
};

class Dac {
 public:
  // 6-bit values, 0..63, three per entry. The register interface: write index, then r, g, b.
  // Either index write starts a new triple; after b the index moves on to the next entry.
  std::array<uint8_t, 768> rgb6{};
  uint8_t write_index = 0, read_index = 0, component = 0;
  Dac() { reset_default(); }
  void set(int index, uint8_t r, uint8_t g, uint8_t b);
  void port_write(uint16_t port, uint8_t value);  // 3C7h, 3C8h, 3C9h
  uint8_t port_read(uint16_t port);               // 3C7h state, 3C8h write index, 3C9h data
  void reset_default();                           // the BIOS's 256-colour default palette
  // What the BIOS loads for the 16-colour modes: entries 0..63 the 64 EGA colours (bits
  // 0-2 blue, green, red at 2/3, bits 3-5 at 1/3), the rest as reset_default().
  void reset_ega64();
  uint64_t changes = 0;  // counts writes: colours on the screen may have changed

 private:
  bool read_mode_ = false;  // the last index written was 3C7h's
};

class Vga {
 public:
  static constexpr int plane_bytes = 65536;
  std::array<std::array<uint8_t, plane_bytes>, 4> plane{};

  VideoMode mode = VideoMode::text;
  int width = 640, height = 400;  // visible picture in pixels
  int logical_width = 320;        // Mode X: pixels per row of video memory
  uint16_t start_address = 0;     // CRTC start, in plane bytes; latched at retrace
  uint8_t pel_panning = 0;        // 0..3 pixels in Mode X
  uint8_t map_mask = 0x0F;        // sequencer: planes that port-style writes reach
  // 16-colour mode: index -> DAC entry
  std::array<uint8_t, 16> attribute_palette{0,  1,  2,  3,  4,  5,  20, 7,
                                            56, 57, 58, 59, 60, 61, 62, 63};
  Dac dac;

  // Sets a mode: clears video memory, resets start, panning and palettes (the 16-colour mode
  // gets the EGA colours in the DAC, which its attribute palette points at), tells the listener.
  void set_mode(VideoMode m, int logical_width_px = 320);
  // Start address and panning take effect at the next vertical retrace, as on the card.
  void set_start(uint16_t address, uint8_t panning);
  void retrace();  // the 60 Hz vertical retrace: latches the pending start and panning
  // Mode X pixel access, on the page at `page` (a video-memory offset); no clipping beyond the
  // 64 KiB planes, which wrap.
  uint8_t modex_pixel(int x, int y, uint16_t page) const;
  void set_modex_pixel(int x, int y, uint16_t page, uint8_t colour);
  // 16-colour pixel access (80 bytes a row from offset 0, bit 7 the leftmost pixel).
  uint8_t vga16_pixel(int x, int y) const;
  void set_vga16_pixel(int x, int y, uint8_t colour);
  // A write through the sequencer: `value` goes to `offset` of every plane in map_mask.
  void write_planes(uint16_t offset, uint8_t value);
  // Bytes of one row of video memory: logical_width / 4 in Mode X, / 8 in the 16-colour mode.
  int row_bytes() const { return mode == VideoMode::vga16 ? logical_width / 8 : logical_width / 4; }

  void touch() { ++generation; }  // the picture may have changed
  uint64_t generation = 1;
  void compose(Frame& out) const;  // the visible picture as the monitor shows it
  // Parts of it, for a frame of the picture's size kept up to date: the colours, and the
  // indices of one rectangle (Mode X and the 16-colour mode).
  void compose_colours(Frame& out) const;
  void compose_rect(Frame& out, int x0, int y0, int w, int h) const;
  // Bytes of each plane that one row of the visible picture reads (panning included).
  int visible_row_bytes() const;

  // Port 3C0h register 13h holds the card's panning value: in Mode X two per pixel, as on the
  // real card; CRTC register 13h (offset) sets the logical width. The machine keeps
  // in_retrace up to date before a read of 3DAh.
  void port_write(uint16_t port, uint8_t value);
  uint8_t port_read(uint16_t port);
  bool in_retrace = false;  // bit 3 of 3DAh
  uint16_t pending_start() const { return pending_start_; }

  std::function<void(VideoMode)> on_mode_changed;

 private:
  uint16_t pending_start_ = 0;
  uint8_t pending_panning_ = 0;
  uint8_t crtc_index_ = 0, attr_index_ = 0, seq_index_ = 0;
  bool attr_flipflop_ = false;  // false: the next 3C0h write is an index
};

}  // namespace pc
