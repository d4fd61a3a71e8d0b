// The video interface's test program: starts the Mode X screen with the user font found next
// to itself, draws outlines, filled boxes and a centred text in the system colours, beeps, and
// waits for a key before it returns to text mode.
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/tests/vidprobe_layout.h"
#include "toolkit/modex/vidmodex.h"

int dos_main(int /*argc*/, char* argv[]) {
  using namespace vidprobe;
  SETPROGDIR(argv[0]);
  v_ResetColors();
  vormel_Init();

  VgaFillRect(0, 0, 320, kScreenBottom, ActivePage, DefColors[0]);
  for (const Box& b : kBoxes) {
    __RECTANGLE(b.x1, b.y1, b.x2, b.y2, DefColors[b.outline_role], ActivePage);
    VgaFillRect(b.x1 + kInset, b.y1 + kInset, b.x2 - kInset + 1, b.y2 - kInset + 1, ActivePage,
                DefColors[b.fill_role]);
  }
  int x = V_CENTERMSGX(kTextX1, kTextX2, kText);
  int y = V_CENTERMSGY(kTextY1, kTextY2);
  __PRINTMSG(x, y, DefColors[1], DefColors[0], V_STRPIXELLEN(kText), kText);

  dos::sound(kToneHz);
  dos::delay(kToneMs);
  dos::nosound();

  while (!dos::kbhit()) {
  }
  dos::getch();
  vormel_DeInit();
  PopDir(nullptr);
  return 0;
}
