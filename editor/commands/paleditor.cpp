#include "editor/commands/paleditor.h"

#include <algorithm>
#include <cstdio>

#include "editor/commands/colours.h"
#include "editor/commands/failure.h"
#include "editor/commands/palfile.h"
#include "editor/dialogs/filedialog.h"
#include "editor/state/alloc.h"
#include "editor/state/state.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "toolkit/button.h"
#include "toolkit/chkbox.h"
#include "toolkit/dialog.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/statics.h"
#include "toolkit/viewmgr.h"

Dialog* PalDlg = nullptr;

namespace {

constexpr int kMaxValue = 63;  // a colour register holds 6 bits
constexpr char kTitle[] = "Palette Editor";

enum class Kind { Button, Place, Check };
struct Control {
  WORD id;
  Kind kind;
  int x1, y1, x2, y2;
  const char* caption;
  OBJH handler;
};
// In identifier order, the order of registration. Each colour has a row: link box, "-",
// slider, "+" and value, red at the top.
constexpr Control kControls[kPalControlCount] = {
    {kPalOkId, Kind::Button, 196, 148, 240, 160, "OK", PALETTEEDITOR},
    {kPalBlueMinusId, Kind::Button, 145, 120, 157, 132, "-", PALMINUS},
    {kPalRedMinusId, Kind::Button, 145, 88, 157, 100, "-", PALMINUS},
    {kPalRedPlusId, Kind::Button, 226, 88, 238, 100, "+", PALPLUS},
    {kPalRedSliderId, Kind::Place, 159, 88, 224, 100, nullptr, PALSLIDER},
    {kPalGreenSliderId, Kind::Place, 159, 104, 224, 116, nullptr, PALSLIDER},
    {kPalBlueSliderId, Kind::Place, 159, 120, 224, 132, nullptr, PALSLIDER},
    {kPalSwatchId, Kind::Place, 164, 135, 240, 144, nullptr, PALSWATCH},
    {kPalSaveId, Kind::Button, 144, 180, 188, 192, "Save", SavePal},
    {kPalLoadId, Kind::Button, 196, 180, 240, 192, "Load", LoadPal},
    {kPalPutId, Kind::Button, 144, 148, 188, 160, "Put", PALPUT},
    {kPalGreenMinusId, Kind::Button, 145, 104, 157, 116, "-", PALMINUS},
    {kPalBluePlusId, Kind::Button, 226, 120, 238, 132, "+", PALPLUS},
    {kPalGreenPlusId, Kind::Button, 226, 104, 238, 116, "+", PALPLUS},
    {kPalGreenValueId, Kind::Place, 240, 104, 256, 116, nullptr, PALVALUE},
    {kPalBlueValueId, Kind::Place, 240, 120, 256, 132, nullptr, PALVALUE},
    {kPalRedValueId, Kind::Place, 240, 88, 256, 100, nullptr, PALVALUE},
    {kPalIndexId, Kind::Place, 144, 135, 164, 144, nullptr, PALINDEX},
    {kPalRedLinkId, Kind::Check, 135, 90, 143, 98, nullptr, nullptr},
    {kPalGreenLinkId, Kind::Check, 135, 106, 143, 114, nullptr, nullptr},
    {kPalBlueLinkId, Kind::Check, 135, 122, 143, 130, nullptr, nullptr},
    {kPalSwapId, Kind::Button, 144, 164, 188, 176, "Swap", PALSWAP},
    {kPalEmptyId, Kind::Button, 196, 164, 240, 176, nullptr, nullptr},
};

// The controls of each component, red, green, blue.
constexpr WORD kMinusIds[3] = {kPalRedMinusId, kPalGreenMinusId, kPalBlueMinusId};
constexpr WORD kSliderIds[3] = {kPalRedSliderId, kPalGreenSliderId, kPalBlueSliderId};
constexpr WORD kPlusIds[3] = {kPalRedPlusId, kPalGreenPlusId, kPalBluePlusId};
constexpr WORD kValueIds[3] = {kPalRedValueId, kPalGreenValueId, kPalBlueValueId};
constexpr WORD kLinkIds[3] = {kPalRedLinkId, kPalGreenLinkId, kPalBlueLinkId};
constexpr int kBarColours[3] = {kRedBarColour, kGreenBarColour, kBlueBarColour};

// Put or Swap: its button, whether the next pick does it, the entry it works from, and its
// captions (the one it was built with, and the source's number while armed).
struct Operation {
  Button* button = nullptr;
  BBOOL armed = 0;
  int16_t source = 0;
  const char* normal = nullptr;
  char armedText[8] = {};
};

// The one editor's state while it is open.
struct Editor {
  int16_t index = 0;  // the entry edited
  BYTE rgb[3] = {};   // its red, green and blue
  Operation put, swap;
  BBOOL dragging = 0;  // a slider drag: the mouse is confined to it and hold repeat is off
  BBOOL titleDrawn = 0;
  ScrObj* slider[3] = {};
  ScrObj* value[3] = {};
  CheckBox* link[3] = {};
  Button* minus[3] = {};
  Button* plus[3] = {};
  ScrObj* indexLabel = nullptr;
  ScrObj* swatch = nullptr;
  ScrObj* selector = nullptr;  // the colour selector's copy, so that it works in the dialog
  Object* savedListener = nullptr;
  int topMessageWidth = 0;  // a load's size message at the top left, 0 when none is shown
} Pal;

// The palette file chosen last in a palette dialog, which the next one proposes: never a name
// that another dialog left in SelectedName, which a save would write the palette over.
char PalFileName[kSelectedNameLen + 1] = "";
const StaticsReset kReset(StaticsReset::values, [] { PalFileName[0] = '\0'; });

void AskForPalette(Message* msg, const char* title) {
  std::snprintf(SelectedName, sizeof SelectedName, "%s", PalFileName);
  FILEDIALOG("*.*", msg->ToObj, ACT_FILE_REQUEST, title);
}

void PaletteChosen() {
  std::snprintf(PalFileName, sizeof PalFileName, "%s", SelectedName);
}

void Send(Object* to, int act) {
  ViewMgr::CSendMsg(to, act, nullptr, 0, 0);
}

// A palette entry is a byte: a colour index beyond 255 (an ini file's drawing colour) is the
// entry of its low byte, as everything that draws with it takes it.
int16_t Entry(int colour) {
  return static_cast<int16_t>(colour & 0xFF);
}

void WriteRegister() {
  VgaSetRGB(Pal.index, Pal.rgb[0], Pal.rgb[1], Pal.rgb[2]);
}

ScrObj* Make(const Control& c) {
  switch (c.kind) {
    case Kind::Button:
      return editoralloc::New<Button>(c.x1, c.y1, c.x2, c.y2, c.handler, c.id, c.caption);
    case Kind::Check:
      return editoralloc::New<CheckBox>(c.x1, c.y1, c.x2, c.y2, c.id);
    case Kind::Place:
      break;
  }
  return editoralloc::New<ScrObj>(c.x1, c.y1, c.x2, c.y2, c.handler, c.id);
}

// The selector's place, identifier and handler. The main screen's selector is a button: its copy
// is one too, so that the mouse over it draws the same outline as over the selector itself.
ScrObj* CopySelector(bool* failed) {
  auto* original = dynamic_cast<ScrObj*>(SelectorObj);
  if (!original) return nullptr;
  ScrObj* copy = nullptr;
  if (dynamic_cast<Button*>(original))
    copy = editoralloc::New<Button>(original->x1(), original->y1(), original->x2(), original->y2(),
                                    original->sHandler, original->ObjID);
  else
    copy = editoralloc::New<ScrObj>(*original);
  *failed = copy == nullptr;
  return copy;
}

template <class T>
T* Made(ScrObj* const made[], WORD id) {
  return static_cast<T*>(made[id - kPalOkId]);
}

void Open() {
  if (PalDlg) return;
  auto* dlg = editoralloc::New<Dialog>(132, 68, 263, 197, nullptr, kPalDialogId);
  ScrObj* made[kPalControlCount] = {};
  for (int i = 0; i < kPalControlCount; ++i) made[i] = Make(kControls[i]);
  bool noCopy = false;
  ScrObj* selector = CopySelector(&noCopy);
  // A dialog without one of its controls might not be closed: none at all.
  if (!dlg || noCopy || std::count(made, made + kPalControlCount, nullptr) > 0) {
    for (ScrObj* o : made) delete o;
    delete selector;
    delete dlg;
    STATUSLINE("New Failed! PalDlg");
    return;
  }
  PalDlg = dlg;
  for (ScrObj* o : made) PalDlg->CRegObject(o);

  Pal = Editor{};
  for (int c = 0; c < 3; ++c) {
    Pal.slider[c] = Made<ScrObj>(made, kSliderIds[c]);
    Pal.value[c] = Made<ScrObj>(made, kValueIds[c]);
    Pal.link[c] = Made<CheckBox>(made, kLinkIds[c]);
    Pal.minus[c] = Made<Button>(made, kMinusIds[c]);
    Pal.plus[c] = Made<Button>(made, kPlusIds[c]);
  }
  Pal.indexLabel = Made<ScrObj>(made, kPalIndexId);
  Pal.swatch = Made<ScrObj>(made, kPalSwatchId);
  Pal.put.button = Made<Button>(made, kPalPutId);
  Pal.swap.button = Made<Button>(made, kPalSwapId);
  Pal.savedListener = ColorListener;
  ColorListener = Pal.swatch;
  Pal.selector = selector;

  // The OK button is the dialog's requester: its opening and closing come to PALETTEEDITOR.
  ViewMgr::CSendMsg(PalDlg, ACT_OPEN, Made<Button>(made, kPalOkId), 0, 0);
  RepeatTimer.start();
  Pal.index = Pal.put.source = Pal.swap.source = Entry(LeftColor);
  LeftColorPending = LeftColor;
}

void FirstDrawing() {
  if (!PalDlg) return;
  if (!Pal.titleDrawn) {
    Pal.titleDrawn = 1;
    __PRINTMSGMA(V_CENTERMSGX(PalDlg->x1(), PalDlg->x2(), kTitle), PalDlg->y1() + 5,
                 DefColors[kTextColour], DefColors[kBackgroundColour], V_STRPIXELLEN(kTitle),
                 kTitle);
  }
  // Registered only now, after the dialog has drawn its objects: the selector stays as the
  // main screen shows it.
  if (Pal.selector) PalDlg->CRegObject(Pal.selector);
}

void EndDrag() {
  if (!Pal.dragging) return;
  Pal.dragging = 0;
  ViewMgr::CSetHoldRepeat(1);
  FREEMOUSE();
}

// The size message of a load stands over the view boxes at the top left, outside the dialog:
// left there, the next drawing gesture would capture it into the sprite of slot 0.
void ClearTopMessage() {
  if (Pal.topMessageWidth <= 0) return;
  VgaMouseHide();
  VgaFillRect(0, 0, Pal.topMessageWidth, VgaFontHeight, ActivePage, DefColors[kBackgroundColour]);
  for (ViewBox* box : ViewSlot)
    if (box && box->x1() <= Pal.topMessageWidth) box->CShowObject();
  Pal.topMessageWidth = 0;
}

void Close() {
  if (!PalDlg) return;
  EndDrag();
  for (const Control& c : kControls)
    while (Object* o = PalDlg->CGetObject(c.id)) {
      PalDlg->CUnRegObjByPtr(o);
      delete o;
    }
  if (Pal.selector) {
    PalDlg->CUnRegObjByPtr(Pal.selector);
    delete Pal.selector;
  }
  delete PalDlg;
  PalDlg = nullptr;
  ColorListener = Pal.savedListener;
  // The editor's picks chose entries to edit, never drawing colours: the pair being chosen is
  // the drawing pair again, and the selector marks the left colour, without the kept mark.
  LeftColorPending = LeftColor;
  RightColorPending = RightColor;
  Send(SelectorObj, ACT_DROP_KEPT);
  Send(SelectorObj, ACT_MARK_LEFT);
  ClearTopMessage();
  Pal = Editor{};
}

// The step rule of "-" and "+": one step per press-and-hold tick or release, passed on to the
// linked components; every step writes the colour register, at a limit too.
int16_t Step(Message* msg, int delta) {
  auto* button = static_cast<Button*>(msg->ToObj);
  const int c = ColorComponent(button->CGetID());
  if (c < 0 || !PalDlg) return 0;
  if (msg->actId != ACT_PAL_LINKED) {
    Button::CAction(msg, kAnyButton);
    if (!REPEATSTEP(msg)) return 0;
    for (int other = 0; other < 3; ++other)
      if (other != c && Pal.link[other]->CStatus())
        ViewMgr::CSendMsg(delta < 0 ? Pal.minus[other] : Pal.plus[other], ACT_PAL_LINKED, button,
                          msg->mouButton, msg->keyDown);
  }
  const int v = Pal.rgb[c] + delta;
  if (v >= 0 && v <= kMaxValue) {
    Pal.rgb[c] = static_cast<BYTE>(v);
    Send(Pal.slider[c], ACT_DRAWN);
  }
  WriteRegister();
  return 0;
}

void DrawSlider(ScrObj* s, int c) {
  VgaMouseHide();
  const int v = std::min<int>(Pal.rgb[c], kMaxValue);
  VgaFillRect(s->x1() + v + 2, s->y1() + 1, s->x2(), s->y2(), ActivePage, 0);
  VgaFillRect(s->x1() + 1, s->y1() + 1, s->x1() + v + 2, s->y2(), ActivePage,
              DefColors[kBarColours[c]]);
  Send(Pal.value[c], ACT_DRAWN);
}

// A label's number, centred; the label is cleared first, since a narrower number would leave
// pixels of the one before in a proportional font.
void DrawNumber(ScrObj* label, const char* text) {
  VgaMouseHide();
  label->CClrContext(DefColors[kBackgroundColour]);
  __PRINTMSGMA(V_CENTERMSGX(label->x1(), label->x2(), text), V_CENTERMSGY(label->y1(), label->y2()),
               DefColors[kTextColour], DefColors[kBackgroundColour], V_STRPIXELLEN(text), text);
}

// Put and Swap alike: `self` is armed by a left click on its button unless `other` is, and a
// second click disarms it; the selector keeps the source framed while it is armed.
int16_t Operate(Message* msg, Operation& self, const Operation& other) {
  auto* button = static_cast<Button*>(msg->ToObj);
  if (!self.normal) self.normal = button->CName();
  if (msg->actId == ACT_PAL_DONE) {
    button->CSetName(self.normal);
    button->CShowObject();
    return 0;
  }
  if (Button::CAction(msg, kLeftButtonOnly) != kClickDone || other.armed) return 0;
  self.source = Pal.index;
  self.armed = !self.armed;
  if (self.armed) {
    VgaMouseHide();
    std::snprintf(self.armedText, sizeof self.armedText, "%3u", static_cast<unsigned>(self.source));
    button->CSetName(self.armedText);
    button->CClrContext(self.source);
    button->CShowName();
    Send(Pal.selector, ACT_KEEP_MARK);
  } else {
    button->CSetName(self.normal);
    button->CShowObject();
  }
  return 0;
}

// The pick that the selector completed, for an armed Put or Swap.
void PickDone() {
  const int16_t picked = Entry(LeftColorPending);
  BYTE a[3], b[3];
  if (Pal.put.armed) {
    VgaGetPaletteRaw(a, 1, Pal.put.source);
    VgaSetRGB(picked, a[0], a[1], a[2]);
    Pal.put.armed = 0;
    LeftColorPending = Pal.put.source;  // the source stays the entry edited
    Send(Pal.put.button, ACT_PAL_DONE);
  } else if (Pal.swap.armed) {
    VgaGetPaletteRaw(a, 1, Pal.swap.source);
    VgaGetPaletteRaw(b, 1, picked);
    VgaSetRGB(Pal.swap.source, b[0], b[1], b[2]);
    VgaSetRGB(picked, a[0], a[1], a[2]);
    Pal.swap.armed = 0;
    Send(Pal.swap.button, ACT_PAL_DONE);
  } else {
    return;
  }
  Send(Pal.selector, ACT_DROP_KEPT);
}

}  // namespace

