#include "editor/dialogs/filedialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "editor/state/alloc.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/strbox.h"
#include "toolkit/viewmgr.h"

FileEntry FileList[kFileListSize];
int16_t FileCount = 0, FileTop = 0;
char FileMask[kFileMaskLen + 1] = "*.*";
char FileDlgTitle[kFileTitleLen + 1] = {};
Dialog* FileDlg = nullptr;
Object* FileDlgOwner = nullptr;
StrBox* FileNameBox = nullptr;
Button* FileOkButton = nullptr;

namespace {

constexpr char kSureQuestion[] = "Are you sure?(y/n)";
constexpr int kDirChars = 80;  // what the current directory may be, drive and colon included

// The scroll bar: its track (inside the bar's outline), the thumb, and a drag under way.
struct ScrollState {
  bool measured = false;
  int length = 0, top = 0, left = 0, right = 0;
  int thumbY = 0, thumbH = 0;
  int lastY = -1, lastH = 0;  // the thumb drawn last; lastY -1 when none
  int grab = 0;               // from the thumb's top to the mouse
  bool dragging = false;
};
ScrollState Bar;

bool TitleShown = false;
ScrObj* Rows[kFileRows] = {};
ScrObj* BarObj = nullptr;
ScrObj* TitleObj = nullptr;

int Background() {
  return DefColors[kBackgroundColour];
}

bool IsDirectory(const FileEntry& e) {
  return (e.attr & dos::FA_DIREC) != 0;
}

// The text the box holds, or "" when it holds none.
const char* BoxText() {
  const char* text = FileNameBox ? FileNameBox->CStr() : nullptr;
  return text ? text : "";
}

void RedrawList() {
  for (ScrObj* row : Rows) ViewMgr::CSendMsg(row, ACT_DRAWN, nullptr, 0, 0);
  ViewMgr::CSendMsg(BarObj, ACT_DRAWN, nullptr, 0, 0);
}

void Rescan() {
  FileTop = 0;
  FileCount = SCANDIR(FileMask);
  RedrawList();
}

// A drag of the thumb gives the mouse and the hold repeat back, however the dialog ends.
void EndDrag() {
  if (Bar.dragging) {
    FREEMOUSE();
    ViewMgr::CSetHoldRepeat(1);
  }
  Bar.dragging = false;
  Bar.grab = 0;
}

int ThumbHeight() {
  return FileCount > kFileRows ? Bar.length * kFileRows / FileCount : Bar.length - 1;
}

// The thumb stands where FileTop lies in the list; the products reach 72 x 512, past 16 bits.
void DrawThumb() {
  VgaMouseHide();
  const int y = FileCount > 0 ? Bar.top + FileTop * Bar.length / FileCount : Bar.top;
  if (Bar.lastY >= 0)
    __RECTANGLE(Bar.left, Bar.lastY, Bar.right, Bar.lastY + Bar.lastH, Background(), ActivePage);
  Bar.thumbY = y;
  Bar.thumbH = ThumbHeight();
  __RECTANGLE(Bar.left, y, Bar.right, y + Bar.thumbH, DefColors[kOutlineColour], ActivePage);
  Bar.lastY = y;
  Bar.lastH = Bar.thumbH;
}

bool Open() {
  if (FileDlg) return true;
  auto* dlg = editoralloc::New<Dialog>(60, 56, 203, 232, nullptr, kFileDialogId);
  Object* made[17] = {};
  int n = 0;
  for (int k = 0; k < kFileRows; ++k)
    made[n++] = editoralloc::New<ScrObj>(72, 106 + 10 * k, 176, 116 + 10 * k, FILEROW,
                                         static_cast<WORD>(kFileRow0Id + k));
  made[n++] = editoralloc::New<Button>(72, 211, 120, 223, FILEDIALOGHANDLER, kFileOkId, "OK");
  made[n++] =
      editoralloc::New<Button>(132, 211, 176, 223, FILEDIALOGHANDLER, kFileCancelId, "Cancel");
  made[n++] = editoralloc::New<StrBox>(72, 93, 176, 103, kFileNameBoxId, "*.*", FILEDIALOGHANDLER);
  made[n++] = editoralloc::New<Button>(180, 119, 189, 192, FILESCROLLBAR, kFileScrollBarId);
  made[n++] = editoralloc::New<Button>(180, 195, 189, 204, FILESCROLLARROW, kFileDownId, "v");
  made[n++] = editoralloc::New<Button>(180, 107, 189, 116, FILESCROLLARROW, kFileUpId, "^");
  made[n++] = editoralloc::New<ScrObj>(65, 61, 199, 73, FILEDLGTITLE, kFileTitleId);
  // A dialog without one of its objects could not be used, nor perhaps left: none at all.
  if (!dlg || std::count(made, made + n, nullptr) > 0) {
    for (Object* o : made) delete o;
    delete dlg;
    TOPMESSAGE("New Failed!");
    return false;
  }
  for (Object* o : made) dlg->CRegObject(o);
  FileDlg = dlg;
  for (int k = 0; k < kFileRows; ++k) Rows[k] = static_cast<ScrObj*>(made[k]);
  FileOkButton = static_cast<Button*>(made[10]);
  FileNameBox = static_cast<StrBox*>(made[12]);
  BarObj = static_cast<ScrObj*>(made[13]);
  TitleObj = static_cast<ScrObj*>(made[16]);
  Bar.lastY = -1;
  FileNameBox->CSetName(SelectedName[0] ? SelectedName : FileMask);
  FileTop = 0;
  FileCount = SCANDIR(FileMask);
  ViewMgr::CSendMsg(FileDlg, ACT_OPEN, FileOkButton, 0, 0);
  return true;
}

void Destroy() {
  if (!FileDlg) return;
  EndDrag();
  for (WORD id = kFileRow0Id; id <= kFileTitleId; ++id)
    while (Object* o = FileDlg->CGetObject(id)) {
      FileDlg->CUnRegObjByPtr(o);
      delete o;
    }
  delete FileDlg;
  FileDlg = nullptr;
  FileNameBox = nullptr;
  FileOkButton = nullptr;
  BarObj = TitleObj = nullptr;
  for (ScrObj*& row : Rows) row = nullptr;
  TitleShown = false;
}

// Changes to `dir` below the current directory (null or "." rescans the current one).
int CHANGEDIR(const char* dir) {
  char buffer[kDirChars + 1 + sizeof FileList[0].name + 1] = {};
  if (!dos::getcwd(buffer, kDirChars)) buffer[0] = 0;
  if (dir && std::strcmp(dir, ".") != 0) {
    const size_t n = std::strlen(buffer);
    if (n == 0 || buffer[n - 1] != '\\') std::strcat(buffer, "\\");
    std::strcat(buffer, dir);
  }
  if (dos::chdir(buffer) != 0) {
    char text[sizeof buffer + 32];
    std::snprintf(text, sizeof text, "Change to dir. '%s' failed.", buffer);
    TOPMESSAGE(text);
    return 0;
  }
  Rescan();
  return 1;
}

// 1 when the box holds a drive ("D:"), which it then makes current.
int DRIVECHANGE() {
  const char* text = BoxText();
  const size_t n = std::strlen(text);
  if (n == 0 || text[n - 1] != ':') return 0;
  const int d = std::toupper(static_cast<unsigned char>(text[0])) - 'A';
  if (d < 0) return 1;
  dos::setdisk(d);
  if (dos::getdisk() != d) {
    char message[64 + StrBox::kEditSize];
    std::snprintf(message, sizeof message, "Change to driver: %d %s failed.", d, text);
    TOPMESSAGE(message);
  } else {
    CHANGEDIR(nullptr);
  }
  return 1;
}

// The typed text becomes the mask; the name of a file that exists does so without a rescan.
void APPLYMASK() {
  const char* text = BoxText();
  if (std::strlen(text) > kFileMaskLen) {
    TOPMESSAGE("Mask too long (at most 21 characters).");
    return;
  }
  const int16_t shownTop = FileTop;
  FileTop = 0;
  if (text[0] != 0) {
    if (text != FileMask) std::snprintf(FileMask, sizeof FileMask, "%s", text);
    if (!FILEEXIST(FileMask)) {
      FileCount = SCANDIR(FileMask);
      RedrawList();
      return;
    }
  }
  // The rows show the top of the list again: a click picks what is shown.
  if (shownTop != 0) RedrawList();
}

// OK: a drive changes, an empty box does nothing, a name too long for SelectedName is refused;
// any other text is asked about.
void AskToConfirm() {
  if (DRIVECHANGE()) return;
  const char* text = BoxText();
  if (text[0] == 0) return;
  if (std::strlen(text) > kSelectedNameLen) {
    TOPMESSAGE("Name too long (at most 14 characters).");
    return;
  }
  YESNO(kSureQuestion, FileOkButton);
}

// The answer once the dialog closed with OK: the box's text, checked again, is the name.
void AnswerChosen() {
  const char* text = BoxText();
  const size_t n = std::strlen(text);
  if (n == 0 || n > kSelectedNameLen) {
    ViewMgr::CSendMsg(FileDlgOwner, ACT_FILE_CANCELLED, nullptr, 0, 0);
    return;
  }
  std::memmove(SelectedName, text, n + 1);
  ViewMgr::CSendMsg(FileDlgOwner, ACT_FILE_CHOSEN, nullptr, 0, 0);
}

}  // namespace

