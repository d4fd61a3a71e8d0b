#include "editor/commands/colours.h"

#include <algorithm>
#include <cstdio>

#include "editor/commands/painticon.h"
#include "editor/commands/paleditor.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "toolkit/button.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

namespace {

constexpr int kSide = 16;        // cells per row and per column
constexpr int kLightLevel = 55;  // a colour with a component this bright gets a dark frame

// The one selector's state: its geometry as last drawn, the marked cell, the kept mark of the
// palette editor, and the choice under way.
struct Selector {
  int16_t cw = 0, ch = 0;  // cell size; 0 while too small to hold cells
  int16_t ow = 0, oh = 0;  // the frame's size: cell less 1
  int16_t ox = 0, oy = 0;  // the first cell's top-left pixel
  int16_t markX = -1, markY = -1, markColour = 0;
  int16_t keptX = -1, keptY = -1, keptColour = -1;
  int16_t choosing = 0;
  BYTE chooser = 0;  // the button of the choice under way
} Sel;

bool HasMark() {
  return Sel.markX >= 0;
}
bool HasKept() {
  return Sel.keptX >= 0;
}
bool MarkIsKept() {
  return HasKept() && Sel.markX == Sel.keptX && Sel.markY == Sel.keptY;
}

// A frame drawn in the cell's own colour gives the cell back.
void EraseFrame(int x, int y, int colour) {
  __RECTANGLE(x, y, x + Sel.ow, y + Sel.oh, colour, ActivePage);
}

void EraseMark() {
  if (HasMark() && !MarkIsKept()) EraseFrame(Sel.markX, Sel.markY, Sel.markColour);
}

void MarkColour(int colour) {
  if (Sel.cw < 1 || colour < 0 || colour > 255) return;
  int16_t x, y;
  CELLOFCOLOR(&x, &y, static_cast<int16_t>(colour));
  MARKCELLAT(x, y);
}

void Send(Object* to, int act) {
  ViewMgr::CSendMsg(to, act, nullptr, 0, 0);
}

// The cell under the mouse, kept to the 16 x 16 cells: a press on the selector's outline
// belongs to the nearest cell, not to a 17th column or row that would take the outline's
// colour and frame pixels past the screen's edge.
void CellUnderMouse(int16_t* x, int16_t* y) {
  const int col = std::clamp((objMouseX - Sel.ox) / Sel.cw, 0, kSide - 1);
  const int row = std::clamp((objMouseY - Sel.oy) / Sel.ch, 0, kSide - 1);
  *x = static_cast<int16_t>(col * Sel.cw + Sel.ox);
  *y = static_cast<int16_t>(row * Sel.ch + Sel.oy);
}

void HeldOnSelector(ScrObj* sel, BYTE button) {
  int16_t x, y;
  CellUnderMouse(&x, &y);
  if (HasMark() && x == Sel.markX && y == Sel.markY) return;
  if (!Sel.choosing) {
    VgaMouseHide();
    VgaMouseWindow(sel->x1() + 1, sel->y1() + 1, sel->x2() - 1, sel->y2() - 1);
    VgaMousePoll();
    EraseMark();
    // Whatever the old mark was, the choice is under way now: its end frees the mouse.
    Sel.choosing = 1;
    Sel.chooser = button & MB_BUTTONS;
    MARKCELLAT(x, y);
    Send(ColorListener, ACT_SHOW_PENDING);
  } else {
    EraseMark();
    MARKCELLAT(x, y);
  }
  if (button == (MB_PRESSED | MB_LEFT))
    LeftColorPending = Sel.markColour;
  else
    RightColorPending = Sel.markColour;
  Send(ColorListener, ACT_DRAWN);
}

// An abandoned choice: the old colours stay, and the mark goes back to the cell of the colour
// that was being chosen, so that the cell it left can be picked again with either button.
void AbandonChoice() {
  LeftColorPending = LeftColor;
  RightColorPending = RightColor;
  VgaMouseHide();
  EraseMark();
  MarkColour(Sel.chooser == MB_RIGHT ? RightColor : LeftColor);
  ENDCOLORSELECT();
}

// The place of a swatch's number: as wide as the widest, so that a narrower number leaves no
// pixels of the one before.
constexpr int kSwatchWidth = 17;
constexpr int kNumberWidth = kSwatchWidth + 1;

// The F2 toggle: the two colour registers it changed and what they held.
struct TextToggle {
  WORD on = 0;
  int index[2] = {0, 0};  // the text colour, the background
  BYTE saved[2][3] = {};
} Toggle;

}  // namespace

