// The INT 33h services: counters, ranges, the event handler, state, the drawn cursor.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/testing/test_machine.h"

namespace {

// Runs one service on fresh registers and returns what came back, so nothing carries over between
// calls except the driver's own state.
dos::Regs call(pc::MouseDriver& d, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
               void* es_dx = nullptr, uint16_t si = 0, uint16_t di = 0) {
  dos::Regs in, out;
  in.ax = ax;
  in.bx = bx;
  in.cx = cx;
  in.dx = dx;
  in.si = si;
  in.di = di;
  in.es_dx = es_dx;
  d.int33(in, out);
  return out;
}

// The mode is set first because the centre comes from its size: 640 by 480 gives (320, 240). The
// show call puts the counter at 0, so the hidden cursor afterwards is the work of the reset.
TEST(MouseDriver, ResetAnswersPresentAndCentresAHiddenCursor) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  call(d, 0x01);
  const auto r = call(d, 0x00);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 3);
  EXPECT_FALSE(d.cursor_shown());
  EXPECT_EQ(d.x(), 320);
  EXPECT_EQ(d.y(), 240);

  pc::MouseDriver none;
  none.installed = false;
  const auto n = call(none, 0x00);
  EXPECT_EQ(n.ax, 0);
  EXPECT_EQ(n.bx, 0);
  EXPECT_EQ(call(none, 0x24).bx, 0);  // services of a missing driver change no register
}

TEST(MouseDriver, ShowHideCounterShowsAtZeroAndShowNeverRaisesAboveIt) {
  struct Case {
    std::vector<uint16_t> services;
    bool shown;
  };
  // The counter starts at -1. {1, 1, 2} goes 0, 0, -1 and ends hidden; were the second show to
  // count up to 1, the hide would leave 0 and the cursor visible. {1, 2, 2, 1, 1} goes 0, -1, -2,
  // -1, 0, so two hides take two shows to undo.
  const Case cases[] = {{{}, false},          {{1}, true},       {{1, 1, 2}, false},
                        {{2, 2, 1}, false},   {{2, 1, 1}, true}, {{1, 2, 2, 1, 1}, true},
                        {{0x01, 0x00}, false}};
  for (const auto& c : cases) {
    pc::MouseDriver d;
    for (uint16_t s : c.services) call(d, s);
    EXPECT_EQ(d.cursor_shown(), c.shown) << ::testing::PrintToString(c.services);
  }
}

TEST(MouseDriver, RangesClampThePositionAndSwapWhenGivenBackwards) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  call(d, 0x07, 0, 600, 100);  // maximum first: the driver swaps
  call(d, 0x08, 0, 50, 60);
  // A new range applies to the current position at once: x 320 already lies in 100 to 600, while y
  // 240 is pulled down to 60.
  EXPECT_EQ(d.x(), 320);
  EXPECT_EQ(d.y(), 60);
  d.move_to(-20, 1000);
  EXPECT_EQ(d.x(), 100);
  EXPECT_EQ(d.y(), 60);
  call(d, 0x04, 0, 700, 55);
  const auto s = call(d, 0x03);
  EXPECT_EQ(s.cx, 600);
  EXPECT_EQ(s.dx, 55);
  // Read as unsigned, -5 would be 65531 and end at the maximum 600 instead of the minimum 100.
  call(d, 0x04, 0, static_cast<uint16_t>(-5), 0);  // CX is signed
  EXPECT_EQ(d.x(), 100);
}

TEST(MouseDriver, ModeSetsTheDefaultRanges) {
  struct Case {
    pc::VideoMode mode;
    int max_x, max_y;
  };
  for (const auto& c : {Case{pc::VideoMode::text, 639, 199}, Case{pc::VideoMode::vga16, 639, 479},
                        Case{pc::VideoMode::modex, 319, 239}}) {
    pc::testing::TestMachine m;
    m.machine().vga.set_mode(c.mode, 320);
    // A target far beyond the screen ends at both maxima and so reveals the ranges. The move is
    // posted and reaches the driver at the safe point.
    m.move(5000, 5000);
    m.machine().safe_point();
    EXPECT_EQ(m.machine().mouse.x(), c.max_x);
    EXPECT_EQ(m.machine().mouse.y(), c.max_y);
  }
}

TEST(MouseDriver, PressAndReleaseCountersSinceTheLastCall) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  for (int i = 0; i < 3; ++i) {
    d.move_to(10 * i, 5);
    d.set_button(1, true);
    d.set_button(1, true);  // no change: not counted
    d.set_button(1, false);
  }
  d.set_button(2, true);
  auto p = call(d, 0x05, 0);
  EXPECT_EQ(p.ax, 2);  // buttons now: right down
  EXPECT_EQ(p.bx, 3);
  EXPECT_EQ(p.cx, 20);
  EXPECT_EQ(p.dx, 5);
  EXPECT_EQ(call(d, 0x05, 0).bx, 0);  // read, so cleared
  EXPECT_EQ(call(d, 0x06, 0).bx, 3);
  // The services number buttons from 0, while set_button takes a bit: index 1 is the right button,
  // pressed above as 2.
  EXPECT_EQ(call(d, 0x05, 1).bx, 1);
  EXPECT_EQ(call(d, 0x06, 1).bx, 0);
  EXPECT_EQ(call(d, 0x05, 7).bx, 0);  // no such button
}

