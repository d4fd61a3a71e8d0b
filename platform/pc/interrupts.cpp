// The BIOS and DOS side of interrupts and ports: int86, the vector table, port I/O, cli/sti.
#include "platform/pc/dos.h"
#include "platform/pc/machine.h"

namespace dos {

namespace {

uint16_t key_word(pc::Keyboard::Key k) {
  return static_cast<uint16_t>(k.scan << 8 | k.ch);
}

void int16(pc::Machine& m, const Regs& in, Regs& out) {
  switch (in.ax >> 8) {
    case 0x00:
    case 0x10: {  // wait for a key and take it
      while (!pc::key_waiting(m)) {
        m.poll(false);
        m.safe_point();
      }
      out.ax = key_word(m.keyboard.pop());
      m.note_activity();
      break;
    }
    case 0x01:
    case 0x11: {  // is a key waiting? The zero flag has no place here: AX 0 means none.
      const bool found = pc::key_waiting(m);
      out.ax = found ? key_word(m.keyboard.peek()) : 0;
      m.poll(found);
      break;
    }
    case 0x02:
    case 0x12:  // shift flags: hosts give none apart from the keys themselves
      out.ax = in.ax & 0xFF00;
      break;
    default:
      break;
  }
}

}  // namespace

void int86(int intno, const Regs& in, Regs& out) {
  auto& m = pc::Machine::get();
  m.safe_point();
  out = in;
  switch (intno) {
    case 0x33:
      m.mouse.int33(in, out);
      // Reading the mouse is an input poll: a loop that only watches the mouse may idle too.
      if (in.ax == 0x03 || in.ax == 0x05 || in.ax == 0x06 || in.ax == 0x0B) m.poll(false, true);
      break;
    case 0x16:
      int16(m, in, out);
      break;
    case 0x1A:
      if ((in.ax >> 8) == 0x00) {
        out.cx = static_cast<uint16_t>(m.timer.bios_ticks >> 16);
        out.dx = static_cast<uint16_t>(m.timer.bios_ticks);
        out.ax = 0;  // no midnight has passed
      } else if ((in.ax >> 8) == 0x01) {
        m.timer.bios_ticks = (uint32_t{in.cx} << 16 | in.dx) % 0x1800B0;
      }
      break;
    default:
      if (isr_t isr = m.timer.vector(intno)) isr();
      break;
  }
}

isr_t getvect(int intno) {
  auto& m = pc::Machine::get();
  m.safe_point();
  return m.timer.vector(intno);
}

void setvect(int intno, isr_t isr) {
  auto& m = pc::Machine::get();
  m.safe_point();
  m.timer.set_vector(intno, isr);
}

void outportb(uint16_t port, uint8_t value) {
  auto& m = pc::Machine::get();
  m.safe_point();
  m.port_out(port, value);
}

uint8_t inportb(uint16_t port) {
  auto& m = pc::Machine::get();
  m.safe_point();
  return m.port_in(port);
}

void disable() {
  pc::Machine::get().set_interrupts(false);
}

void enable() {
  auto& m = pc::Machine::get();
  m.set_interrupts(true);
  m.safe_point();
}

}  // namespace dos
