// The push button: its face, its two rings and the press feedback of CAction.
#include "toolkit/button.h"

#include "toolkit/beep.h"
#include "toolkit/statics.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

// One value shared by all buttons: the mouse state that CAction last drew.
BYTE Button::pending = 0;
static const StaticsReset kReset(StaticsReset::values, [] { Button::pending = 0; });

namespace {
constexpr BYTE kPendingNone = 0, kPendingOther = 1, kPendingDown = MB_PRESSED,
               kPendingUp = MB_RELEASED;
}

Button::Button(int x1, int y1, int x2, int y2, OBJH handler, WORD id, const char* name,
               const BYTE* face, int fx, int fy, BYTE mode)
    : ScrObj(x1, y1, x2, y2, handler, id),
      faceX(static_cast<int16_t>(fx)),
      faceY(static_cast<int16_t>(fy)),
      bface(face),
      faceMode(mode),
      zsBname(const_cast<char*>(name)) {}

Button& Button::operator=(const Button& other) {
  ScrObj::operator=(other);
  bface = other.bface;
  zsBname = other.zsBname;
  return *this;
}

// The outside ring lies one pixel beyond the button: for 10 to 20 it runs from 9 to 21. Top and
// left are drawn last, so their colour wins the two corners they share with the other sides.
void Button::CDraw3DOutLine(BYTE down, BYTE outside) {
  const int grow = outside ? 1 : 0;
  const int l = x1() - grow, t = y1() - grow, r = x2() + grow, b = y2() + grow;
  const int light = DefColors[2], dark = DefColors[3];
  const int topLeft = down ? dark : light;
  const int bottomRight = down ? light : dark;
  vi_Line(r, t, r, b, bottomRight);
  vi_Line(l, b, r, b, bottomRight);
  vi_Line(l, t, r, t, topLeft);
  vi_Line(l, t, l, b, topLeft);
}

// At most one button is highlighted, so the previous one is restored first. Returns 0 if this one
// already was, in which case nothing is drawn and the mouse is not hidden.
int Button::CHighLiteOutLine() {
  if (HighLite == this) return 0;
  if (HighLite) HighLite->CRestoreOutLine();
  HighLite = this;
  vi_MouseHide();
  CDraw3DOutLine(1, 0);
  CDraw3DOutLine(0, 1);
  return DefColors[0];
}

int Button::CRestoreOutLine() {
  if (HighLite != this) return 0;
  HighLite = nullptr;
  vi_MouseHide();
  CDraw3DOutLine(0, 0);
  CDraw3DOutLine(0, 1);
  return DefColors[0];
}

int16_t Button::CCenterMsgX() const {
  const int len = zsBname ? V_STRPIXELLEN(zsBname) : 0;
  // A button from 10 to 70 with a text 41 pixels wide starts it at 10 + 19 / 2 = 19.
  return static_cast<int16_t>(x1() + static_cast<int16_t>(x2() - x1() - len) / 2);
}

int16_t Button::CCenterMsgY() const {
  return V_CENTERMSGY(y1(), y2());
}

int Button::CShowName() {
  if (!zsBname) return x1() + 2;
  return __PRINTMSG(CCenterMsgX(), CCenterMsgY(), DefColors[1], DefColors[0],
                    V_STRPIXELLEN(zsBname), zsBname);
}

void Button::CDrawFace() {
  CClrContext(DefColors[0]);
  if (bface)
    vi_PutFace(x1() + faceX, y1() + faceY, bface, faceMode == 1);
  else
    CShowName();
}

void Button::CShowObject() {
  // Together: whatever else was highlighted is restored, and this button ends raised.
  CHighLiteOutLine();
  CRestoreOutLine();
  CDrawFace();
  // After the face, so that the ring lies on top of it.
  CDraw3DOutLine(0, 0);
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
}

// Works on the button the message is addressed to, not on this one. Returns the new mouse state,
// or 0 if the message was not handled.
BYTE Button::CAction(Message* msg, BYTE chkBtn) {
  auto* target = dynamic_cast<Button*>(msg->ToObj);
  if (!target) return 0;
  const BYTE mb = msg->mouButton;
  switch (msg->actId) {
    case ACT_MOUSE:
      break;
    case ACT_ABANDON:
      RefusalBeep();
      target->CRestoreOutLine();
      pending = kPendingNone;
      return 0;
    case ACT_LEFT:
      // Leaving matters only while the button is held; it then goes through the same steps as a
      // mouse event.
      if (pending == kPendingDown) break;
      return 0;
    default:
      return 0;
  }
  // A chkBtn of 0 accepts any button.
  if (chkBtn != 0 && (mb & MB_BUTTONS) != chkBtn) {
    // Another button took the press over: the button no longer looks held.
    if (pending == kPendingDown) {
      vi_MouseHide();
      target->CDraw3DOutLine(0, 1);
      pending = kPendingNone;
    }
    return 0;
  }
  // A pressed flag wins over the rest, and no flags at all means the mouse merely passes over.
  const BYTE state = (mb & MB_PRESSED) ? kPendingDown : (mb == 0 ? kPendingOther : kPendingUp);
  // Repeated events in the same state draw nothing.
  if (state == pending) return state;
  // Highlighting hides the mouse itself when it draws; 0 means it did not, so it is done here
  // before the rings.
  if (target->CHighLiteOutLine() == 0) vi_MouseHide();
  const BYTE pressed = state == kPendingDown ? 1 : 0;
  if (pressed) target->CDraw3DOutLine(1, 0);
  target->CDraw3DOutLine(pressed, 1);
  pending = state;
  return state;
}