void CELLOFCOLOR(int16_t* x, int16_t* y, int16_t colour) {
  *x = static_cast<int16_t>((colour % kSide) * Sel.cw + Sel.ox);
  *y = static_cast<int16_t>((colour / kSide) * Sel.ch + Sel.oy);
}

int MARKCELL(int x, int y) {
  VgaMouseHide();
  const int c = VgaGetPixel(x, y, ActivePage);
  BYTE rgb[3];
  VgaGetPaletteRaw(rgb, 1, c);
  const int m = std::max({rgb[0], rgb[1], rgb[2]});
  __RECTANGLE(x, y, x + Sel.ow, y + Sel.oh, m < kLightLevel ? DefColors[kLeftMarkColour] : 0,
              ActivePage);
  return c;
}

void MARKCELLAT(int x, int y) {
  if (HasKept() && x == Sel.keptX && y == Sel.keptY)
    Sel.markColour = Sel.keptColour;  // its frame is there already
  else
    Sel.markColour = static_cast<int16_t>(MARKCELL(x, y));
  Sel.markX = static_cast<int16_t>(x);
  Sel.markY = static_cast<int16_t>(y);
}

void DRAWCOLORSELECTOR(ScrObj* sel) {
  VgaMouseHide();
  sel->CClrContext(0);
  Sel.markX = Sel.markY = -1;
  const int w = sel->x2() - sel->x1() - 1, h = sel->y2() - sel->y1() - 1;
  const int cw = w / kSide, ch = h / kSide;
  if (cw < 1 || ch < 1) {
    Sel.cw = Sel.ch = 0;
    return;
  }
  int ox = sel->x1() + 1, oy = sel->y1() + 1;
  int ex = sel->x1() + kSide * cw, ey = sel->y1() + kSide * ch;
  const int mx = (w - kSide * cw) / 2, my = (h - kSide * ch) / 2;
  if (mx > 0) ox += mx, ex += mx;
  if (my > 0) oy += my, ey += my;
  Sel.cw = static_cast<int16_t>(cw);
  Sel.ch = static_cast<int16_t>(ch);
  Sel.ow = static_cast<int16_t>(cw - 1);
  Sel.oh = static_cast<int16_t>(ch - 1);
  Sel.ox = static_cast<int16_t>(ox);
  Sel.oy = static_cast<int16_t>(oy);
  int n = 0;
  for (int y = oy; y <= ey && n <= 255; y += ch)
    for (int x = ox; x <= ex && n <= 255; x += cw) {
      VgaFillRect(x, y, x + cw, y + ch, ActivePage, n);
      if (n == LeftColor) MARKCELLAT(x, y);
      ++n;
    }
}

void ENDCOLORSELECT() {
  Send(ColorListener, ACT_SHOW_DRAWING);
  Send(ColorListener, ACT_DRAWN);
  Sel.choosing = 0;
  FREEMOUSE();
}

