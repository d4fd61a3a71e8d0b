// The text box: editing in the shared buffer, scrolling the shown part, and the box's own copy.
#include "toolkit/strbox.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "toolkit/beep.h"
#include "toolkit/manager.h"
#include "toolkit/statics.h"
#include "toolkit/stredit.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

char* StrBox::EditPool = nullptr;
BYTE StrBox::editing = 0;
int16_t StrBox::textX1 = 0, StrBox::PixelLen = 0;
char* StrBox::fptr = nullptr;
int StrBox::fptrAt = 0;
WORD StrBox::fi = 0;
StrBox* StrBox::editBox = nullptr;
// The shared edit buffer stays: it is the same 256 bytes for every program.
const StaticsReset StrBox::kResetStatics(StaticsReset::values, [] {
  StrBox::editing = 0;
  StrBox::textX1 = StrBox::PixelLen = 0;
  StrBox::fptr = nullptr;
  StrBox::fptrAt = 0;
  StrBox::fi = 0;
  StrBox::editBox = nullptr;
});

namespace {

// The widest span V_STRPIXELLENUPTO measures when the view follows the cursor: the screen.
constexpr int kScreenWidth = 320;

}  // namespace

StrBox::StrBox(int x1, int y1, int x2, int y2, WORD id, const char* text, OBJH handler)
    : Button(x1, y1, x2, y2, CStrBoxHand, id, text), PrvHandler(handler) {}

StrBox::~StrBox() {
  // A box that goes away in mid-edit (its dialog closed on a key) must not leave the caret
  // blinking over whatever the screen shows next, nor the next box thinking an edit runs.
  if (IsEditing()) {
    ObjMgr::InterCList.CRemoveInt(Caret::ShowCaret);
    Caret::on = 0;
    editing = 0;
    editBox = nullptr;
  }
  delete[] zsSaved;
}

BOOL StrBox::CSetDefaultHand() {
  sHandler = CStrBoxHand;
  return 1;
}

int StrBox::CShowName() {
  const char* text = zsBname ? zsBname : zsSaved;
  if (!text) return x1() + 3;
  return V_LIMITPIXELPRINT(x1() + 2, CCenterMsgY(), DefColors[1], DefColors[0], x2() - x1() - 3,
                           text);
}

int StrBox::CRestoreOutLine() {
  // Button answers the background colour, which may be 0: ask whether it will restore instead.
  if (HighLite != this) return 0;
  Button::CRestoreOutLine();
  CDrawOutLine(DefColors[5]);
  return DefColors[5];
}

void StrBox::Redraw() {
  CHighLiteOutLine();
  CRestoreOutLine();
  CDrawFace();
  CDrawOutLine(DefColors[5]);
}

void StrBox::CShowObject() {
  Redraw();
  ViewMgr::CSendMsg(this, ACT_DRAWN, nullptr, 0, 0);
}

void StrBox::InitEdit(char* buf) {
  vi_MouseHide();
  textX1 = static_cast<int16_t>(x1() + 2);
  PixelLen = static_cast<int16_t>(x2() - textX1 - 2);

  // A caller's text longer than the buffer holds is cut to what fits.
  const size_t n = zsBname ? strnlen(zsBname, kEditSize - 1) : 0;
  if (n) std::memmove(buf, zsBname, n);
  buf[n] = '\0';
  delete[] zsSaved;
  zsSaved = nullptr;

  if (n) {
    fi = static_cast<WORD>(n);
    fptr = V_STRTOFITPIXELS(buf, buf + fi - 1, PixelLen, fptrAt);
    Caret::CSetX(textX1 + V_STRPIXELLENUPTO(fptr, fi - fptrAt, PixelLen));
  } else {
    fi = 0;
    fptrAt = 0;
    fptr = buf;
    Caret::CSetX(textX1);
  }
  zsBname = buf;
  gStrEditor.CSetMaxLen(kEditSize);
  gStrEditor.CSetStr(buf, fi);

  CHighLiteOutLine();
  Caret::CSetY(CCenterMsgY());
  V_LIMITPIXELPRINT(textX1, CCenterMsgY(), DefColors[1], DefColors[0], PixelLen, fptr);
  Caret::CShow();
}

