// The host's own test program. It sets Mode X straight on the VGA, a few DAC colours through
// the ports, draws a test pattern into the planes and beeps; then it polls the keyboard and the
// mouse, drawing a box wherever the mouse goes, printing what it reads, until Esc or F12.
//
//   hostprobe          the pattern and the poll loop
//   hostprobe spin [MS]  Mode X, then a busy loop that never polls (the settle watchdog's
//                      case): for ever, or for MS ms of real time and then it returns 0
//   hostprobe exit N   returns N at once, before it ever polls
//   hostprobe vga16    the 640x480 16-colour mode with a few pixels set, then the poll loop
//   hostprobe counter  the pattern and the poll loop, drawing a pass counter on every pass (a
//                      heartbeat or spinner): it must still settle and idle
//   hostprobe nested   the pattern and the poll loop, where a press it reads starts a loop of
//                      its own that takes the press on, as a canvas or a panel does: it polls
//                      the keyboard, then reads the mouse, until the buttons are up
//
// Printed on standard output: "self ARGV0" first, "key N" for each key as the toolkit reads it
// (the character, or 255 + scan code for extended keys), "ticks N" (the BIOS tick count) after
// the key t, "mouse X Y B" for each change of position or buttons, and "inner X Y B" for each
// change that the inner loop of `nested` reads (its first read too). The key s makes the probe
// spin for ever as `spin` does: a step that never settles. The key b beeps again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/testing/hostprobe_pattern.h"
#include "platform/pc/dos.h"
#include "platform/pc/machine.h"

namespace {

void set_colour(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  dos::outportb(0x3C8, index);
  dos::outportb(0x3C9, r);
  dos::outportb(0x3C9, g);
  dos::outportb(0x3C9, b);
}

void put(pc::Vga& vga, int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= hostprobe::kWidth || y >= hostprobe::kHeight) return;
  vga.plane[x & 3][static_cast<size_t>(y) * (hostprobe::kWidth / 4) + x / 4] = colour;
}

void draw_box(pc::Vga& vga, int cx, int cy) {
  for (int y = cy; y < cy + hostprobe::kBox; ++y) {
    for (int x = cx; x < cx + hostprobe::kBox; ++x) put(vga, x, y, hostprobe::kBoxColour);
  }
  vga.touch();
}

dos::Regs mouse(uint16_t service, uint16_t cx = 0, uint16_t dx = 0) {
  dos::Regs in, out;
  in.ax = service;
  in.cx = cx;
  in.dx = dx;
  dos::int86(0x33, in, out);
  return out;
}

// A step of busy work that the compiler must keep.
void spin() {
  static volatile unsigned long spins = 0;
  spins = spins + 1;
}

void beep() {
  dos::sound(hostprobe::kBeepHz);
  dos::delay(hostprobe::kBeepMs);
  dos::nosound();
}

bool is(int argc, char* argv[], const char* mode) {
  return argc > 1 && std::strcmp(argv[1], mode) == 0;
}

void draw_vga16(pc::Vga& vga) {
  vga.set_mode(pc::VideoMode::vga16);
  for (const hostprobe::Vga16Pixel& p : hostprobe::kVga16Pixels) {
    vga.set_vga16_pixel(p.x, p.y, p.colour);
  }
  vga.touch();
}

void draw_modex(pc::Vga& vga) {
  vga.set_mode(pc::VideoMode::modex, hostprobe::kWidth);
  for (const hostprobe::Colour& c : hostprobe::kColours) set_colour(c.index, c.r, c.g, c.b);
  for (int y = 0; y < hostprobe::kHeight; ++y) {
    for (int x = 0; x < hostprobe::kWidth; ++x) put(vga, x, y, hostprobe::pattern(x, y));
  }
  vga.touch();
}

// The loop a press starts in `nested`: what it reads first tells whether the press reached it.
void inner_loop() {
  int last_x = -1, last_y = -1, last_b = -1;
  for (;;) {
    dos::kbhit();
    const dos::Regs m = mouse(3);
    if (m.cx != last_x || m.dx != last_y || m.bx != last_b) {
      last_x = m.cx;
      last_y = m.dx;
      last_b = m.bx;
      std::printf("inner %d %d %d\n", last_x, last_y, last_b);
      std::fflush(stdout);
    }
    if (m.bx == 0) return;
  }
}

// The pass count's low 16 bits as a row of pixels along the top edge, one bit a pixel.
void draw_counter(pc::Vga& vga, uint32_t passes) {
  for (int bit = 0; bit < 16; ++bit) {
    put(vga, bit, 0, (passes >> bit) & 1 ? hostprobe::kBoxColour : 0);
  }
  vga.touch();
}

}  // namespace

int dos_main(int argc, char* argv[]) {
  std::printf("self %s\n", argv[0]);
  std::fflush(stdout);
  if (argc > 2 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
  pc::Vga& vga = pc::Machine::get().vga;
  if (is(argc, argv, "spin")) {
    vga.set_mode(pc::VideoMode::modex, hostprobe::kWidth);
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(argc > 2 ? std::atoi(argv[2]) : 0);
    while (argc <= 2 || std::chrono::steady_clock::now() < end) spin();
    return 0;
  }
  const int width = is(argc, argv, "vga16") ? 640 : hostprobe::kWidth;
  const int height = is(argc, argv, "vga16") ? 480 : hostprobe::kHeight;
  if (is(argc, argv, "vga16")) {
    draw_vga16(vga);
  } else {
    draw_modex(vga);
  }
  beep();

  mouse(0);
  mouse(7, 0, static_cast<uint16_t>(width - 1));
  mouse(8, 0, static_cast<uint16_t>(height - 1));
  int last_x = -1, last_y = -1, last_b = -1;
  const bool counter = is(argc, argv, "counter");
  const bool nested = is(argc, argv, "nested");
  uint32_t passes = 0;
  for (;;) {
    if (counter) draw_counter(vga, ++passes);
    if (dos::kbhit()) {
      int k = dos::getch();
      if (k == 0) k = 255 + dos::getch();
      std::printf("key %d\n", k);
      if (k == 's') {
        for (;;) spin();
      }
      if (k == 't') {
        dos::Regs in, out;
        dos::int86(0x1A, in, out);
        std::printf("ticks %lu\n", static_cast<unsigned long>(out.cx) << 16 | out.dx);
      }
      if (k == 'b') beep();
      std::fflush(stdout);
      if (k == 27 || k == 255 + 0x86) break;
    }
    const dos::Regs m = mouse(3);
    const bool moved = m.cx != last_x || m.dx != last_y;
    const bool pressed = m.bx != 0 && last_b == 0;
    if (moved || m.bx != last_b) {
      if (moved && last_x >= 0 && vga.mode == pc::VideoMode::modex) draw_box(vga, m.cx, m.dx);
      last_x = m.cx;
      last_y = m.dx;
      last_b = m.bx;
      std::printf("mouse %d %d %d\n", last_x, last_y, last_b);
      std::fflush(stdout);
      if (nested && pressed) inner_loop();
    }
  }
  vga.set_mode(pc::VideoMode::text);
  return 0;
}
