// The file-name dialog of Save and Load.
#include "design/saveload.h"

#include <cstdio>

#include "design/layoutfile.h"
#include "design/mainscreen.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "design/widgets.h"
#include "toolkit/dialog.h"
#include "toolkit/statics.h"
#include "toolkit/strbox.h"

namespace {

constexpr WORD kFileDialog = 136;
constexpr WORD kFileNameBox = 12345;
constexpr WORD kOkButton = 1, kCancelButton = 2;

enum Pending : int { kNothing = -1, kSave = 0, kLoad = 1 };

// Kept for the whole program, with the last name typed into it.
StrBox* getfilename = nullptr;
// The dialog and its buttons while it is open.
Dialog* FileDialog = nullptr;
Button* OkButton = nullptr;
Button* CancelButton = nullptr;
int which = kSave;

void FreeDialog() {
  delete OkButton;
  delete CancelButton;
  delete FileDialog;
  OkButton = CancelButton = nullptr;
  FileDialog = nullptr;
}
const StaticsReset kResetDialog(StaticsReset::release, [] {
  FreeDialog();
  delete getfilename;
  getfilename = nullptr;
});
const StaticsReset kResetPending(StaticsReset::values, [] { which = kSave; });

void OpenDialog(Object* requester) {
  FileDialog = new Dialog(200, 200, 400, 274, nullptr, kFileDialog);
  OkButton = new Button(220, 255, 280, 266, SAVELOAD, kOkButton, "OK");
  CancelButton = new Button(320, 255, 380, 266, SAVELOAD, kCancelButton, "CANCEL");
  FileDialog->CRegObject(getfilename);
  FileDialog->CRegObject(OkButton);
  FileDialog->CRegObject(CancelButton);
  ViewMgr::CSendMsg(FileDialog, ACT_OPEN, requester, 0, 0);
}

void CloseDialog() {
  EndBoxEdit(getfilename);
  // The box's redraw that ending the edit queued would land on the canvas once the dialog is
  // gone.
  ViewMgr::CPurgeMsgsTo(getfilename);
  // F12 ends only the dialog's loop: the dialog is still drawn and must go first.
  if (!FileDialog->EndDialog) FileDialog->CRemoveDialog();
  FreeDialog();
}

void Clicked(Message* msg) {
  switch (msg->ToObj->ObjID) {
    case CTL_SAVE:
    case CTL_LOAD:
      ViewMgr::CSendMsg(msg->ToObj, ACT_FILE_DIALOG, nullptr, 0, 0);
      which = msg->ToObj->ObjID == CTL_SAVE ? kSave : kLoad;
      break;
    case kOkButton:
      ViewMgr::CSendMsg(FileDialog, ACT_OK, msg->ToObj, 0, 0);
      break;
    case kCancelButton:
      ViewMgr::CSendMsg(FileDialog, ACT_CANCEL, msg->ToObj, 0, 0);
      break;
    default:
      break;
  }
}

void Key(Message* msg) {
  if (!FileDialog) return;
  if (msg->keyDown == KEY_ENTER) {
    ViewMgr::CSendMsg(FileDialog, ACT_OK, msg->ToObj, 0, 0);
  } else if (msg->keyDown == KEY_ESC) {
    // Otherwise the caret would go on blinking over the canvas once the dialog is gone.
    EndBoxEdit(getfilename);
    ViewMgr::CSendMsg(FileDialog, ACT_CANCEL, msg->ToObj, 0, 0);
  }
}

}  // namespace

int16_t SAVELOAD(Message* msg) {
  if (!getfilename) getfilename = new StrBox(204, 230, 394, 244, kFileNameBox, nullptr, SAVELOAD);
  const bool fromBox = msg->ToObj == getfilename;
  // The box edits on clicks itself: a button's press feedback would draw over it.
  const bool clicked = !fromBox && CompletedClick(msg);
  switch (msg->actId) {
    case ACT_MOUSE:
    case ACT_LEFT:
      if (clicked) Clicked(msg);
      break;
    case ACT_FILE_DIALOG:
      if (!FileDialog) OpenDialog(msg->ToObj);
      break;
    case ACT_KEY:
      if (fromBox) Key(msg);
      break;
    case ACT_OPEN:
      std::snprintf(buffer, sizeof buffer, "Enter Filename to %s",
                    which == kSave ? "save." : "load.");
      __PRINTMSG(V_CENTERMSGX(200, 400, buffer), 210, DefColors[kTextColour],
                 DefColors[kBackgroundColour], V_STRPIXELLEN(buffer), buffer);
      break;
    case ACT_OK:
      if (which == kSave) Save(getfilename->CStr());
      if (which == kLoad) Load(getfilename->CStr());
      which = kNothing;
      break;
    case ACT_CLOSED:
      if (FileDialog) CloseDialog();
      break;
    default:
      break;
  }
  return 0;
}
