// L/S: loading and saving the panel's library through the file dialog.
#include "editor/commands/libfile.h"

#include <cstdio>
#include <cstring>

#include "editor/commands/failure.h"
#include "editor/commands/library.h"
#include "editor/dialogs/filedialog.h"
#include "editor/sprites/sprlist.h"
#include "editor/state/state.h"
#include "platform/pc/dos.h"
#include "toolkit/button.h"
#include "toolkit/fileutil.h"
#include "toolkit/statics.h"

int16_t LibFileMode = kNoLibFile;

namespace {

// The click pushed the directory that was current then; the dialog's answer pops it.
bool DirPushed = false;

const StaticsReset kReset(StaticsReset::values, [] {
  LibFileMode = kNoLibFile;
  DirPushed = false;
});

// Room for a directory of DOS's 80 characters, a backslash and a 14-character name.
constexpr int kPathRoom = dos::MAXPATH + 1 + kSelectedNameLen + 1;

int RecordsHeld(const SprList& lib) {
  int n = 0;
  for (const SprNode* node = lib.head; node != nullptr; node = node->next)
    n += node->data != nullptr;
  return n;
}

// The dialog answered: the directory of the click is current again.
void ReturnToClickDir() {
  if (!DirPushed) return;
  PopDir(nullptr);
  DirPushed = false;
}

void Chosen() {
  char dir[dos::MAXPATH + 1] = "";
  if (!dos::getcwd(dir, sizeof dir)) dir[0] = '\0';
  ReturnToClickDir();
  char path[kPathRoom];
  if (!LIBFILEPATH(dir, SelectedName, path, sizeof path)) return;
  PanelLib.SetFileName(path);
  if (LibFileMode == kLoadLib) {
    PanelTop = 0;
    HighlightThumb = nullptr;
    // The reader reports its own failures; the panel shows what the library holds after it.
    PanelLib.ReadLib();
    ShowPanel(PanelLib);
    return;
  }
  // A save that writes fewer records than the library holds left the old file as it was; so
  // did one of an empty library that could not write its file.
  if (PanelLib.WriteLibChecked() != RecordsHeld(PanelLib))
    STATUSFAILURE("Save library failed.  Press a key.");
}

void Ask(Button* button, BYTE buttons) {
  // An earlier click whose dialog never answered still holds its directory.
  ENDLIBFILEREQUEST();
  DirPushed = PushDir() != nullptr;
  // The library's own name, or none: the name another dialog left (a sprite's, a palette's)
  // would be written over with the library. Without one the box shows the mask.
  SelectedName[0] = '\0';
  if (PanelLib.fileName) {
    std::snprintf(SelectedName, sizeof SelectedName, "%s", FILENAMEPART(PanelLib.fileName));
    char dir[kPathRoom];
    LIBFILEDIR(PanelLib.fileName, dir);
    if (dir[0]) CHDIR(dir);
  }
  const bool load = buttons == (MB_RELEASED | MB_LEFT);
  LibFileMode = load ? kLoadLib : kSaveLib;
  char title[32];
  std::snprintf(title, sizeof title, "%sSprite Library.", load ? "Load " : "Save ");
  FILEDIALOG("*.slb", button, ACT_FILE_REQUEST, title);
  // No dialog ("New Failed!"), no answer: nothing is waiting for one.
  if (FileDlg == nullptr) {
    ReturnToClickDir();
    LibFileMode = kNoLibFile;
  }
}

}  // namespace

bool LIBFILEPATH(const char* dir, const char* name, char* path, int room) {
  const size_t length = std::strlen(dir);
  const char* between = length > 0 && dir[length - 1] == '\\' ? "" : "\\";
  const int n = std::snprintf(path, static_cast<size_t>(room), "%s%s%s", dir, between, name);
  return n >= 0 && n < room;
}

void LIBFILEDIR(const char* path, char* dir) {
  const char* name = FILENAMEPART(path);
  size_t length = static_cast<size_t>(name - path);
  // "C:\DIR\" names the directory C:\DIR; "C:\" is the root and keeps its backslash.
  if (length > 0 && !(length == 3 && path[1] == ':')) --length;
  std::memcpy(dir, path, length);
  dir[length] = '\0';
}

void ENDLIBFILEREQUEST() {
  if (!DirPushed) return;
  // The user may have moved since (a sprite dialog leaves its directory current): the return
  // that nobody asked for any more is dropped, not made.
  DropDir();
  DirPushed = false;
}

int16_t LIBLOADSAVE(Message* msg) {
  Button::CAction(msg, kAnyButton);
  switch (msg->actId) {
    case ACT_FILE_CANCELLED:
      ReturnToClickDir();
      LibFileMode = kNoLibFile;
      return 0;
    case ACT_FILE_CHOSEN:
      if (LibFileMode != kNoLibFile) Chosen();
      ReturnToClickDir();
      LibFileMode = kNoLibFile;
      return 0;
    default:
      break;
  }
  if (msg->mouButton & MB_RELEASED) Ask(static_cast<Button*>(msg->ToObj), msg->mouButton);
  return 0;
}
