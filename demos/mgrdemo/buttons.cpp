// The handlers of mgrdemo's buttons: the grid (double clicks, the free memory, the quit
// question, the tall button's clear), "Beep", the small two-tone button and the dialog test.
#include <cstdio>
#include <cstdlib>

#include "demos/common/memtext.h"
#include "demos/mgrdemo/mgrdemo.h"
#include "demos/mgrdemo/mgrdemo_layout.h"
#include "demos/panning/vidpan.h"
#include "platform/pc/dos.h"
#include "toolkit/beep.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/timer.h"

using namespace mgrdemo;

static_assert(kTextChars >= demos::kCoreLeftChars);

namespace {

constexpr BYTE kCompletedClick = MB_RELEASED;
constexpr BYTE kLeftOnly = MB_LEFT, kAnyButton = 0;
constexpr WORD kDoubleClick = 2;

void ClickRoutine(Message* msg) {
  v_HideCursor();
  auto* button = static_cast<Button*>(msg->ToObj);
  if (ViewMgr::CAddClick(msg) == kDoubleClick) {
    ViewMgr::nClickCount = 0;
    button->CDrawOutLine(kDoubleClickOutline);
  }
  switch (button->ObjID) {
    case kMemoryId:
      ShowText(kMemoryX, kMemoryY, demos::FormatCoreLeft(Text, sizeof Text, demos::FreeMemory()));
      break;
    case kQuitId:
      YESNO(kQuitQuestion, button);
      break;
    case kTallId:
      // To the drawing area while the work area's loop runs, which is when the tall button
      // can be clicked.
      if (CurrentMgr)
        ViewMgr::CSendMsg(CurrentMgr->CGetObject(kDrawingId), kActClear, button, 0, 0);
      break;
    default:
      break;
  }
  std::snprintf(Text, sizeof Text, "My ID: %d", button->ObjID);
  ShowText(kButtonIdX, kButtonIdY, Text);
}

}  // namespace

void EndProgram() {
  dos::delay(kExitDelayMs);
  Timer::CRemoveTimer();
  vormel_DeInit();
  std::exit(0);
}

int16_t GridHandler(Message* msg) {
  if (msg->actId == ACT_YES) EndProgram();
  if (Button::CAction(msg, kLeftOnly) == kCompletedClick) ClickRoutine(msg);
  return 0;
}

void SimulateMemoryClick(Object* caller) {
  Object* memory = MainMgr.CGetObject(kMemoryId);
  ViewMgr::CSendMsg(memory, ACT_MOUSE, caller, MB_LEFT | MB_PRESSED, 0);
  ViewMgr::CSendMsg(memory, ACT_MOUSE, caller, MB_LEFT | MB_RELEASED, 0);
}

int16_t BeepHandler(Message* msg) {
  ShowText(kLeftLetterX, kLetterY, "   ", kLetterFieldWidth);
  std::snprintf(Text, sizeof Text, "%d", msg->actId);
  ShowText(kActionX, kActionY, Text, kActionWidth);
  if (Button::CAction(msg, kAnyButton) != kCompletedClick) return 0;
  switch (msg->mouButton & MB_BUTTONS) {
    case MB_LEFT:
      ShowText(kLeftLetterX, kLetterY, "L", kLetterWidth);
      Beep(kBeepHz, kBeepMs);
      break;
    case MB_RIGHT:
      ShowText(kRightLetterX, kLetterY, "R", kLetterWidth);
      break;
    case MB_MIDDLE:
      ShowText(kMiddleLetterX, kLetterY, "B", kLetterWidth);
      break;
    default:
      break;
  }
  return 1;
}

int16_t TwoToneHandler(Message* msg) {
  if (Button::CAction(msg, kLeftOnly) != kCompletedClick) return 1;
  dos::delay(kTwoTonePauseMs);
  Beep(kTwoToneHz1, kTwoToneMs);
  dos::delay(kTwoTonePauseMs);
  Beep(kTwoToneHz2, kTwoToneMs);
  return 1;
}

int16_t DialogTestHandler(Message* msg) {
  if (msg->actId == ACT_OPEN) return 0;
  if (Button::CAction(msg, kLeftOnly) == kCompletedClick) {
    // Made and destroyed without opening: nothing may show, nothing may be lost.
    Dialog test(10, 10, 200, 30, nullptr, 0);
  }
  return 0;
}