int16_t COLORSELECT(Message* msg) {
  auto* sel = static_cast<ScrObj*>(msg->ToObj);
  switch (msg->actId) {
    case ACT_DRAWN:
      Sel.keptX = Sel.keptY = Sel.keptColour = -1;
      DRAWCOLORSELECTOR(sel);
      return 0;
    case ACT_LEFT:
      return 0;
    case ACT_ABANDON:
      if (Sel.choosing) AbandonChoice();
      return 0;
    case ACT_KEEP_MARK:
      if (!HasKept()) {
        Sel.keptX = Sel.markX;
        Sel.keptY = Sel.markY;
        Sel.keptColour = Sel.markColour;
      }
      return 0;
    case ACT_DROP_KEPT:
      if (HasKept() && Sel.keptColour != Sel.markColour) {
        VgaMouseHide();
        EraseFrame(Sel.keptX, Sel.keptY, Sel.keptColour);
      }
      Sel.keptX = Sel.keptY = Sel.keptColour = -1;
      return 0;
    case ACT_MARK_LEFT:
    case ACT_MARK_RIGHT:
      VgaMouseHide();
      EraseMark();
      MarkColour(msg->actId == ACT_MARK_LEFT ? LeftColor : RightColor);
      return 0;
    default:
      break;
  }
  if (Sel.cw < 1) return 0;  // too small to hold cells
  switch (msg->mouButton) {
    case MB_RELEASED | MB_LEFT:
    case MB_RELEASED | MB_RIGHT:
      Send(ColorListener, ACT_COLOR_COMMIT);
      ENDCOLORSELECT();
      break;
    case MB_PRESSED | MB_LEFT:
    case MB_PRESSED | MB_RIGHT:
      HeldOnSelector(sel, msg->mouButton);
      break;
    default:
      break;
  }
  return 0;
}

void SWAPWORDS(int16_t* a, int16_t* b) {
  std::swap(*a, *b);
}

void DRAWSWATCH(int x, int y, int colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(static_cast<WORD>(colour)));
  __PRINTMSG(x, y, DefColors[kTextColour], DefColors[kBackgroundColour],
             std::max<int>(V_STRPIXELLEN(text), kNumberWidth), text);
  const int y2 = y + VgaFontHeight + 1;
  VgaFillRect(x, y2, x + kSwatchWidth, y2 + 6, ActivePage, colour);
  __RECTANGLE(x, y2, x + kSwatchWidth, y2 + 6, DefColors[kLeftMarkColour], ActivePage);
}

int16_t PALETTEBUTTON(Message* msg) {
  const int16_t left = ShowPending ? LeftColorPending : LeftColor;
  const int16_t right = ShowPending ? RightColorPending : RightColor;
  if (Button::CAction(msg, kAnyButton) == kClickDone) {
    if (msg->mouButton == (MB_RELEASED | MB_LEFT)) {
      SWAPWORDS(&LeftColorPending, &RightColorPending);
      SWAPWORDS(&LeftColor, &RightColor);
      Send(msg->ToObj, ACT_DRAWN);
    } else {
      msg->actId = ACT_PAL_OPEN;
      PALETTEEDITOR(msg);
    }
    return 0;
  }
  auto* button = static_cast<ScrObj*>(msg->ToObj);
  switch (msg->actId) {
    case ACT_SHOW_PENDING:
      ShowPending = 1;
      break;
    case ACT_SHOW_DRAWING:
      ShowPending = 0;
      break;
    case ACT_COLOR_COMMIT:
      LeftColor = LeftColorPending;
      RightColor = RightColorPending;
      break;
    case ACT_DRAWN:
      VgaMouseHide();
      DRAWSWATCH(button->x1() + 2, button->y1() + 1, left);
      DRAWSWATCH(button->x1() + 25, button->y1() + 1, right);
      break;
    default:
      break;
  }
  return 0;
}

void TOGGLETEXTCOLORS() {
  if (!Toggle.on) {
    Toggle.index[0] = DefColors[kTextColour];
    Toggle.index[1] = DefColors[kBackgroundColour];
    VgaGetPaletteRaw(Toggle.saved[0], 1, Toggle.index[0]);
    VgaGetPaletteRaw(Toggle.saved[1], 1, Toggle.index[1]);
    constexpr BYTE kBlue[3] = {0, 0, 63}, kGrey[3] = {32, 32, 32};
    VgaPutPaletteRaw(kBlue, 1, Toggle.index[0]);
    VgaPutPaletteRaw(kGrey, 1, Toggle.index[1]);
    Toggle.on = 1;
  } else {
    VgaPutPaletteRaw(Toggle.saved[1], 1, Toggle.index[1]);
    VgaPutPaletteRaw(Toggle.saved[0], 1, Toggle.index[0]);
    Toggle.on = 0;
  }
}