TEST(MouseDriver, MotionCountersFollowTheRatioAndCarryFractions) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  call(d, 0x00);
  d.move_to(330, 245);  // from the centre: 10 right, 5 down; default 8 and 16 per 8 pixels
  auto r = call(d, 0x0B);
  EXPECT_EQ(static_cast<int16_t>(r.cx), 10);
  EXPECT_EQ(static_cast<int16_t>(r.dx), 10);
  EXPECT_EQ(call(d, 0x0B).cx, 0);  // cleared by reading

  call(d, 0x0F, 0, 4, 8);  // the Mode X kit's ratio: half a mickey a pixel across
  // Three pixels left at 4 mickeys per 8 pixels are -12 eighths: -1 mickey with -4 eighths left
  // over. The second move brings those to -16, another -2. Losing the remainder between the moves
  // would give -2 in total.
  d.move_to(327, 245);
  d.move_to(324, 242);
  r = call(d, 0x0B);
  EXPECT_EQ(static_cast<int16_t>(r.cx), -3);  // -1.5 twice
  EXPECT_EQ(static_cast<int16_t>(r.dx), -3);
  EXPECT_EQ(d.x(), 324);  // the position itself stays in screen pixels
}

struct HandlerCall {
  uint16_t ax, bx, cx, dx;
};
// Global because the handler is a plain function with no context argument. It outlives a test, so
// a test clears it before counting.
std::vector<HandlerCall> handler_calls;
void record(const dos::Regs& r) {
  handler_calls.push_back({r.ax, r.bx, r.cx, r.dx});
}

TEST(MouseDriver, EventHandlerIsCalledForTheConditionsInItsMask) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  handler_calls.clear();
  // The mask 0x12 leaves out moves (1), left up (4) and right down (8), so of the five events
  // below two reach the handler.
  call(d, 0x0C, 0, 0x02 | 0x10, 0, reinterpret_cast<void*>(&record));  // left down, right up
  d.move_to(1, 2);
  d.set_button(1, true);
  d.set_button(2, true);
  d.set_button(2, false);
  d.set_button(1, false);
  ASSERT_EQ(handler_calls.size(), 2u);
  EXPECT_EQ(handler_calls[0].ax, 0x02);
  EXPECT_EQ(handler_calls[0].bx, 1);
  EXPECT_EQ(handler_calls[0].cx, 1);
  EXPECT_EQ(handler_calls[0].dx, 2);
  EXPECT_EQ(handler_calls[1].ax, 0x10);
  EXPECT_EQ(handler_calls[1].bx, 1);

  handler_calls.clear();
  // 0x7F takes in the seven conditions, so a missing call here means that no event took place, not
  // that the mask held it back.
  call(d, 0x0C, 0, 0x7F, 0, reinterpret_cast<void*>(&record));
  d.set_button(4, true);
  d.move_to(1, 2);  // not a move
  d.move_to(3, 2);
  call(d, 0x04, 0, 50, 50);  // setting the position is no event
  ASSERT_EQ(handler_calls.size(), 2u);
  EXPECT_EQ(handler_calls[0].ax, 0x20);
  EXPECT_EQ(handler_calls[1].ax, 0x01);
  EXPECT_EQ(handler_calls[1].bx, 4);

  call(d, 0x00);  // reset removes the handler
  handler_calls.clear();
  d.move_to(9, 9);
  EXPECT_TRUE(handler_calls.empty());
}

TEST(MouseDriver, VersionDecodesAsSixPointTwentySix) {
  pc::MouseDriver d;
  const auto r = call(d, 0x24);
  // BX holds decimal digits in its four nibbles: 0x0626 gives 0 * 10 + 6 and 2 * 10 + 6.
  const int major = (r.bx >> 12) * 10 + ((r.bx >> 8) & 15);
  const int minor = ((r.bx >> 4) & 15) * 10 + (r.bx & 15);
  EXPECT_EQ(major, 6);
  EXPECT_EQ(minor, 26);
  EXPECT_EQ(r.cx >> 8, 4);  // PS/2
  EXPECT_EQ(r.cx & 255, 0);
}

