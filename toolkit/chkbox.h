#pragma once
// The check box: an outlined square with a corner-to-corner cross while it is on. It brings its
// own handler, which toggles the state on a completed left click.
#include "toolkit/object.h"

class CheckBox : public ScrObj {
 public:
  BYTE on = 0;  // 0 off, anything else on

  CheckBox(int x1, int y1, int x2, int y2, WORD id = 0);
  ~CheckBox() override = default;

  int identify() const override { return ID_CHECKBOX; }
  BOOL CSetDefaultHand() override;
  void CShowObject() override;
  virtual void CUpdate(BYTE state);

  BYTE CStatus() const { return on; }
  void CDrawChk(int colour);
  static int16_t CChkBoxHand(Message* msg);
};
