// Objects and screen objects: outlines, highlighting and hit tests.
#include "toolkit/object.h"

#include "toolkit/statics.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

// Draws rectangle outlines, keeps at most one of them highlighted, and answers hit tests against
// inclusive corners. HighLite is shared by all screen objects: highlighting one first restores the
// previous one, and destroying the highlighted object clears the pointer. Showing an object queues
// ACT_DRAWN rather than calling the handler, so the handler runs only once the queue is delivered.
ScrObj* ScrObj::HighLite = nullptr;
static const StaticsReset kReset(StaticsReset::values, [] { ScrObj::HighLite = nullptr; });

Object::~Object() {
  // The purge compares addresses only, so it works even though the derived parts are already
  // destroyed by now.
  ViewMgr::CPurgeMsgsTo(this);
}

void Object::CCallHandler(Message* msg) {
  if (sHandler) sHandler(msg);
}

Object& Object::operator=(const Object& other) {
  ObjID = other.ObjID;
  sHandler = other.sHandler;
  return *this;
}

ScrObj::ScrObj(int x1, int y1, int x2, int y2, OBJH handler, WORD id)
    : Object(handler, id),
      sX1(static_cast<int16_t>(x1)),
      sY1(static_cast<int16_t>(y1)),
      sX2(static_cast<int16_t>(x2)),
      sY2(static_cast<int16_t>(y2)) {}

ScrObj::~ScrObj() {
  if (HighLite == this) HighLite = nullptr;
}

ScrObj& ScrObj::operator=(const ScrObj& other) {
  sX1 = other.sX1;
  sY1 = other.sY1;
  sX2 = other.sX2;
  sY2 = other.sY2;
  Object::operator=(other);
  return *this;
}

void ScrObj::CDrawOutLine(int colour) {
  vi_Line(sX2, sY1, sX2, sY2, colour);
  vi_Line(sX1, sY2, sX2, sY2, colour);
  vi_Line(sX1, sY1, sX2, sY1, colour);
  vi_Line(sX1, sY1, sX1, sY2, colour);
}

void ScrObj::CClrContext(int colour) {
  // Strictly inside the outline; a rectangle two pixels wide or less has no inside.
  if (sX2 - sX1 < 2 || sY2 - sY1 < 2) return;
  vi_Fill(sX1 + 1, sY1 + 1, sX2 - 1, sY2 - 1, colour);
}

void ScrObj::CShowObject() {
  vi_MouseHide();
  CDrawOutLine(DefColors[5]);
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
}

int ScrObj::CHighLiteOutLine() {
  if (HighLite == this) return 0;
  // Must come before HighLite is overwritten, because CRestoreOutLine does nothing unless HighLite
  // still names its object.
  if (HighLite) HighLite->CRestoreOutLine();
  HighLite = this;
  vi_MouseHide();
  CDrawOutLine(DefColors[4]);
  return DefColors[4];
}

int ScrObj::CRestoreOutLine() {
  if (HighLite != this) return 0;
  HighLite = nullptr;
  vi_MouseHide();
  CDrawOutLine(DefColors[5]);
  return DefColors[5];
}

void ScrObj::CSetUpper(int x, int y) {
  sX1 = static_cast<int16_t>(x);
  sY1 = static_cast<int16_t>(y);
}

void ScrObj::CSetLower(int x, int y) {
  sX2 = static_cast<int16_t>(x);
  sY2 = static_cast<int16_t>(y);
}

BOOL ScrObj::CMouseOnMe() {
  // Widened to the left and upward only: the cursor's hot spot is its top-left corner.
  const int x = vi_MouseX(), y = vi_MouseY();
  // For the corners (10, 20)-(30, 40) this accepts x from 2 to 30 and y from 7 to 40.
  return sX1 - 8 <= x && x <= sX2 && sY1 - 13 <= y && y <= sY2;
}

BOOL ScrObj::CMouseInMe() {
  return sX1 <= objMouseX && objMouseX <= sX2 && sY1 <= objMouseY && objMouseY <= sY2;
}

void ScrObj::CLinkShowObject() {
  // The link is read after CShowObject returns, so an override must leave its own node alive.
  for (ListNode* node = this; node; node = node->next)
    if (ScrObj* obj = AsScrObj(node)) obj->CShowObject();
}
