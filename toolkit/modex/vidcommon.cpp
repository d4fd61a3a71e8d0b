// What every back end on the Mode X kit shares: the system colours, the drawing page, the user
// font's buffer, the outline and the Ctrl-Break answer.
#include "platform/modex/modex.h"
#include "toolkit/modex/vidmodex.h"

WORD DefColors[12];
WORD ActivePage = 0;
BYTE* UserFont = nullptr;
WORD UserFontSize = 0;

int v_CtrlBreak() {
  return 1;
}

void __RECTANGLE(int x1, int y1, int x2, int y2, int colour, WORD page) {
  VgaLine(x1, y1, x2, y1, colour, page);
  VgaLine(x1, y1, x1, y2, colour, page);
  VgaLine(x2, y1, x2, y2, colour, page);
  VgaLine(x1, y2, x2, y2, colour, page);
}