void FILEDIALOG(const char* mask, Object* owner, int eventId, const char* title) {
  if (FileDlg) return;
  std::snprintf(FileMask, sizeof FileMask, "%s", mask ? mask : "*.*");
  FileDlgOwner = owner;
  std::memset(FileDlgTitle, 0, sizeof FileDlgTitle);
  if (title) std::strncpy(FileDlgTitle, title, kFileTitleLen);
  Message request(nullptr, eventId, owner, 0, 0);
  FILEDIALOGHANDLER(&request);
}

int16_t SCANDIR(const char* mask) {
  // One search block for all: a search left unfinished at the end of the table ends with the
  // next one.
  static dos::ffblk blk;
  int n = 0;
  auto add = [&](const char* name, bool directory) {
    FileEntry& e = FileList[n++];
    std::snprintf(e.name, sizeof e.name, directory ? "%s\\" : "%s", name);
    e.attr = static_cast<BYTE>(blk.ff_attrib);
  };
  for (int found = dos::findfirst("*.*", &blk, dos::FA_DIREC); found == 0 && n < kFileListSize;
       found = dos::findnext(&blk))
    if (blk.ff_attrib & dos::FA_DIREC) add(blk.ff_name, true);
  for (int found = n < kFileListSize ? dos::findfirst(mask, &blk, 0) : -1;
       found == 0 && n < kFileListSize; found = dos::findnext(&blk))
    add(blk.ff_name, false);
  std::sort(FileList, FileList + n, [](const FileEntry& a, const FileEntry& b) {
    if (IsDirectory(a) != IsDirectory(b)) return IsDirectory(a);
    return std::strcmp(a.name, b.name) < 0;
  });
  return static_cast<int16_t>(n);
}

