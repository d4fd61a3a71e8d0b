// boxdemo: the toolkit's widgets on one screen. The memory button shows the free memory,
// "Quit" asks first unless its check box is on, five text boxes edit their texts, and
// "Change Color" switches the system colours between a fixed set and the ini file's.
#include "demos/boxdemo/boxdemo_layout.h"
#include "demos/boxdemo/boxscreen.h"
#include "toolkit/button.h"
#include "toolkit/chkbox.h"
#include "toolkit/strbox.h"

int dos_main(int /*argc*/, char* /*argv*/[]) {
  using namespace boxdemo;
  Button memory(kMemory.x1, kMemory.y1, kMemory.x2, kMemory.y2, MemoryHandler, kMemoryId,
                kMemoryCaption);
  Button quit(kQuit.x1, kQuit.y1, kQuit.x2, kQuit.y2, QuitHandler, kQuitId, kQuitCaption);
  CheckBox quit_check(kQuitCheck.x1, kQuitCheck.y1, kQuitCheck.x2, kQuitCheck.y2, kQuitCheckId);
  StrBox* boxes[5];
  for (int i = 0; i < 5; ++i) {
    const TextBox& t = kTextBoxes[i];
    boxes[i] = new StrBox(t.rect.x1, t.rect.y1, t.rect.x2, t.rect.y2, t.id, t.text, nullptr);
  }
  CheckBox check(kCheck.x1, kCheck.y1, kCheck.x2, kCheck.y2, kCheckId);
  Button change(kChangeColor.x1, kChangeColor.y1, kChangeColor.x2, kChangeColor.y2,
                ChangeColorHandler, kChangeColorId, kChangeColorCaption);

  BoxScreen.CRegObject(&memory);
  BoxScreen.CRegObject(&quit);
  BoxScreen.CRegObject(&quit_check);
  for (StrBox* box : boxes) BoxScreen.CRegObject(box);
  BoxScreen.CRegObject(&check);
  BoxScreen.CRegObject(&change);

  const int code = RunBoxScreen();
  for (StrBox* box : boxes) delete box;
  return code;
}
