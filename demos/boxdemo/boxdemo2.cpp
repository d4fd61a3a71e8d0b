// boxdemo2: boxdemo's smaller screen, "Quit" (which always asks), one text box, one check box
// and "Change Color".
#include "demos/boxdemo/boxdemo_layout.h"
#include "demos/boxdemo/boxscreen.h"
#include "toolkit/button.h"
#include "toolkit/chkbox.h"
#include "toolkit/strbox.h"

int dos_main(int /*argc*/, char* /*argv*/[]) {
  using namespace boxdemo;
  Button quit(kQuit.x1, kQuit.y1, kQuit.x2, kQuit.y2, QuitHandler, kQuitId, kQuitCaption);
  const TextBox& t = kTextBoxes[kBoxdemo2TextBox];
  StrBox box(t.rect.x1, t.rect.y1, t.rect.x2, t.rect.y2, t.id, t.text, nullptr);
  CheckBox check(kCheck.x1, kCheck.y1, kCheck.x2, kCheck.y2, kCheckId);
  Button change(kChangeColor.x1, kChangeColor.y1, kChangeColor.x2, kChangeColor.y2,
                ChangeColorHandler, kChangeColorId, kChangeColorCaption);

  BoxScreen.CRegObject(&quit);
  BoxScreen.CRegObject(&box);
  BoxScreen.CRegObject(&check);
  BoxScreen.CRegObject(&change);
  return RunBoxScreen();
}