int ColorComponent(WORD id) {
  for (int c = 0; c < 3; ++c)
    if (id == kMinusIds[c] || id == kSliderIds[c] || id == kPlusIds[c] || id == kValueIds[c])
      return c;
  return -1;
}

int16_t PALETTEEDITOR(Message* msg) {
  switch (msg->actId) {
    case ACT_PAL_OPEN:
      Open();
      break;
    case ACT_OPEN:
      FirstDrawing();
      break;
    case ACT_CLOSED:
      Close();
      break;
    case ACT_MOUSE:
    case ACT_ABANDON:
    case ACT_LEFT:
      if (Button::CAction(msg, kLeftButtonOnly) == kClickDone && PalDlg) Send(PalDlg, ACT_OK);
      break;
    default:
      break;
  }
  return 0;
}

int16_t PALMINUS(Message* msg) {
  return Step(msg, -1);
}

int16_t PALPLUS(Message* msg) {
  return Step(msg, +1);
}

int16_t PALSLIDER(Message* msg) {
  auto* s = static_cast<ScrObj*>(msg->ToObj);
  const int c = ColorComponent(s->CGetID());
  if (c < 0 || !PalDlg) return 0;
  if (msg->actId == ACT_DRAWN) {
    DrawSlider(s, c);
    return 0;
  }
  // However the press ends, the mouse is free again.
  if (msg->actId == ACT_ABANDON) {
    EndDrag();
    return 0;
  }
  if (msg->actId != ACT_MOUSE) return 0;
  if (msg->mouButton & MB_PRESSED) {
    if (!Pal.dragging) {
      // Held messages come only when the mouse moves, and it stays on the bar's 64 places.
      Pal.dragging = 1;
      ViewMgr::CSetHoldRepeat(0);
      VgaMouseWindow(s->x1() + 1, s->y1() + 1, s->x2() - 1, s->y2() - 1);
    }
    const int v = objMouseX - (s->x1() + 1);
    if (v >= 0 && v <= kMaxValue) {
      if (Pal.rgb[c] != v) {
        Pal.rgb[c] = static_cast<BYTE>(v);
        Send(s, ACT_DRAWN);
      }
      WriteRegister();
    }
  } else if (msg->mouButton & MB_RELEASED) {
    EndDrag();
  }
  return 0;
}

