// The shared line editor and the blinking caret.
#include "toolkit/stredit.h"

#include <cstring>

#include "toolkit/beep.h"
#include "toolkit/manager.h"
#include "toolkit/statics.h"
#include "toolkit/vidinter.h"

StrEditor gStrEditor(nullptr, 0);
Caret gTextCaret;

int16_t Caret::x = 0, Caret::y = 0, Caret::y2 = 0;
BYTE Caret::on = 0;
BYTE Caret::draw = 0;
Timer Caret::blink;
BYTE Caret::drawnInsert = 1;
BYTE Caret::drawnOnce = 0;
static const StaticsReset kReset(StaticsReset::values, [] {
  gStrEditor = StrEditor(nullptr, 0);
  Caret::x = Caret::y = Caret::y2 = 0;
  Caret::on = Caret::draw = 0;
  Caret::blink = Timer();
  Caret::drawnInsert = 1;
  Caret::drawnOnce = 0;
});

namespace {

constexpr int kFirstTyped = 32, kLastTyped = 126;

// The cursor is drawn into the picture and puts back what it covered when it moves: a caret
// phase drawn under it would be undone, or left behind.
void HideCursorOverCaret() {
  const int mx = vi_MouseX(), my = vi_MouseY();
  if (Caret::x - 8 <= mx && mx <= Caret::x + 4 && Caret::y - 13 <= my && my <= Caret::y2 + 1)
    vi_MouseHide();
}

void DrawShape(BYTE insertMode, int colour) {
  if (insertMode)
    vi_Line(Caret::x, Caret::y, Caret::x, Caret::y2, colour);
  else
    vi_Line(Caret::x, Caret::y2 + 1, Caret::x + 4, Caret::y2 + 1, colour);
}

}  // namespace

StrEditor::StrEditor(char* s, WORD ML)
    : maxLen(static_cast<WORD>(ML - 1)), len(static_cast<WORD>(s ? std::strlen(s) : 0)), str(s) {}

WORD StrEditor::CSetStr(char* s, WORD InitPos) {
  if (!s) return 0;
  const size_t n = std::strlen(s);
  if (n > maxLen) return 0;
  len = static_cast<WORD>(n);
  if (EditPos > len) EditPos = len;
  if (InitPos != 0 && InitPos <= len) EditPos = InitPos;
  str = s;
  update = 1;
  return EditPos;
}

void StrEditor::CSetPos(WORD pos) {
  if (pos > len) return;
  EditPos = pos;
  update = 1;
}

int StrEditor::addKey(int key) {
  // Also refuses overwriting inside a full line: the check comes before the mode.
  if (len >= maxLen) {
    Beep(1000, 5);
    update = 0;
    return -1;
  }
  if (insert) {
    if (EditPos < len) std::memmove(str + EditPos + 1, str + EditPos, len - EditPos);
    str[EditPos] = static_cast<char>(key);
    ++EditPos;
    ++len;
    str[len] = '\0';
  } else {
    if (EditPos >= len) {
      ++len;
      str[len] = '\0';
    }
    str[EditPos] = static_cast<char>(key);
    ++EditPos;
  }
  return 0;
}

// Removes the character at `at`; the rest moves down with its terminator.
static void RemoveAt(char* s, WORD at, WORD& len) {
  std::memmove(s + at, s + at + 1, len - at);
  --len;
}

int StrEditor::CEdit(int key, int forceAdd) {
  if (!str) return 0;
  update = 1;
  if (forceAdd) return addKey(key);
  switch (key) {
    case KEY_BACKSPACE:
      if (EditPos == 0) break;
      --EditPos;
      RemoveAt(str, EditPos, len);
      return 0;
    case KEY_DEL:
      if (EditPos >= len) break;
      RemoveAt(str, EditPos, len);
      return 0;
    case KEY_HOME:
      EditPos = 0;
      return key;
    case KEY_END:
      EditPos = len;
      return key;
    case KEY_LEFT:
      if (EditPos == 0)
        update = 0;
      else
        --EditPos;
      return key;
    case KEY_RIGHT:
      if (EditPos >= len)
        update = 0;
      else
        ++EditPos;
      return key;
    case KEY_INS:
      insert = insert ? 0 : 1;
      break;
    default:
      if (key >= kFirstTyped && key <= kLastTyped) return addKey(key);
      break;
  }
  // Nothing to show: the key goes back to the caller.
  update = 0;
  return key;
}

void Caret::CSetY(int ny) {
  y = static_cast<int16_t>(ny);
  y2 = static_cast<int16_t>(ny + vi_FontHeight() - 1);
}

void Caret::CDraw() {
  draw = 0;
  drawnInsert = gStrEditor.CIsInsert();
  drawnOnce = 1;
  DrawShape(drawnInsert, DefColors[4]);
}

void Caret::CErase() {
  draw = 1;
  if (!drawnOnce) {
    drawnInsert = gStrEditor.CIsInsert();
    drawnOnce = 1;
  }
  DrawShape(drawnInsert, DefColors[0]);
}

int16_t Caret::ShowCaret(const Object* /*object*/) {
  if (blink.peekTime() >= Delay) {
    HideCursorOverCaret();
    if (draw)
      CDraw();
    else
      CErase();
    blink.start();
  }
  return INTC_STAY;
}

void Caret::CShow() {
  if (on) return;
  CDraw();
  on = 1;
  blink.start();
  // The global list, so that the caret blinks in whichever loop runs.
  if (CurrentMgr)
    CurrentMgr->CRegInt(ShowCaret, nullptr, 0);
  else
    ObjMgr::InterCList.CAddInt(ShowCaret, nullptr);
}

void Caret::CHide() {
  if (!on) return;
  CErase();
  on = 0;
  if (CurrentMgr)
    CurrentMgr->CUnRegInt(ShowCaret, 0);
  else
    ObjMgr::InterCList.CRemoveInt(ShowCaret);
}
