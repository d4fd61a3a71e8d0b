#pragma once
// Between mgrdemo's files: the main manager, the handlers and callbacks that main installs,
// and the little state they share.
#include <cstddef>

#include "toolkit/dialog.h"
#include "toolkit/manager.h"
#include "toolkit/object.h"
#include "toolkit/viewmgr.h"

// mgrdemo's own loops leave the keyboard to the exit callback, which looks at it first on
// every pass. A key that the view manager read instead (one that came in while the pass was
// under way) would go to the object under the mouse and never end the program.
template <class Manager>
class KeysToExit : public Manager {
 public:
  using Manager::Manager;
  void KeyBoardHandler() override {}
};
using DemoViewMgr = KeysToExit<ViewMgr>;
using DemoDialog = KeysToExit<Dialog>;

// A view manager whose loop ends on a press outside it; nothing of its own beyond that.
class SlaveViewMgr : public ViewMgr {
 public:
  SlaveViewMgr(int x1, int y1, int x2, int y2, ListNode* boss, OBJH handler, WORD id)
      : ViewMgr(x1, y1, x2, y2, boss, handler, id, 1) {}
};

extern DemoViewMgr MainMgr;

// Set while a stroke is drawn in the drawing area: the position line says so.
extern bool Drawing;

// The formatting buffer of the texts: room for the longest of them ("X= %d  Y= %d !!!" with
// the widest ints, or the free-memory caption).
constexpr std::size_t kTextChars = 48;
extern char Text[kTextChars];
// Draws a text in the demo's colours, the background box as wide as `width` (-1: the text's),
// with the cursor out of the way.
void ShowText(int x, int y, const char* text, int width = -1);
void ShowTextIn(int x, int y, int fg, int bg, const char* text, int width = -1);

// Handlers.
int16_t GridHandler(Message* msg);
int16_t NextHandler(Message* msg);
int16_t DialogTestHandler(Message* msg);
int16_t BeepHandler(Message* msg);
int16_t TwoToneHandler(Message* msg);
int16_t WorkAreaHandler(Message* msg);
int16_t DrawingHandler(Message* msg);

// Callbacks.
int16_t Spinner1(const Object* slave);
int16_t Spinner2(const Object* unused);
int16_t ExitOnKey(const Object* unused);
int16_t ShowPosition(const Object* unused);

// Queues a left click on grid button 2, from `caller`: it shows the free memory, so each step
// of the chain of dialogs shows whether memory comes back.
void SimulateMemoryClick(Object* caller);
// Waits a moment, removes the timer, returns to text mode and ends the program with exit code 0.
[[noreturn]] void EndProgram();