int16_t FILEDIALOGHANDLER(Message* msg) {
  switch (msg->actId) {
    case ACT_FILE_REQUEST:
      Open();
      return 0;
    case ACT_OPEN:
      if (!TitleShown) {
        TitleShown = true;
        ViewMgr::CSendMsg(TitleObj, ACT_DRAWN, nullptr, 0, 0);
      }
      return 0;
    case ACT_CLOSED:
      Destroy();  // the OK button that received this is gone too
      return 0;
    case ACT_OK:
      if (FileDlgOwner) AnswerChosen();
      FileDlgOwner = nullptr;
      return 0;
    case ACT_CANCEL:
      if (FileDlgOwner) ViewMgr::CSendMsg(FileDlgOwner, ACT_FILE_CANCELLED, nullptr, 0, 0);
      FileDlgOwner = nullptr;
      return 0;
    case ACT_YES:
      ViewMgr::CSendMsg(FileDlg, ACT_OK, FileOkButton, 0, 0);
      return 0;
    case ACT_KEY:
      if (msg->ToObj == FileNameBox && msg->keyDown == KEY_ENTER && !DRIVECHANGE()) APPLYMASK();
      [[fallthrough]];
    case ACT_MOUSE:
    case ACT_LEFT:
      break;
    default:
      return 0;
  }
  if (!FileDlg || Button::CAction(msg, kLeftButtonOnly) != kClickDone) return 0;
  switch (msg->ToObj->CGetID()) {
    case kFileOkId:
      AskToConfirm();
      break;
    case kFileCancelId:
      ViewMgr::CSendMsg(FileDlg, ACT_CANCEL, msg->ToObj, 0, 0);
      break;
    case kFileNameBoxId:
      if (!DRIVECHANGE()) APPLYMASK();
      break;
    default:
      break;
  }
  return 0;
}

