// kelvane's Mode X back end: start and stop of the screen, the system colours, the user font
// and the kit's cursor.
#include "toolkit/modex/vidmodex.h"

#include <string>

#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"

namespace {

bool CtrlBreakInstalled = false;

constexpr int kFontHeader = 4;

// The kit draws from the file's bytes as they stand: a file too short for its header or for
// the record of its first character would make it read past the end.
bool FontFileUsable(const BYTE* font, WORD size) {
  if (size < kFontHeader) return false;
  int height = font[2];
  int record = height + (font[3] == 0 ? 1 : 0);
  return size >= kFontHeader + record;
}

}  // namespace

int vormel_Init() {
  VgaTextMode();
  VgaSetMode(1, 320);
  VgaSetDoubleBuffer(256);
  VgaTextInit();
  VgaSetFont(v_LoadUserFont() == 1 ? 2 : 0);
  VgaMouseInit();
  VgaCursorColor = static_cast<BYTE>(DefColors[8] & 0xFF);
  if (!CtrlBreakInstalled) {
    dos::ctrlbrk(v_CtrlBreak);
    CtrlBreakInstalled = true;
  }
  ActivePage = VgaVisiblePage;
  return 0;
}

void vormel_DeInit() {
  VgaMouseHide();
  VgaMouseOff();
  VgaTextMode();
}

void v_ResetColors() {
  static constexpr WORD kDefaults[6] = {3, 6, 1, 4, 2, 5};
  for (int i = 0; i < 6; ++i) DefColors[i] = kDefaults[i];
}

int v_LoadUserFont() {
  std::string path = ProgDir ? ProgDir : "";
  path += "SMALTHIN.FNT";
  if (!UserFont) {
    WORD size = 0;
    BYTE* font = READFILE(path.c_str(), size, nullptr);
    if (font && !FontFileUsable(font, size)) {
      delete[] font;
      font = nullptr;
    }
    UserFont = font;
    UserFontSize = font ? size : 0;
  }
  if (UserFont && VgaRegisterFont(UserFont, UserFontSize)) return 1;
  path += " : Load failed.";
  __PRINTMSG(0, 225, DefColors[1], DefColors[0], V_STRPIXELLEN(path.c_str()), path.c_str());
  return 0;
}

// kelvane's cursor is the kit's: texts hide it when they would touch it, widgets hide it before
// they draw, and the view manager shows it again on its idle passes.
int16_t __PRINTMSGMA(int x, int y, int fg, int bg, int width, const char* text) {
  if (v_MouseNearText(x, y, width)) VgaMouseHide();
  return __PRINTMSG(x, y, fg, bg, width, text);
}

void vi_MouseHide() {
  VgaMouseHide();
}

void vi_MouseShow() {
  VgaMouseShow();
}
