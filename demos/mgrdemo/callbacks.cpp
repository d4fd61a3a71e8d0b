// mgrdemo's callbacks: two spinners that turn one step a pass (the second only while the work
// area's loop runs), the mouse position, and the end of the program on any key.
#include <cstdio>

#include "demos/mgrdemo/mgrdemo.h"
#include "demos/mgrdemo/mgrdemo_layout.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/vidinter.h"

using namespace mgrdemo;

char Text[kTextChars];

namespace {

constexpr int kSpinnerSteps4 = sizeof kSpinnerSteps - 1;

char NextStep(int& index) {
  const char c = kSpinnerSteps[index];
  index = (index + 1) % kSpinnerSteps4;
  return c;
}

}  // namespace

// Every text that changes while the mouse may rest on it hides the cursor first: drawn under
// a shown cursor, it would be overwritten by the cursor's saved background when that moves.
void ShowText(int x, int y, const char* text, int width) {
  ShowTextIn(x, y, kTextFg, kTextBg, text, width);
}

void ShowTextIn(int x, int y, int fg, int bg, const char* text, int width) {
  __PRINTMSGMA(x, y, fg, bg, width < 0 ? V_STRPIXELLEN(text) : width, text);
}

int16_t Spinner1(const Object* slave) {
  static bool labelled = false;
  static int index = 0;
  if (!labelled) {
    std::snprintf(Text, sizeof Text, "my ID: %u", static_cast<unsigned>(slave ? slave->ObjID : 0));
    ShowText(kSlaveIdX, kSlaveIdY, Text);
    labelled = true;
  }
  std::snprintf(Text, sizeof Text, " %c", NextStep(index));
  ShowTextIn(kSpinner1X, kSpinner1Y, kTextBg, kTextFg, Text, kSpinner1Width);
  return INTC_STAY;
}

int16_t Spinner2(const Object* /*unused*/) {
  static int index = 0;
  std::snprintf(Text, sizeof Text, "%c", NextStep(index));
  ShowText(kSpinner2X, kSpinner2Y, Text, kSpinner2Width);
  return INTC_STAY;
}

int16_t ExitOnKey(const Object* /*unused*/) {
  static bool first = true;
  if (first) {
    // Keys typed before the first pass do not count.
    while (dos::kbhit()) dos::getch();
    ShowTextIn(kExitTextX, kExitTextY, kExitTextColour, 0, kExitText, 0);
    first = false;
  }
  if (dos::kbhit()) EndProgram();
  return INTC_STAY;
}

int16_t ShowPosition(const Object* /*unused*/) {
  static int last_x = 0, last_y = 0;
  const int x = VgaMouseX, y = VgaMouseY;
  if (x == last_x && y == last_y) return INTC_STAY;
  last_x = x;
  last_y = y;
  std::snprintf(Text, sizeof Text, "X= %d  Y= %d%s", x, y, Drawing ? " !!!" : "");
  ShowText(kPositionX, kPositionY, Text, kPositionWidth);
  return INTC_STAY;
}
