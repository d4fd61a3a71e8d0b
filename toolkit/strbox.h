#pragma once
// The one-line text box: a Button whose caption is its text, edited in place.
//
// An edit starts when the mouse enters the box or the box is clicked, and ends when the mouse
// leaves, a press is abandoned or Enter is typed. While it runs the text lives in one 256-byte
// buffer shared by all boxes (so at most 255 characters); afterwards the box keeps its own
// copy, which CStr returns (null when the edit left it empty). The caller's text given to the
// constructor is only read, never written to nor freed.
//
// The box's own handler edits, then passes the message on to the program's handler, which sees
// everything but the message that ends an edit by the mouse; Enter reaches it after the edit
// has ended, so it may read CStr there.
#include "toolkit/button.h"
#include "toolkit/statics.h"

class StrBox : public Button {
 public:
  char* zsSaved = nullptr;  // the box's heap copy of its text between edits
  OBJH PrvHandler = nullptr;

  // Shared by all boxes: one edits at a time.
  static constexpr int kEditSize = 256;
  static char* EditPool;  // allocated at the first edit and kept
  static BYTE editing;
  // The view of the text being edited.
  static int16_t textX1, PixelLen;
  static char* fptr;  // the first character shown
  static int fptrAt;  // its index
  static WORD fi;     // the cursor index

  StrBox(int x1, int y1, int x2, int y2, WORD id, const char* text, OBJH handler);
  ~StrBox() override;
  StrBox(const StrBox&) = delete;
  StrBox& operator=(const StrBox&) = delete;

  int identify() const override { return ID_STRBOX; }
  BOOL CSetDefaultHand() override;
  void CShowObject() override;
  int CRestoreOutLine() override;
  int CShowName() override;
  virtual char* CStr() { return zsBname; }

  void InitEdit(char* buf);
  static int16_t CStrBoxHand(Message* msg);

 private:
  // The box whose edit runs: messages to any other box leave the edit alone.
  static StrBox* editBox;
  static const StaticsReset kResetStatics;  // beside their definitions in strbox.cpp
  bool IsEditing() const { return editing && editBox == this; }
  void Redraw();
  void StartEdit();
  void EndEdit();
  void EditKey(Message* msg);
  void ScrollToCursor(int result, int key);
};