TEST(MouseDriver, SettingsReadBackAsWritten) {
  pc::MouseDriver d;
  call(d, 0x1A, 30, 70, 90);
  auto r = call(d, 0x1B);
  EXPECT_EQ(r.bx, 30);
  EXPECT_EQ(r.cx, 70);
  EXPECT_EQ(r.dx, 90);
  // Service 13h writes the value that 1Ah takes in DX, so 1Bh now gives 120 in place of 90.
  call(d, 0x13, 0, 0, 120);
  EXPECT_EQ(call(d, 0x1B).dx, 120);
  call(d, 0x1D, 2);
  EXPECT_EQ(call(d, 0x1E).bx, 2);
  call(d, 0x22, 5);
  EXPECT_EQ(call(d, 0x23).bx, 5);
}

TEST(MouseDriver, SavedStateRestoresPositionRangesCursorAndHandler) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  const uint16_t size = call(d, 0x15).bx;
  ASSERT_GT(size, 0);
  std::vector<uint8_t> buffer(size);
  call(d, 0x07, 0, 100, 200);
  call(d, 0x0C, 0, 1, 0, reinterpret_cast<void*>(&record));
  call(d, 0x01);
  d.move_to(150, 10);
  call(d, 0x16, 0, 0, 0, buffer.data());

  // Reset and a move away undo the saved settings, so what the checks find after service 17h has
  // come from the buffer.
  call(d, 0x00);
  d.move_to(600, 400);
  EXPECT_FALSE(d.cursor_shown());
  call(d, 0x17, 0, 0, 0, buffer.data());
  EXPECT_EQ(d.x(), 150);
  EXPECT_EQ(d.y(), 10);
  EXPECT_TRUE(d.cursor_shown());
  d.move_to(500, 10);
  EXPECT_EQ(d.x(), 200);
  // The move to x = 200 has already called the restored handler; without this the count would
  // include it.
  handler_calls.clear();
  d.move_to(101, 11);
  EXPECT_EQ(handler_calls.size(), 1u);
}

TEST(MouseDriver, ConditionalOffHidesTheCursorInItsRegionUntilShown) {
  pc::MouseDriver d;
  d.mode_changed(640, 480);
  call(d, 0x01);
  // CX and DX give the upper left corner, SI and DI the lower right: (0, 0) to (100, 100).
  call(d, 0x10, 0, 0, 0, nullptr, 100, 100);  // the cursor (320, 240) is outside
  EXPECT_TRUE(d.cursor_shown());
  d.move_to(50, 60);
  EXPECT_FALSE(d.cursor_shown());
  d.move_to(300, 300);
  EXPECT_FALSE(d.cursor_shown());  // stays off after leaving
  call(d, 0x01);
  EXPECT_TRUE(d.cursor_shown());
  d.move_to(50, 60);  // show disarmed the region
  EXPECT_TRUE(d.cursor_shown());
}

TEST(MouseDriver, GraphicsCursorIsDrawnOverTheSixteenColourPicture) {
  pc::testing::TestMachine m;
  auto& mc = m.machine();
  mc.vga.set_mode(pc::VideoMode::vga16);
  for (int x = 0; x < 640; ++x) mc.vga.set_vga16_pixel(x, 11, 5);
  // A 2x2 block: top row cleared by the AND mask, bottom row inverted by the XOR mask.
  uint16_t shape[32];
  for (auto& w : shape) w = 0;
  for (int r = 0; r < 16; ++r) shape[r] = 0xFFFF;
  // A pixel is ANDed with its screen-mask bit, then XORed with its cursor-mask bit. 0x3FFF clears
  // the two leftmost pixels of row 0; 0xC000 in row 1 turns 5 into 5 ^ 15 = 10.
  shape[0] = 0x3FFF;
  shape[16 + 1] = 0xC000;
  dos::Regs in, out;
  in.ax = 0x09;
  in.bx = 1;  // hot spot (1, 1)
  in.cx = 1;
  in.es_dx = shape;
  dos::int86(0x33, in, out);
  // The hot spot lands on the position, so the block's upper left corner is at (100, 10).
  m.move(101, 11);
  mc.safe_point();
  EXPECT_EQ(m.visible_pixel(100, 10), 0);  // hidden: the picture alone
  EXPECT_EQ(m.visible_pixel(100, 11), 5);
  in.ax = 0x01;
  dos::int86(0x33, in, out);
  EXPECT_EQ(m.visible_pixel(100, 10), 0);
  EXPECT_EQ(m.visible_pixel(101, 10), 0);
  EXPECT_EQ(m.visible_pixel(100, 11), 5 ^ 15);
  EXPECT_EQ(m.visible_pixel(102, 11), 5);
  EXPECT_EQ(mc.vga.vga16_pixel(100, 11), 5);  // video memory is untouched

  const int presents = m.host.presents;
  m.move(200, 200);  // moving the shown cursor changes the picture
  mc.safe_point();
  mc.present_if_changed();
  EXPECT_EQ(m.host.presents, presents + 1);
  EXPECT_EQ(m.host.last_frame.index[11 * 640 + 100], 5);
}

}  // namespace
