// The toolkit's test program (not shipped): two buttons, two check boxes and a yes/no question
// on a Mode X main screen. The answer fills a box and is printed on standard output; F12 ends.
#include <cstdio>

#include "toolkit/button.h"
#include "toolkit/chkbox.h"
#include "toolkit/dialog.h"
#include "toolkit/fileutil.h"
#include "toolkit/tests/tkprobe_layout.h"
#include "toolkit/timer.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

namespace {

using namespace tkprobe;

ScrObj* AnswerBox = nullptr;

int16_t AskHandler(Message* msg) {
  if (Button::CAction(msg, 1) == 0x80) YESNO(kQuestion, AnswerBox);
  return 0;
}

int16_t PlainHandler(Message* msg) {
  Button::CAction(msg, 0);
  return 0;
}

int16_t AnswerHandler(Message* msg) {
  if (msg->actId != ACT_YES && msg->actId != ACT_NO) return 0;
  const bool yes = msg->actId == ACT_YES;
  vi_MouseHide();
  AnswerBox->CClrContext(yes ? kYesColour : kNoColour);
  std::printf("answer %s\n", yes ? "yes" : "no");
  std::fflush(stdout);
  return 0;
}

void DrawPattern() {
  vi_Fill(0, 0, 319, 239, DefColors[0]);
  // Diagonal stripes: any pixel the dialog fails to put back shows.
  for (int x = kPattern.x1; x <= kPattern.x2; ++x)
    vi_Line(x, kPattern.y1, x, kPattern.y2, 16 + (x % 9));
  for (int y = kPattern.y1; y <= kPattern.y2; y += 5)
    vi_Line(kPattern.x1, y, kPattern.x2, y, 30 + (y % 7));
}

}  // namespace

int dos_main(int /*argc*/, char* argv[]) {
  SETPROGDIR(argv[0]);
  v_ResetColors();
  vormel_Init();
  DrawPattern();

  ViewMgr MainScreen(0, 0, 319, 239);
  Button ask(kAsk.x1, kAsk.y1, kAsk.x2, kAsk.y2, AskHandler, 1, "Ask");
  Button plain(kPlain.x1, kPlain.y1, kPlain.x2, kPlain.y2, PlainHandler, 2, "Plain");
  CheckBox check1(kCheck1.x1, kCheck1.y1, kCheck1.x2, kCheck1.y2, 3);
  CheckBox check2(kCheck2.x1, kCheck2.y1, kCheck2.x2, kCheck2.y2, 4);
  ScrObj answer(kAnswer.x1, kAnswer.y1, kAnswer.x2, kAnswer.y2, AnswerHandler, 5);
  AnswerBox = &answer;
  MainScreen.CRegObject(&ask);
  MainScreen.CRegObject(&plain);
  MainScreen.CRegObject(&check1);
  MainScreen.CRegObject(&check2);
  check2.CUpdate(1);

  MainScreen.CShowAllObject();
  answer.CShowObject();
  Timer::CInstallTimer(1, 0xFFFF);
  MainScreen.CMgrLoop();
  Timer::CRemoveTimer();
  vormel_DeInit();
  PopDir(nullptr);
  return 0;
}
