#pragma once
// The push button: a caption or a planar-bitmap face in a two-ring 3-D outline.
//
// A button has no handler of its own. The program's handler calls Button::CAction first, which
// draws the press feedback, and acts on a completed click when it answers 0x80:
//
//   int16_t OnQuit(Message* m) { if (Button::CAction(m, 1) == 0x80) ...; return 0; }
//
// Rings (inner = the rectangle's edge, outer = one pixel outside; raised = light top and left):
// normal raised/raised, mouse over sunken/raised, held down sunken/sunken.
#include "toolkit/object.h"

class Button : public ScrObj {
 public:
  int16_t faceX = 0, faceY = 0;  // where the face goes, from the top-left corner
  const BYTE* bface = nullptr;   // PBM, or null for the caption
  BYTE faceMode = 0;             // 1 masked (value 0 transparent), else opaque
  char* zsBname = nullptr;       // caption, or null; never written to by the button

  // The last press state CAction drew, shared by all buttons: 0 none, 0x10 held down, 0x80
  // released over the button, 1 other.
  static BYTE pending;

  // The caller keeps caption and face alive as long as the button.
  Button(int x1, int y1, int x2, int y2, OBJH handler = nullptr, WORD id = 0,
         const char* name = nullptr, const BYTE* face = nullptr, int fx = 0, int fy = 0,
         BYTE mode = 0);
  ~Button() override = default;

  int identify() const override { return ID_BUTTON; }
  void CShowObject() override;
  int CRestoreOutLine() override;
  int CHighLiteOutLine() override;
  virtual void CSetFace(const BYTE* face) { bface = face; }
  virtual void CSetName(const char* name) { zsBname = const_cast<char*>(name); }
  virtual int CShowName();
  // One ring: the rectangle, or one pixel outside it; down swaps the edge colours.
  virtual void CDraw3DOutLine(BYTE down, BYTE outside);
  virtual void CDrawFace();

  char* CName() const { return zsBname; }
  int16_t CCenterMsgX() const;
  int16_t CCenterMsgY() const;
  // Copies the screen part and the face and caption pointers.
  Button& operator=(const Button& other);

  // Press feedback for the message a button's handler received. chkBtn 0 counts any mouse
  // button, else only that button bit (1 = left). Answers the state drawn (see `pending`);
  // 0x80 is a completed click.
  static BYTE CAction(Message* msg, BYTE chkBtn);
};
