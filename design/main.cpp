// design, the dialog-layout editor: builds its main screen, starts the 16-colour screen, runs
// the main loop until Quit is confirmed or F12, and goes back to text mode.
#include "design/mainscreen.h"
#include "design/mouse/mousefun.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "platform/pc/dos.h"
#include "toolkit/timer.h"

int dos_main(int /*argc*/, char* /*argv*/[]) {
  SetupObjects();
  vormel_Init();
  mainMgr.CShowAllObject();
  SnapToGrid->CUpdate(1);
  ShowGrids();
  mouse_show();
  Timer::CInstallTimer(1, 0xFFFF);
  mainMgr.CMgrLoop();
  Timer::CRemoveTimer();
  vormel_DeInit();
  return 0;
}
