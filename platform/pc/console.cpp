/*
 * Feeds the program's console calls from the BIOS key buffer and, in text mode, from standard
 * input once that buffer is empty. An extended key is split over two getch calls through
 * pending_scan, which kbhit therefore counts as a waiting key.
 */
#include "platform/pc/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pc/dos.h"
#include "platform/pc/machine.h"

namespace pc {

bool Console::poll_stdin(Keyboard& keyboard) {
  if (keyboard.waiting()) return true;
  if (stdin_done_) return false;
  pollfd p{0, POLLIN, 0};
  // A hang-up or error counts as ready too, so that the read below meets the end of input and sets
  // stdin_done_.
  if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return false;
  unsigned char c = 0;
  const ssize_t n = ::read(0, &c, 1);
  if (n <= 0) {
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    stdin_done_ = true;
    return false;
  }
  if (c == '\n') return keyboard.push({0x1C, 13});
  return keyboard.push({0, c});
}

// Whether a key is waiting for the console calls and INT 16h.
bool key_waiting(Machine& m) {
  if (m.keyboard.waiting()) return true;
  return m.vga.mode == VideoMode::text && m.console.poll_stdin(m.keyboard);
}

}  // namespace pc

namespace dos {

int kbhit() {
  auto& m = pc::Machine::get();
  m.safe_point();
  const bool found = m.console.pending_scan >= 0 || pc::key_waiting(m);
  m.poll(found);
  // The buffer is looked at again because a key may have come in during the poll.
  return found || m.keyboard.waiting();
}

int getch() {
  auto& m = pc::Machine::get();
  m.safe_point();
  if (m.console.pending_scan >= 0) {
    const int scan = m.console.pending_scan;
    // Cleared before returning, so the scan code is given once and the next call takes a fresh
    // key.
    m.console.pending_scan = -1;
    return scan;
  }
  while (!pc::key_waiting(m)) {
    m.poll(false);
    m.safe_point();
  }
  const auto k = m.keyboard.pop();
  m.note_activity();
  if (k.ch == 0) {
    m.console.pending_scan = k.scan;
    return 0;
  }
  return k.ch;
}

void sound(unsigned freq_hz) {
  auto& m = pc::Machine::get();
  m.safe_point();
  m.speaker.sound(freq_hz, m.now_us());
  m.note_activity();
}

void nosound() {
  auto& m = pc::Machine::get();
  m.safe_point();
  m.speaker.nosound(m.now_us());
  m.note_activity();
}

void delay(unsigned ms) {
  auto& m = pc::Machine::get();
  m.safe_point();
  m.wait_ms(ms);
  m.safe_point();
}

void ctrlbrk(int (*handler)()) {
  pc::Machine::get().ctrl_break_handler = handler;
}

}  // namespace dos
