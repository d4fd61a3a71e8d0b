/*
 * Drives an emulated machine from a test and records what it sends to its host. Input calls post
 * events, which wait for a safe point; ticks() moves the clock and runs those safe points itself.
 * The machine is global, and this class holds a plain pointer to it.
 */
#include "platform/pc/testing/test_machine.h"

#include <gtest/gtest.h>

namespace pc::testing {

void TestHost::idle(uint64_t) {
  if (++idle_calls > idle_budget) {
    ADD_FAILURE() << "the program waited for input " << idle_calls
                  << " times with nothing left to deliver";
    throw IdleBudgetExceeded();
  }
}

void TestHost::present(const Frame& frame) {
  ++presents;
  last_frame = frame;
}

// Booting needs `host` already constructed, so it must stay declared before `machine_`.
TestMachine::TestMachine() : machine_(&Machine::boot(host)) {}

TestMachine::~TestMachine() {
  if (Machine::running() && &Machine::get() == machine_) Machine::shutdown();
}

void TestMachine::move(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_move;
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  machine_->post(e);
}

void TestMachine::button(uint8_t button, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_button;
  e.button = button;
  e.down = down;
  machine_->post(e);
}

void TestMachine::press(uint8_t b) {
  button(b, true);
}

void TestMachine::release(uint8_t b) {
  button(b, false);
}

void TestMachine::key(uint8_t scan, uint8_t ch) {
  InputEvent e;
  e.kind = InputEvent::Kind::key;
  e.scan = scan;
  e.ch = ch;
  machine_->post(e);
}

void TestMachine::ctrl_break() {
  InputEvent e;
  e.kind = InputEvent::Kind::ctrl_break;
  machine_->post(e);
}

void TestMachine::ticks(int n) {
  // Counted from the ticks still pending, so that ticks held back (interrupts off) are not
  // counted twice.
  auto& timer = machine_->timer;
  const uint64_t now = machine_->now_us();
  // `pending` becomes the index of the first tick still in the future. With two ticks held back it
  // is 2, so the clock advances to the third. It is counted again after the safe point, since
  // delivery shifts the indexes.
  unsigned pending = 0;
  while (timer.tick_time_us(pending) <= now) ++pending;
  for (int i = 0; i < n; ++i) {
    machine_->clock().advance_to(timer.tick_time_us(pending));
    machine_->safe_point();
    pending = 0;
    while (timer.tick_time_us(pending) <= machine_->now_us()) ++pending;
  }
}

int TestMachine::visible_pixel(int x, int y) {
  Frame f;
  machine_->vga.compose(f);
  if (machine_->vga.mode == VideoMode::vga16) machine_->mouse.overlay_cursor(f);
  if (x < 0 || y < 0 || x >= f.width || y >= f.height) return -1;
  return f.index[static_cast<size_t>(y) * f.width + x];
}

}  // namespace pc::testing