int16_t PALSWATCH(Message* msg) {
  auto* swatch = static_cast<ScrObj*>(msg->ToObj);
  if (!PalDlg) return 0;
  switch (msg->actId) {
    case ACT_DRAWN:
      VgaMouseHide();
      Pal.index = Entry(LeftColorPending);
      swatch->CClrContext(Pal.index);
      VgaGetPaletteRaw(Pal.rgb, 1, Pal.index);
      for (ScrObj* s : Pal.slider) Send(s, ACT_DRAWN);
      Send(Pal.indexLabel, ACT_DRAWN);
      break;
    case ACT_COLOR_COMMIT:
      PickDone();
      break;
    default:
      break;
  }
  return 0;
}

int16_t PALVALUE(Message* msg) {
  auto* label = static_cast<ScrObj*>(msg->ToObj);
  const int c = ColorComponent(label->CGetID());
  if (msg->actId != ACT_DRAWN || c < 0) return 0;
  char text[8];
  std::snprintf(text, sizeof text, "%2u", static_cast<unsigned>(Pal.rgb[c]));
  DrawNumber(label, text);
  return 0;
}

int16_t PALINDEX(Message* msg) {
  if (msg->actId != ACT_DRAWN) return 0;
  char text[8];
  std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(Pal.index));
  DrawNumber(static_cast<ScrObj*>(msg->ToObj), text);
  return 0;
}

int16_t PALPUT(Message* msg) {
  return Operate(msg, Pal.put, Pal.swap);
}

int16_t PALSWAP(Message* msg) {
  return Operate(msg, Pal.swap, Pal.put);
}

int16_t SavePal(Message* msg) {
  if (msg->actId == ACT_FILE_CHOSEN) {
    PaletteChosen();
    if (!SAVEPALETTE(SelectedName)) STATUSFAILURE("Save palette failed.  Press a key.");
    return 0;
  }
  if (Button::CAction(msg, kLeftButtonOnly) == kClickDone) AskForPalette(msg, "Save Palette");
  return 0;
}

int16_t LoadPal(Message* msg) {
  if (msg->actId == ACT_FILE_CHOSEN) {
    PaletteChosen();
    int shown = 0;
    const long size = LOADPALETTE(SelectedName, &shown);
    Pal.topMessageWidth = std::max(Pal.topMessageWidth, shown);
    // The entry edited shows its new values, so that the next step starts from them.
    if (size >= kPaletteBytes) Send(Pal.swatch, ACT_DRAWN);
    return 0;
  }
  if (Button::CAction(msg, kLeftButtonOnly) == kClickDone) AskForPalette(msg, "Load Palette");
  return 0;
}