void StrBox::StartEdit() {
  if (!EditPool) {
    EditPool = new (std::nothrow) char[kEditSize];
    if (!EditPool) {
      std::perror("Mem pool new");
      return;
    }
  }
  editing = 1;
  editBox = this;
  InitEdit(EditPool);
}

void StrBox::EndEdit() {
  Caret::CHide();
  editing = 0;
  editBox = nullptr;
  zsSaved = nullptr;
  if (gStrEditor.CLen() != 0) {
    const size_t n = std::strlen(EditPool);
    zsSaved = new (std::nothrow) char[n + 1];
    if (zsSaved)
      std::memcpy(zsSaved, EditPool, n + 1);
    else
      std::perror("new in strbox");
  }
  zsBname = zsSaved;
  ViewMgr::CSetObjectFocus(0);
  ViewMgr::TraceMouse = 1;
  CShowObject();
}

void StrBox::ScrollToCursor(int result, int key) {
  BYTE refresh = 1;
  fi = gStrEditor.CPos();
  if (fi == 0) {
    fptr = EditPool;
    fptrAt = 0;
  } else if (fi == gStrEditor.CLen()) {
    Beep(200, 1);
    fptr = V_STRTOFITPIXELS(EditPool, EditPool + fi - 1, PixelLen, fptrAt);
  } else if (fi < fptrAt || key == KEY_BACKSPACE) {
    // One character a key: the cursor never gets further left than that.
    if (fptr > EditPool) {
      --fptr;
      --fptrAt;
    }
  } else {
    bool advanced = false;
    while (V_STRPIXELLENUPTO(fptr, fi - fptrAt, kScreenWidth) > PixelLen) {
      ++fptr;
      ++fptrAt;
      advanced = true;
    }
    // A cursor key inside the shown part moves only the caret.
    if (!advanced && result != 0) refresh = 0;
  }
  if (CMouseOnMe()) vi_MouseHide();
  Caret::CErase();
  Caret::CSetX(textX1 + V_STRPIXELLENUPTO(fptr, fi - fptrAt, PixelLen));
  if (refresh) V_LIMITPIXELPRINT(textX1, CCenterMsgY(), DefColors[1], DefColors[0], PixelLen, fptr);
  Caret::CDraw();
}

void StrBox::EditKey(Message* msg) {
  const int result = gStrEditor.CEdit(msg->keyDown, 0);
  if (result == KEY_ENTER) {
    // Ends the edit as an abandoned press would; the program then sees the key itself.
    msg->actId = ACT_ABANDON;
    CStrBoxHand(msg);
    msg->actId = ACT_KEY;
  } else if (gStrEditor.CIsUpdate()) {
    ScrollToCursor(result, msg->keyDown);
  } else if (result < 0) {
    Beep(300, 10);  // after the editor's own 1000 Hz beep
  }
}

int16_t StrBox::CStrBoxHand(Message* msg) {
  auto* box = dynamic_cast<StrBox*>(msg->ToObj);
  if (!box) return 0;
  if (msg->actId == ACT_DRAWN) {
    box->Redraw();
  } else if (!editing) {
    if (msg->actId == ACT_OVER || msg->mouButton == (MB_RELEASED | MB_LEFT)) box->StartEdit();
  } else if (box->IsEditing()) {
    if (msg->actId == ACT_ABANDON || msg->actId == ACT_LEFT) {
      box->EndEdit();
      return 0;
    }
    if (msg->actId == ACT_KEY) box->EditKey(msg);
  }
  if (box->PrvHandler) box->PrvHandler(msg);
  return 0;
}
