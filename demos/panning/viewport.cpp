// The view onto the 600-pixel-wide logical screen, moved after the mouse, and the mouse speed.
#include "demos/panning/vidpan.h"
#include "demos/panning/vidpan_internal.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/macros.h"

namespace {

// All unsigned 16-bit, as the mouse position is compared with them.
struct View {
  WORD x = 0, y = 0;  // origin
  WORD far_x = vidpan::kViewReachX, far_y = vidpan::kViewReachY;
};
View view;
bool fast_mouse = false;

constexpr uint16_t kSetRatio = 0x0F;  // mouse driver service: mickeys per 8 pixels

// The origin follows a mouse coordinate that has passed it or its far edge.
WORD Follow(WORD origin, WORD far_edge, WORD mouse) {
  if (mouse < origin) return mouse;
  if (mouse > far_edge) return static_cast<WORD>(origin + (mouse - far_edge));
  return origin;
}

}  // namespace

void vidpan::ResetView() {
  view = View{};
  fast_mouse = false;
}

void v_PanView() {
  const auto mx = static_cast<WORD>(VgaMouseX), my = static_cast<WORD>(VgaMouseY);
  const WORD x = Follow(view.x, view.far_x, mx), y = Follow(view.y, view.far_y, my);
  if (x == view.x && y == view.y) return;
  view.x = x;
  view.y = y;
  view.far_x = static_cast<WORD>(x + vidpan::kViewReachX);
  view.far_y = static_cast<WORD>(y + vidpan::kViewReachY);
  VgaSetStart(x, y);
}

void v_ToggleMouseSpeed() {
  const int ratio = fast_mouse ? vidpan::kSlowRatio : vidpan::kFastRatio;
  v_SetMouseRatio(ratio, ratio);
  fast_mouse = !fast_mouse;
}

// The view manager's passes: the view follows the mouse before anything else is looked at, and
// F2 switches the mouse speed before the key goes on like any other.
namespace {
void OnKey(int key) {
  if (key == KEY_F2) v_ToggleMouseSpeed();
}
}  // namespace

void vidpan::HookPasses(bool on) {
  vi_PassHook = on ? v_PanView : nullptr;
  vi_KeyHook = on ? OnKey : nullptr;
}

void v_SetMouseRatio(int horizontal, int vertical) {
  dos::Regs in, out;
  in.ax = kSetRatio;
  in.cx = static_cast<uint16_t>(horizontal);
  in.dx = static_cast<uint16_t>(vertical);
  dos::int86(0x33, in, out);
}
