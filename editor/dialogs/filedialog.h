#pragma once
// The file and directory dialog: it lists the subdirectories of the current directory and its
// files that match a mask, enters directories with a click, changes the drive when a drive
// letter and a colon are typed, takes a new mask or a name typed into its text box, and asks
// "Are you sure?(y/n)" before it hands the name out. One is open at a time.
//
// A handler asks and returns at once:
//
//   FILEDIALOG("*.pbm", thisButton, ACT_FILE_REQUEST, "Load left Sprite");
//
// Later the owner receives ACT_FILE_CHOSEN with the name in SelectedName (at most 14
// characters, relative to the current directory, which stays where the user went), or
// ACT_FILE_CANCELLED. Nothing comes when the dialog cannot be made ("New Failed!" at the top
// left) or when F12 ends it.
#include <cstdint>

#include "editor/state/state.h"
#include "toolkit/object.h"

class Button;
class Dialog;
class StrBox;

enum : int16_t {
  ACT_FILE_REQUEST = 3001,  // what FILEDIALOG is asked with
  ACT_FILE_CANCELLED = 3002,
  ACT_FILE_CHOSEN = 3003,
};

// `mask` (at most 21 characters) picks the files listed; `title` (null for none) is shown cut
// to 24 characters. A request while a file dialog is open is ignored.
void FILEDIALOG(const char* mask, Object* owner, int eventId, const char* title);

// ---- the dialog's state, for its handlers and tests ---------------------------------------------

// The dialog and its objects: the rows show entries FileTop .. FileTop + 9.
enum FileDialogId : WORD {
  kFileDialogId = 126,
  kFileRow0Id = 1000,
  kFileOkId = 1010,
  kFileCancelId = 1011,
  kFileNameBoxId = 1012,
  kFileScrollBarId = 1013,
  kFileDownId = 1014,
  kFileUpId = 1015,
  kFileTitleId = 1016,
};
constexpr int kFileRows = 10;
constexpr int kFileListSize = 512;  // the list stops there
constexpr int kFileMaskLen = 21;
constexpr int kFileTitleLen = 24;

// One line of the list: a file name, or a directory name with a backslash after it.
struct FileEntry {
  char name[14] = {};
  BYTE attr = 0;  // the DOS attributes the search reported; dos::FA_DIREC marks a directory
};

extern FileEntry FileList[kFileListSize];
extern int16_t FileCount, FileTop;
extern char FileMask[kFileMaskLen + 1];
extern char FileDlgTitle[kFileTitleLen + 1];
extern Dialog* FileDlg;  // null while none is open
extern Object* FileDlgOwner;
extern StrBox* FileNameBox;
extern Button* FileOkButton;

// The directories of the current directory (".." and "." included) and its files that match
// `mask`, sorted: directories first, then by name byte by byte. At most kFileListSize.
int16_t SCANDIR(const char* mask);

int16_t FILEDIALOGHANDLER(Message* msg);
int16_t FILEROW(Message* msg);
int16_t FILESCROLLARROW(Message* msg);
int16_t FILESCROLLBAR(Message* msg);
int16_t FILEDLGTITLE(Message* msg);
