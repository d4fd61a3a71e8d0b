#pragma once
// kelvane's one screen: the 50 objects of the main screen, built and bound once, and the view
// manager that runs it. Its keyboard handler takes the editor's function keys (F1 help, F2
// text colours, F11 help authoring, F12 end); its message delivery goes to the help handlers
// instead of the receivers while a help mode is on (EditorMode 1 and 2).
#include "editor/state/ids.h"
#include "toolkit/viewmgr.h"

class MainViewMgr : public ViewMgr {
 public:
  MainViewMgr() = default;
  ~MainViewMgr() override = default;

  void ObjHandler() override;
  void KeyBoardHandler() override;
};

// The main view manager: constructed before dos_main runs, destroyed after it returns.
extern MainViewMgr MainScreen;

// Creates the 50 objects on the heap and registers them in table order.
void BUILDMAINSCREEN(MainViewMgr* mgr);
// View slots and their strips, the grids and their boxes, the colour listeners.
void BINDMAINSCREEN(MainViewMgr* mgr);

int16_t SLOTSTRIP(Message* msg);
