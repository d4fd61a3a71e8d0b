#pragma once
// kelvane's one screen: the 50 objects of the main screen, built and bound once, and the view
// manager that runs it. Its keyboard handler takes the editor's function keys (F1 help, F2
// text colours, F11 help authoring, F12 end); its message delivery goes to the help handlers
// instead of the receivers while a help mode is on (EditorMode 1 and 2).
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

// Main-screen object ids with a meaning of their own elsewhere.
enum : WORD {
  kLeftGridId = 300,
  kRightGridId = 302,
  kPaletteButtonId = 305,
  kColorSelectorId = 301,
  kFirstStripId = 308,
  kDosShellId = 316,
  kUndoId = 317,
  kHelpId = 349,
};
constexpr int kMainObjectCount = 50;

// Creates the 50 objects on the heap and registers them in table order.
void BUILDMAINSCREEN(MainViewMgr* mgr);
// View slots and their strips, the grids and their boxes, the colour listeners.
void BINDMAINSCREEN(MainViewMgr* mgr);

// The tool icon of the receiver, centred on it, on actId 5 only; 0.
int16_t PAINTICON(Message* msg);
// The icon a main-screen id shows, or null.
const BYTE* IconOfId(WORD id);
int16_t SLOTSTRIP(Message* msg);
int16_t HELPBUTTON(Message* msg);
