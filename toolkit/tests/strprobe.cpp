// The text boxes' test program (not shipped): three boxes and a button on a Mode X screen.
// Every key and the mouse messages 1 and 3 that reach the program's handler are printed on
// standard output, with what the box holds at Enter; the button prints every box. F12 ends.
#include <cstdio>
#include <cstring>

#include "toolkit/button.h"
#include "toolkit/fileutil.h"
#include "toolkit/strbox.h"
#include "toolkit/tests/strprobe_layout.h"
#include "toolkit/timer.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

namespace {

using namespace strprobe;

// A writable array, so that a box editing the caller's text in place would change it and the
// report would print "changed".
char Greeting[] = "Hello";
// The extra element is never written and stays zero, which ends the string.
char LongText[kLongLength + 1];
StrBox* Boxes[3] = {};
// In the order of the box IDs, since PrintState looks up ObjID - 1.
const char* Given[3] = {nullptr, Greeting, LongText};

// Tells the states apart by pointer, not by content, so a text retyped exactly as given still
// prints "own". Null is tested first because box 1 was given null as well.
void PrintState(const StrBox& box) {
  const char* text = const_cast<StrBox&>(box).CStr();
  const int i = box.ObjID - 1;
  if (!text)
    std::printf("null");
  else if (text == StrBox::EditPool)
    std::printf("editing %s", text);
  else if (text == Given[i])
    std::printf("given %s", text);
  else
    std::printf("own %s", text);
}

// The cast holds because this handler is passed to StrBox objects alone.
int16_t BoxHandler(Message* msg) {
  auto* box = static_cast<StrBox*>(msg->ToObj);
  if (msg->actId == ACT_KEY) {
    std::printf("box %d key %d", static_cast<int>(box->ObjID), msg->keyDown);
    if (msg->keyDown == KEY_ENTER) {
      std::printf(" ");
      PrintState(*box);
    }
    std::printf("\n");
  } else if (msg->actId == ACT_ABANDON || msg->actId == ACT_LEFT) {
    std::printf("box %d act %d\n", static_cast<int>(box->ObjID), msg->actId);
  }
  std::fflush(stdout);
  return 0;
}

int16_t ReportHandler(Message* msg) {
  // Other results of CAction print nothing, which keeps the report to one for each click.
  if (Button::CAction(msg, 1) != 0x80) return 0;
  for (const StrBox* box : Boxes) {
    std::printf("box %d: ", static_cast<int>(box->ObjID));
    PrintState(*box);
    std::printf("\n");
  }
  std::printf("greeting %s\n", std::strcmp(Greeting, kGreetingText) == 0 ? "intact" : "changed");
  std::fflush(stdout);
  return 0;
}

}  // namespace

// The widgets are locals that the pointers in Boxes refer to, so they must outlive CMgrLoop.
// LongText is filled and Boxes is set before the loop can deliver a message.
int dos_main(int /*argc*/, char* argv[]) {
  SETPROGDIR(argv[0]);
  for (int i = 0; i < kLongLength; ++i) LongText[i] = LongChar(i);
  v_ResetColors();
  vormel_Init();
  vi_Fill(0, 0, 319, 239, DefColors[0]);

  ViewMgr MainScreen(0, 0, 319, 239);
  StrBox name(kName.x1, kName.y1, kName.x2, kName.y2, 1, nullptr, BoxHandler);
  StrBox greeting(kGreeting.x1, kGreeting.y1, kGreeting.x2, kGreeting.y2, 2, Greeting, BoxHandler);
  StrBox longBox(kLong.x1, kLong.y1, kLong.x2, kLong.y2, 3, LongText, BoxHandler);
  Button report(kReport.x1, kReport.y1, kReport.x2, kReport.y2, ReportHandler, 4, "Report");
  Boxes[0] = &name;
  Boxes[1] = &greeting;
  Boxes[2] = &longBox;
  MainScreen.CRegObject(&name);
  MainScreen.CRegObject(&greeting);
  MainScreen.CRegObject(&longBox);
  MainScreen.CRegObject(&report);

  MainScreen.CShowAllObject();
  // With 1 as its first argument the timer chip is not reprogrammed, so 0xFFFF goes unused, and
  // each tick is passed on to the previous handler.
  Timer::CInstallTimer(1, 0xFFFF);
  MainScreen.CMgrLoop();
  Timer::CRemoveTimer();
  vormel_DeInit();
  PopDir(nullptr);
  return 0;
}
