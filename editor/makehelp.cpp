#include "editor/makehelp.h"

#include <cstdio>
#include <cstring>

#include "editor/commands/help.h"
#include "editor/mainscreen.h"
#include "editor/startup.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"
#include "toolkit/manager.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

namespace {

// The console is in text mode: a message stays there until a key is pressed.
void Fail(const char* what) {
  std::perror(what);
  ViewMgr::ReadKey();
}

// The entry's template, the outside editor, and the edited entry appended to the help file.
// After a file fails to open, nothing is read from it or written to it and the step ends: the
// help file grows only by an entry as the author left it.
void AUTHORENTRY(WORD id) {
  char temp[dos::MAXPATH + 16], help[dos::MAXPATH + 16];
  std::snprintf(temp, sizeof temp, "%ssprhelpt.tmp", ProgDir ? ProgDir : "");
  std::snprintf(help, sizeof help, "%shelp.txt", ProgDir ? ProgDir : "");

  FILE* out = dos::fopen(temp, "wt");
  if (!out) return Fail("Error opening file");
  std::fprintf(out, ".ID%d\n.CMT\n.BMP\n.BEGIN\n", id);
  std::fclose(out);

  // A text editor that cannot start leaves the template as it is: it is appended all the same.
  if (dos::spawnl(dos::P_WAIT, "c:\\boot\\q.exe", "q.exe", temp, nullptr) == -1)
    Fail("Error from spawnle");

  FILE* in = dos::fopen(temp, "rt");
  if (!in) return Fail("Error opening file");
  FILE* file = dos::fopen(help, "at");
  if (!file) {
    std::fclose(in);
    return Fail("Error opening help.txt");
  }
  char line[1024];
  bool lineOpen = false;  // the last text copied did not end its line
  while (std::fgets(line, sizeof line, in)) {
    std::fprintf(file, "%s", line);
    const size_t n = std::strlen(line);
    lineOpen = n > 0 && line[n - 1] != '\n';
  }
  // An edited entry whose last line has no line end still gets its end line on a line of its
  // own, or the next entry would run into it.
  if (lineOpen) std::fputc('\n', file);
  std::fprintf(file, "~\n");
  std::fclose(file);
  std::fclose(in);
}

}  // namespace

int16_t MAKEHELPHANDLER(Message* msg) {
  if ((msg->mouButton & MB_RELEASED) && MakeHelp) {
    EditorMode = kNormalMode;
    vormel_DeInit();
    AUTHORENTRY(msg->ToObj->CGetID());
    EDITORINIT();
    if (CurrentMgr != &MainScreen)
      if (auto* mgr = dynamic_cast<ViewMgr*>(CurrentMgr)) mgr->CShowAllObject();
  }
  // Without "makehelp" the mode ends with this message; with it, it lasts until a click on a
  // control, with the arrow pointer meanwhile.
  if (!MakeHelp) EditorMode = kNormalMode;
  if (EditorMode == kNormalMode)
    ENDHELPMODE();
  else
    VgaMouseCursor(ArrowCursor, DefColors[kCursorColour] & 0xFF);
  return 0;
}