int16_t FILEROW(Message* msg) {
  auto* row = static_cast<ScrObj*>(msg->ToObj);
  const int i = row->CGetID() - kFileRow0Id + FileTop;
  if (msg->actId == ACT_DRAWN) {
    if (row->CMouseOnMe()) VgaMouseHide();
    row->CClrContext(Background());
    if (i < FileCount) {
      const char* name = FileList[i].name;
      __PRINTMSGMA(row->x1() + 2, V_CENTERMSGY(row->y1(), row->y2()), DefColors[kTextColour],
                   Background(), V_STRPIXELLEN(name), name);
    }
    return 0;
  }
  if (msg->actId != ACT_MOUSE || msg->mouButton != (MB_RELEASED | MB_LEFT) || i >= FileCount)
    return 0;
  // One click is enough: a directory is entered, a file's name goes into the text box.
  if (IsDirectory(FileList[i])) {
    char dir[sizeof FileList[i].name];
    std::snprintf(dir, sizeof dir, "%s", FileList[i].name);
    dir[std::strlen(dir) - 1] = 0;
    CHANGEDIR(dir);
  } else {
    std::snprintf(SelectedName, sizeof SelectedName, "%s", FileList[i].name);
    FileNameBox->CSetName(SelectedName);
    ViewMgr::CSendMsg(FileNameBox, ACT_DRAWN, nullptr, 0, 0);
  }
  return 0;
}

int16_t FILESCROLLARROW(Message* msg) {
  Button::CAction(msg, kAnyButton);
  if (!REPEATSTEP(msg)) return 0;
  const bool up = msg->ToObj->CGetID() == kFileUpId;
  if (up && FileTop > 0) {
    --FileTop;
    RedrawList();
  } else if (!up && FileTop + kFileRows < FileCount) {
    ++FileTop;
    RedrawList();
  }
  return 0;
}

int16_t FILESCROLLBAR(Message* msg) {
  auto* bar = static_cast<ScrObj*>(msg->ToObj);
  if (!Bar.measured) {
    Bar.measured = true;
    Bar.length = bar->y2() - bar->y1() - 1;
    Bar.top = bar->y1() + 1;
    Bar.left = bar->x1() + 1;
    Bar.right = bar->x2() - 1;
  }
  if (msg->actId == ACT_DRAWN) {
    DrawThumb();
    return 0;
  }
  if (msg->actId != ACT_MOUSE) return 0;
  if (msg->mouButton & MB_RELEASED) {
    EndDrag();
    return 0;
  }
  // A thumb that fills the track has nowhere to go.
  if (msg->mouButton != (MB_PRESSED | MB_LEFT) || ThumbHeight() == Bar.length - 1) return 0;
  if (!Bar.dragging) {
    Bar.dragging = true;
    VgaMouseWindow(Bar.left, Bar.top, Bar.right, bar->y2() - 1);
    const bool onThumb = Bar.thumbY <= objMouseY && objMouseY <= Bar.thumbY + Bar.thumbH;
    Bar.grab = onThumb ? objMouseY - Bar.thumbY - 1 : Bar.thumbH / 2;
    // Held-button messages only when the mouse moves.
    ViewMgr::CSetHoldRepeat(0);
  }
  int y = objMouseY - Bar.grab;
  if (bar->y2() < y + Bar.thumbH) y = bar->y2() - Bar.thumbH;
  int top = (y - Bar.top) * FileCount / Bar.length;
  if (top < 0) top = 0;
  if (top + kFileRows >= FileCount) top = FileCount - kFileRows;
  if (top != FileTop) {
    FileTop = static_cast<int16_t>(top);
    RedrawList();
  }
  return 0;
}

int16_t FILEDLGTITLE(Message* msg) {
  if (msg->actId != ACT_DRAWN) return 0;
  auto* title = static_cast<ScrObj*>(msg->ToObj);
  __PRINTMSGMA(V_CENTERMSGX(title->x1(), title->x2(), FileDlgTitle),
               V_CENTERMSGY(title->y1(), title->y2()), DefColors[kTextColour], Background(),
               V_STRPIXELLEN(FileDlgTitle), FileDlgTitle);
  return 0;
}
