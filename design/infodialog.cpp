// The object info dialog.
#include "design/infodialog.h"

#include <cctype>
#include <cstdio>

#include "design/canvas.h"
#include "design/mainscreen.h"
#include "design/mouse/mousefun.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "design/widgets.h"
#include "toolkit/dialog.h"
#include "toolkit/statics.h"
#include "toolkit/strbox.h"

namespace {

constexpr WORD kInfoDialog = 146;
constexpr WORD kFirstTextBox = 200;    // the five texts' boxes are 200 .. 204
constexpr WORD kFirstNumberBox = 205;  // x1, y1, x2, y2: 205 .. 208
constexpr WORD kOkButton = 211, kCancelButton = 212;
constexpr int kNumbers = 4;
constexpr int kLabelWidth = 76;

// The boxes of the five texts, in ObjInfo::UserText's order, with their labels.
const char* const kTextLabels[ObjInfo::kUserTexts] = {
    " ID_Name:", " Handler:", "    Name:", "Comment1:", "Comment2:"};
struct NumberBox {
  int x, y;  // the box's upper-left corner
  const char* label;
};
const NumberBox kNumberBoxes[kNumbers] = {
    {232, 284, "x1"}, {296, 284, "y1"}, {232, 300, "x2"}, {296, 300, "y2"}};

// Made the first time the dialog opens, kept for the whole program.
struct Controls {
  StrBox* texts[ObjInfo::kUserTexts] = {};
  StrBox* numbers[kNumbers] = {};
  Button* ok = nullptr;
  Button* cancel = nullptr;
};
Controls controls;

// One opening: the object's slot, its rectangle in canvas coordinates and its identifier, and
// the copies of the slot's texts and the number texts that the boxes were given.
struct Opening {
  Dialog* dialog = nullptr;
  int slot = 0;
  int16_t rect[kNumbers] = {};
  WORD id = 0;
  ObjInfo* shown = nullptr;
  char* numbers[kNumbers] = {};
};
Opening opening;

template <typename F>
void ForEachBox(F f) {
  for (StrBox* box : controls.texts) f(box);
  for (StrBox* box : controls.numbers) f(box);
}

void FreeOpening() {
  delete opening.dialog;
  delete opening.shown;
  for (char* text : opening.numbers) delete[] text;
  opening = Opening{};
}
const StaticsReset kReset(StaticsReset::release, [] {
  FreeOpening();
  ForEachBox([](StrBox* box) { delete box; });
  delete controls.ok;
  delete controls.cancel;
  controls = Controls{};
});

void MakeControls() {
  if (controls.ok) return;
  for (int i = 0; i < ObjInfo::kUserTexts; ++i) {
    const int top = 204 + 16 * i;
    controls.texts[i] =
        new StrBox(284, top, 460, top + 12, static_cast<WORD>(kFirstTextBox + i), nullptr, nullptr);
  }
  for (int k = 0; k < kNumbers; ++k) {
    const NumberBox& b = kNumberBoxes[k];
    controls.numbers[k] = new StrBox(b.x, b.y, b.x + 28, b.y + 12,
                                     static_cast<WORD>(kFirstNumberBox + k), nullptr, nullptr);
  }
  controls.ok = new Button(408, 284, 460, 296, OBJECTINFO, kOkButton, "OK");
  controls.cancel = new Button(408, 300, 460, 312, OBJECTINFO, kCancelButton, "Cancel");
}

// A number as atoi reads it into a 16-bit field: blanks skipped, an optional sign, the digits,
// the rest ignored; none counts as 0, and a number beyond 16 bits wraps.
int16_t Number(const char* text) {
  if (!text) return 0;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  uint16_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    value = static_cast<uint16_t>(value * 10 + (*text - '0'));
  return static_cast<int16_t>(negative ? -value : value);
}

void Open(Message* msg) {
  if (opening.dialog) return;
  auto* obj = dynamic_cast<ScrObj*>(msg->ToObj);
  if (!obj) return;
  const int slot = SlotIndex(*obj);
  if (slot < 0) {
    std::fprintf(stderr, "index %d negative. ObjectInfo!\n", slot);
    return;
  }
  if (slot >= kSlots) return;
  MakeControls();
  opening.slot = slot;
  opening.rect[0] = static_cast<int16_t>(obj->x1());
  opening.rect[1] = static_cast<int16_t>(obj->y1() - kCanvasTop);
  opening.rect[2] = static_cast<int16_t>(obj->x2());
  opening.rect[3] = static_cast<int16_t>(obj->y2() - kCanvasTop);
  opening.id = obj->CGetID();

  opening.dialog = new Dialog(200, 200, 464, 316, nullptr, kInfoDialog);
  for (StrBox* box : controls.texts) opening.dialog->CRegObject(box);
  opening.dialog->CRegObject(controls.ok);
  opening.dialog->CRegObject(controls.cancel);
  for (StrBox* box : controls.numbers) opening.dialog->CRegObject(box);

  // The boxes show copies: what a box does to its text is no business of the slot's.
  opening.shown = new ObjInfo;
  *opening.shown = ObjSlots[slot];
  opening.shown->ObjPtr = nullptr;
  for (int i = 0; i < ObjInfo::kUserTexts; ++i)
    controls.texts[i]->CSetName(*opening.shown->UserText(i));
  for (int k = 0; k < kNumbers; ++k) {
    opening.numbers[k] = new char[8];  // "%3d" of a 16-bit value: up to 6 characters
    std::snprintf(opening.numbers[k], 8, "%3d", opening.rect[k]);
    controls.numbers[k]->CSetName(opening.numbers[k]);
  }
  ViewMgr::CSendMsg(opening.dialog, ACT_OPEN, controls.ok, 0, 0);
}

void PrintLabel(int x, int y, int width, const char* text) {
  __PRINTMSG(x, y, DefColors[kTextColour], DefColors[kBackgroundColour], width, text);
}

void DrawLabels() {
  mouse_hide();
  for (int i = 0; i < ObjInfo::kUserTexts; ++i)
    PrintLabel(204, 206 + 16 * i, kLabelWidth, kTextLabels[i]);
  for (const NumberBox& b : kNumberBoxes)
    PrintLabel(b.x - 28, b.y + 2, V_STRPIXELLEN(b.label), b.label);
  std::snprintf(buffer, sizeof buffer, "%1d x %1d", opening.rect[2] - opening.rect[0],
                opening.rect[3] - opening.rect[1]);
  PrintLabel(332, 286, V_STRPIXELLEN(buffer), buffer);
  std::snprintf(buffer, sizeof buffer, "ID %1u", static_cast<unsigned>(opening.id));
  PrintLabel(332, 302, V_STRPIXELLEN(buffer), buffer);
  mouse_show();
}

// OK stores copies of what the boxes hold; the boxes' texts stay theirs.
void Store() {
  ObjInfo& slot = ObjSlots[opening.slot];
  ObjInfo taken;
  taken.CSetInfo(controls.texts[0]->CStr(), controls.texts[1]->CStr(), controls.texts[2]->CStr(),
                 controls.texts[3]->CStr(), controls.texts[4]->CStr(), nullptr, nullptr);
  slot = taken;
  taken.CSetInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (ScrObj* obj = slot.ObjPtr) {
    // As typed: no snapping, no ordering, no least size, no check against the canvas.
    int16_t v[kNumbers];
    for (int k = 0; k < kNumbers; ++k) v[k] = Number(controls.numbers[k]->CStr());
    obj->CSetUpper(v[0], v[1] + kCanvasTop);
    obj->CSetLower(v[2], v[3] + kCanvasTop);
  }
}

void Answer(Message* msg) {
  const WORD id = msg->ToObj->ObjID;
  if (id != kOkButton && id != kCancelButton) return;
  // A box still edits when the mouse went straight from it to the button: its text is the
  // one typed so far.
  ForEachBox(EndBoxEdit);
  if (id == kOkButton) {
    Store();
    ViewMgr::CSendMsg(opening.dialog, ACT_OK, msg->ToObj, 0, 0);
  } else {
    ViewMgr::CSendMsg(opening.dialog, ACT_CANCEL, msg->ToObj, 0, 0);
  }
}

void Close() {
  // F12 ends the dialog's loop with a box perhaps still editing and the dialog still drawn.
  ForEachBox(EndBoxEdit);
  // The controls stay: nothing queued to them may draw them once the dialog is gone.
  ForEachBox(ForgetObject);
  ForgetObject(controls.ok);
  ForgetObject(controls.cancel);
  if (!opening.dialog->EndDialog) opening.dialog->CRemoveDialog();
  ForEachBox(EmptyBox);
  FreeOpening();
  RedrawCanvas();
}

}  // namespace

int16_t OBJECTINFO(Message* msg) {
  if (msg->actId == ACT_START) {
    Open(msg);
    return 0;
  }
  const bool clicked = CompletedClick(msg);
  switch (msg->actId) {
    case ACT_OPEN:
      if (opening.dialog) DrawLabels();
      break;
    case ACT_MOUSE:
    case ACT_LEFT:
      if (clicked && opening.dialog) Answer(msg);
      break;
    case ACT_CLOSED:
      if (opening.dialog) Close();
      break;
    default:
      break;
  }
  return 0;
}
