#pragma once
// The line editor and the blinking caret that every text box shares: only one box edits at a
// time, so the toolkit keeps one of each (gStrEditor, gTextCaret).
//
// StrEditor edits a NUL-terminated line in a buffer it does not own. maxLen is the buffer size
// less one, so no edit writes past the buffer; `update` tells the caller whether the last
// operation changed anything that must be shown again.
//
//   gStrEditor.CSetMaxLen(sizeof buf);
//   gStrEditor.CSetStr(buf, strlen(buf));      // cursor at the end
//   int result = gStrEditor.CEdit(key, 0);     // 0 done, -1 full, else the key it ignored
//   if (gStrEditor.CIsUpdate()) ...redraw...
//
// Caret is the text cursor: a bar in insert mode, a short underline under the character cell
// in overwrite mode. CShow starts it blinking from a callback on the global loop list, CHide
// stops it; both may be called again and again.
#include "platform/pc/types.h"
#include "toolkit/classes.h"
#include "toolkit/macros.h"
#include "toolkit/timer.h"

class StrEditor {
 public:
  WORD EditPos = 0;  // characters are inserted before it; 0 .. len
  WORD maxLen = 0;
  WORD len = 0;
  BYTE insert = 1;  // 0 overwrite
  BYTE update = 1;
  char* str = nullptr;

  // A null s is an editor without a line; ML 0 wraps maxLen to 65535 as the 16-bit field did.
  StrEditor(char* s, WORD ML);
  virtual ~StrEditor() = default;

  // 0, or -1 with the 1000 Hz beep when the line is full.
  virtual int addKey(int key);
  // 0 done, -1 full, or the key that changed nothing to type (see stredit.cpp).
  virtual int CEdit(int key, int forceAdd);

  void CSetMaxLen(WORD ML) { maxLen = static_cast<WORD>(ML - 1); }
  // The new cursor position, or 0 when s is null or too long (the editor keeps its line).
  WORD CSetStr(char* s, WORD InitPos);
  void CSetPos(WORD pos);
  WORD CPos() const { return EditPos; }
  WORD CLen() const { return len; }
  BYTE CIsInsert() const { return insert; }
  BYTE CIsUpdate() const { return update; }
};

class Caret {
 public:
  // The bar runs from (x, y) to (x, y2).
  static int16_t x, y, y2;
  static constexpr WORD Delay = 2;  // ticks between blink phases
  static BYTE on;                   // shown and blinking
  static BYTE draw;                 // the next phase draws rather than erases
  static Timer blink;
  // The mode whose shape is on the screen, so that an Ins pressed meanwhile erases the right one.
  static BYTE drawnInsert;
  static BYTE drawnOnce;

  static void CSetX(int nx) { x = static_cast<int16_t>(nx); }
  static void CSetY(int ny);
  static void CDraw();
  static void CErase();
  static void CShow();
  static void CHide();
  static int16_t ShowCaret(const Object* object);
};

extern StrEditor gStrEditor;
extern Caret gTextCaret;
