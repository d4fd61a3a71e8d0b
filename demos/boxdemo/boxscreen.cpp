// The main screen of boxdemo and boxdemo2 and the handlers of their buttons.
#include "demos/boxdemo/boxscreen.h"

#include <cstring>

#include "demos/boxdemo/boxdemo_layout.h"
#include "demos/common/memtext.h"
#include "demos/panning/vidpan.h"
#include "platform/pc/dos.h"
#include "toolkit/beep.h"
#include "toolkit/button.h"
#include "toolkit/chkbox.h"
#include "toolkit/dialog.h"
#include "toolkit/timer.h"

ViewMgr BoxScreen;

namespace {

constexpr BYTE kCompletedClick = MB_RELEASED;
constexpr BYTE kLeftOnly = MB_LEFT;

// The caption lives here: the button only points at it.
char MemoryText[demos::kCoreLeftChars];
// Starts false, so the first click switches to the fixed set and the second one back.
bool FixedColours = false;

// Runs the button's own click handling on the message; true only for the release that completes a
// left click.
bool Clicked(Message* msg) {
  return Button::CAction(msg, kLeftOnly) == kCompletedClick;
}

}  // namespace

int16_t MemoryHandler(Message* msg) {
  if (!Clicked(msg)) return 0;
  auto* button = static_cast<Button*>(msg->ToObj);
  button->CSetName(demos::FormatCoreLeft(MemoryText, sizeof MemoryText, demos::FreeMemory()));
  button->CShowObject();
  return 0;
}

int16_t QuitHandler(Message* msg) {
  // The question below is given the button as its requester, so a "yes" arrives here as a message
  // of its own, before any test for a click.
  if (msg->actId == ACT_YES) {
    BoxScreen.CStopLoop();
    return 0;
  }
  if (!Clicked(msg)) return 0;
  // Null when object 30 is not registered or is no check box; the question is then asked.
  auto* check = dynamic_cast<CheckBox*>(BoxScreen.CGetObject(boxdemo::kQuitCheckId));
  if (check && check->CStatus())
    BoxScreen.CStopLoop();
  else
    YESNO(boxdemo::kQuitQuestion, msg->ToObj);
  return 0;
}

int16_t ChangeColorHandler(Message* msg) {
  if (!Clicked(msg)) return 0;
  Beep(boxdemo::kChangeToneHz, boxdemo::kChangeToneMs);
  FixedColours = !FixedColours;
  if (FixedColours)
    std::memcpy(DefColors, boxdemo::kFixedColours, sizeof boxdemo::kFixedColours);
  else
    v_ResetColors();
  // Redraws everything, as objects already on the screen were drawn with the previous set.
  BoxScreen.CShowAllObject();
  return 0;
}

int RunBoxScreen() {
  vormel_Init();
  v_LoadPalette();
  BoxScreen.CShowAllObject();
  Timer::CInstallTimer(1, 0xFFFF);
  BoxScreen.CMgrLoop();
  // Taken down in reverse order of the start: the timer first, then the video.
  Timer::CRemoveTimer();
  vormel_DeInit();
  return 0;
}
