// mgrdemo: the toolkit's managers and callbacks. A work area with its own view manager holds a
// free-hand drawing area; 45 small buttons answer clicks and double clicks, one opens a chain
// of dialogs, one shows the free memory, one asks whether to quit; "Beep" shows the action of
// every message it gets; spinners show the loops turning; any key ends the program.
#include "demos/mgrdemo/mgrdemo.h"
#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/panning/vidpan.h"
#include "toolkit/beep.h"
#include "toolkit/button.h"
#include "toolkit/timer.h"

using namespace mgrdemo;

DemoViewMgr MainMgr;

namespace {

constexpr BBOOL kGlobal = 0, kPrivate = 1;

Button* MakeGridButton(int id) {
  const Rect r = GridButton(id);
  return new Button(r.x1, r.y1, r.x2, r.y2, GridHandler, static_cast<WORD>(id));
}

}  // namespace

int dos_main(int /*argc*/, char* /*argv*/[]) {
  vormel_Init();

  DemoViewMgr work(kWorkArea.x1, kWorkArea.y1, kWorkArea.x2, kWorkArea.y2, nullptr, WorkAreaHandler,
                   kWorkAreaId, 1);
  ScrObj drawing(kDrawing.x1, kDrawing.y1, kDrawing.x2, kDrawing.y2, DrawingHandler, kDrawingId);
  Button tall(kTall.x1, kTall.y1, kTall.x2, kTall.y2, GridHandler, kTallId);
  work.CRegInt(Spinner2, nullptr, kPrivate);
  work.CRegObject(&drawing);
  work.CRegObject(&tall);
  ViewMgr::CSendMsg(&drawing, kActClear, nullptr, 0, 0);
  tall.CShowObject();

  // On the heap for the whole run; the main manager's list keeps them.
  for (int id = 1; id <= kGridButtons; ++id) {
    Button* button = MakeGridButton(id);
    MainMgr.CRegObject(button);
    button->CShowObject();
  }
  MainMgr.CGetObject(kChainId)->CSetHandler(NextHandler);
  MainMgr.CGetObject(kDialogTestId)->CSetHandler(DialogTestHandler);

  Button beep(kBeep.x1, kBeep.y1, kBeep.x2, kBeep.y2, BeepHandler, kBeepId, "Beep");
  Button two_tone(kTwoTone.x1, kTwoTone.y1, kTwoTone.x2, kTwoTone.y2, TwoToneHandler, kTwoToneId);
  beep.CShowObject();
  two_tone.CShowObject();
  MainMgr.CRegObject(&beep);
  MainMgr.CRegObject(&two_tone);
  MainMgr.CRegObject(&work);

  SlaveViewMgr slave(kSlave.x1, kSlave.y1, kSlave.x2, kSlave.y2, nullptr, nullptr, kSlaveId);
  MainMgr.CRegObject(&slave);

  MainMgr.CRegInt(Spinner1, &slave, kGlobal);
  MainMgr.CRegInt(ExitOnKey, nullptr, kGlobal);
  MainMgr.CRegInt(ShowPosition, nullptr, kGlobal);

  v_LoadPalette();
  Timer::CInstallTimer(1, 0xFFFF);
  MainMgr.CMgrLoop();
  Timer::CRemoveTimer();
  vormel_DeInit();
  Beep(kBeepHz, 10);
  return 0;
}
