// The view that follows the mouse over the wide screen, and the mouse speed that F2 switches.
#include <gtest/gtest.h>

#include "demos/panning/panning_test_support.h"
#include "toolkit/viewmgr.h"

namespace {

using pantest::PanningTest;

class Viewport : public PanningTest {
 protected:
  // Each test begins with the back end started: origin (0, 0), far edges (310, 230) and the pass
  // and key hooks set.
  Viewport() { Start(); }
  // The origin the screen shows, from the CRTC's start address and pixel panning.
  std::pair<int, int> Origin() {
    const pc::Vga& vga = m().machine().vga;
    // One address covers four pixels, so a row takes 150 addresses. Start address 1502 with
    // panning 2 gives x = 2 * 4 + 2 = 10 and y = 1502 / 150 = 10.
    const int row = vidpan::kLogicalWidth / 4;
    return {vga.start_address % row * 4 + vga.pel_panning, vga.start_address / row};
  }
  // Mickeys counted since the last look (mouse driver service 0Bh).
  static std::pair<int, int> Mickeys() {
    dos::Regs in, out;
    in.ax = 0x0B;
    dos::int86(0x33, in, out);
    // The counts are signed: a move to the left or up comes back negative.
    return {static_cast<int16_t>(out.cx), static_cast<int16_t>(out.dx)};
  }
};

TEST_F(Viewport, FollowsTheMouseToKeepTheCursorOnTheScreen) {
  struct Step {
    int mx, my;
    int ox, oy;
  };
  // The steps build on each other. After (320, 0) the origin is 10 and the far edge 320, so 315
  // moves nothing, while 5 lies before the origin and pulls it to 5. The last step starts from (0,
  // 7) with edges 310 and 237: 317 and 239 pass them by 7 and 2, giving (7, 9).
  const Step steps[] = {
      {160, 120, 0, 0},  // inside: no move
      {320, 0, 10, 0},   // past the right edge: the picture shifts left by 10
      {315, 0, 10, 0},   {5, 0, 5, 0},   {0, 0, 0, 0},     {100, 240, 0, 10},
      {100, 235, 0, 10}, {100, 7, 0, 7}, {317, 239, 7, 9},
  };
  for (const Step& s : steps) {
    MoveMouse(s.mx, s.my);
    v_PanView();
    EXPECT_EQ(Origin(), std::make_pair(s.ox, s.oy)) << "mouse " << s.mx << "," << s.my;
  }
}

TEST_F(Viewport, BringsTheLogicalScreenBeyondX320IntoView) {
  VgaPutPixel(325, 100, ActivePage, 42);
  EXPECT_EQ(Shown(319, 100), 0);
  MoveMouse(320, 100);
  v_PanView();
  // With the origin at x 10, logical column 325 appears at 325 - 10 = 315.
  EXPECT_EQ(Shown(315, 100), 42);
}

TEST_F(Viewport, EveryPassOfTheViewManagerPansFirst) {
  ViewMgr vm(0, 0, 319, 239);
  // Static, so that the handler below can write to it without a capture.
  static std::pair<int, int> seen;
  ScrObj target(0, 0, 1, 1, [](Message*) -> int16_t {
    const pc::Vga& vga = pc::Machine::get().vga;
    seen = {vga.start_address, vga.pel_panning};
    return 0;
  });
  // Queued before the pass, so that the pass has a message to deliver; the handler then records
  // the registers as they are at that moment.
  ViewMgr::CSendMsg(&target, ACT_KEY, nullptr, 0, 'a');
  MoveMouse(320, 240);
  vm.ObjHandler();
  EXPECT_EQ(Origin(), std::make_pair(10, 10)) << "also on a pass that delivers a message";
  // Origin (10, 10) is address 10 * 150 + 2 = 1502 and panning 2.
  EXPECT_EQ(seen, std::make_pair(10 * vidpan::kLogicalWidth / 4 + 2, 2))
      << "before it is delivered";
}

TEST_F(Viewport, F2SwitchesBetweenTheFastAndTheSlowMouseAndStillReachesTheObject) {
  ViewMgr vm(0, 0, 319, 239);
  ScrObj target(0, 0, 319, 239, [](Message* m) -> int16_t {
    // The key code is kept as the object's ID, where the test can read it at the end.
    if (m->actId == ACT_KEY) m->ToObj->CSetID(static_cast<WORD>(m->keyDown));
    return 0;
  });
  vm.CRegObject(&target);
  ViewMgr::WorkObj = &target;
  auto eight_pixels_right = [&] {
    MoveMouse(100, 100);
    // Reading the counter empties it, so the move to the starting point is not counted and the
    // result is the ratio itself, in mickeys per 8 pixels.
    Mickeys();
    MoveMouse(108, 100);
    return Mickeys().first;
  };
  EXPECT_EQ(eight_pixels_right(), 4) << "the kit's ratio at start";
  const int f2_scan = 0x3C;
  // The switch starts on slow, so the first F2 gives the fast ratio. The starting ratio of 4 does
  // not come back.
  for (int want : {vidpan::kFastRatio, vidpan::kSlowRatio, vidpan::kFastRatio}) {
    m().key(f2_scan, 0);
    vm.KeyBoardHandler();
    EXPECT_EQ(eight_pixels_right(), want);
  }
  while (ViewMgr::otoSender) vm.ObjHandler();
  EXPECT_EQ(target.ObjID, KEY_F2) << "F2 goes on to the object as any key";
}

}  // namespace
