// kelvane, the sprite editor: builds its one screen, initialises, runs the main loop until F12
// (or Quit), and ends in the directory it was started from.
#include <cstring>

#include "editor/commands/libfile.h"
#include "editor/mainscreen.h"
#include "editor/startup.h"
#include "editor/state/state.h"
#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"
#include "toolkit/timer.h"
#include "toolkit/vidinter.h"

int dos_main(int argc, char* argv[]) {
  // Only the first 8 characters count: "makehelpers" turns help authoring on as well.
  if (argc == 2 && std::strncmp(argv[1], "makehelp", 8) == 0) MakeHelp = 1;
  BUILDMAINSCREEN(&MainScreen);
  BINDMAINSCREEN(&MainScreen);
  SETPROGDIR(argv[0]);
  EDITORINIT();
  Timer::CInstallTimer(1, 0xFFFF);
  LeftColor = LeftColorPending = static_cast<int16_t>(DefColors[kLeftMarkColour]);
  MainScreen.CMgrLoop();
  Timer::CRemoveTimer();
  vormel_DeInit();
  ENDLIBFILEREQUEST();
  PopDir(nullptr);
  return 0;
}
