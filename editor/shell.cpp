/*
 * On a completed left click, shuts the screen down, waits for the command interpreter run from
 * StartDir, then returns to ProgDir before initialising again.
 */
#include "editor/shell.h"

#include <cstdio>
#include <cstdlib>

#include "editor/commands/painticon.h"
#include "editor/startup.h"
#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"
#include "toolkit/vidinter.h"

int16_t DOSSHELL(Message* msg) {
  if (BUTTONFEEDBACK(msg, kLeftButtonOnly) != kClickDone) return 0;
  vormel_DeInit();
  CHDIR(StartDir);
  if (dos::spawnl(dos::P_WAIT, "c:\\command.com", nullptr) == -1) {
    std::perror("Error from spawnle");
    std::exit(2);
  }
  CHDIR(ProgDir);
  EDITORINIT();
  return 0;
}
