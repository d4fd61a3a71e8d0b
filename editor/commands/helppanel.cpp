#include "editor/commands/helppanel.h"

#include <cstring>

#include "editor/commands/help.h"
#include "editor/state/alloc.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/button.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

const char* const InfoLines[] = {
    "KELVANE",
    "the sprite editor of the Kelvane sprite tools",
    ".",
    "Draws the 256-colour sprites of Mode X games,",
    "up to 64 x 64 pixels, in two magnified grids,",
    "keeps them in sprite libraries and in planar-",
    "bitmap files, plays a library as an animation",
    "and edits the palette.",
    ".",
    "F1 or Help, then a click on any control, tells",
    "what that control does.",
    ".",
    "The tools: kelvane, the sprite editor; dorvick,",
    "the library utility; design, the dialog-layout",
    "editor; boxdemo, boxdemo2 and mgrdemo, the",
    "demonstrations of their windowing toolkit.",
    ".",
    "Written by the Kelvane sprite tools' team.",
    nullptr,
};

namespace {

// The panel's frame, inclusive.
constexpr int kLeft = 25, kTop = 20, kRight = 295, kBottom = 220;
constexpr int kTitleY = 22;
constexpr int kMessageX = 35;
constexpr int kLineChars = 512;  // lines of up to 511 characters
constexpr char kFinished[] = "I have finished reading this.";

bool RowFits(int y) {
  return y + VgaFontHeight <= HELPTEXTBOTTOM();
}

// One line of the panel, cut at the right edge of the text's place.
void PanelLine(int x, int y, int colour, const char* text) {
  V_LIMITPIXELPRINT(x, y, colour, DefColors[kBackgroundColour], kHelpTextX + kHelpTextWidth - x,
                    text);
}

}  // namespace

int HELPTEXTTOP() {
  return VgaFontHeight + 24;
}

int HELPTEXTBOTTOM() {
  return 213 - VgaFontHeight;
}

void PRINTHELPTEXT(FILE* fp) {
  char line[kLineChars];
  for (int y = HELPTEXTTOP(); RowFits(y) && std::fgets(line, sizeof line, fp) && line[0] != '~';
       y += VgaFontHeight) {
    // A line that begins with a NUL byte has nothing to cut.
    const size_t n = std::strlen(line);
    if (n > 0) line[n - 1] = '\0';
    PanelLine(kHelpTextX, y, DefColors[kTextColour], line);
  }
}

void NOHELPTEXT() {
  PanelLine(kMessageX, HELPTEXTTOP(), DefColors[kTextColour], "No help available for this.");
}

void BEGINMISSING() {
  PanelLine(kMessageX, HELPTEXTTOP(), DefColors[kTextColour], "Begin keyword missing. The help");
  // On the next row: three pixels higher, as the panel once had it, this line's background
  // would cut the bottom off the first one in an 8-pixel font.
  PanelLine(kMessageX, HELPTEXTTOP() + VgaFontHeight, DefColors[kTextColour],
            "file may be corrupt.");
}

void SHOWINFOLINES() {
  int y = HELPTEXTTOP();
  for (const char* const* line = InfoLines; *line; ++line) {
    if ((*line)[0] == '.') {
      y += 3;
      continue;
    }
    if (!RowFits(y)) break;
    PanelLine(kHelpTextX, y, DefColors[kInfoTextColour], *line);
    y += VgaFontHeight;
  }
}

void DRAWHELPPANEL(const char* title, WORD id, int16_t info) {
  VgaMouseHide();
  VgaFillRect(kLeft, kTop, kRight, kBottom, ActivePage, DefColors[kBackgroundColour]);
  // A raised double frame.
  __RECTANGLE(kLeft, kTop, kRight - 1, kBottom - 1, DefColors[kLightEdgeColour], ActivePage);
  __RECTANGLE(kLeft + 1, kTop + 1, kRight, kBottom, DefColors[kDarkEdgeColour], ActivePage);
  __PRINTMSGMA(V_CENTERMSGX(kLeft, kRight, title), kTitleY, DefColors[kTextColour],
               DefColors[kBackgroundColour], V_STRPIXELLEN(title), title);
  if (info) {
    SHOWINFOLINES();
    return;
  }
  char path[dos::MAXPATH + 16];
  std::snprintf(path, sizeof path, "%shelp.txt", ProgDir ? ProgDir : "");
  FILE* fp = dos::fopen(path, "rt");
  if (!fp) return;
  char line[kLineChars];
  char key[16];
  std::snprintf(key, sizeof key, "ID%u", static_cast<unsigned>(id));
  if (!GETMARKLINE('.', line, fp, key))
    NOHELPTEXT();
  else if (!GETMARKLINE('.', line, fp, "BEGIN"))
    BEGINMISSING();
  else
    PRINTHELPTEXT(fp);
  std::fclose(fp);
}

void SHOWHELP(const char* title, WORD id, int16_t info) {
  auto* panel = editoralloc::New<ViewMgr>();
  auto* button =
      editoralloc::New<Button>(kHelpTextX, 214 - VgaFontHeight, kHelpTextX + kHelpTextWidth, 216,
                               HELPMODEHANDLER, kHelpPanelButtonId, kFinished);
  // Without its button the panel could not be closed with the mouse: none at all.
  if (!panel || !button) {
    delete button;
    delete panel;
    STATUSLINE("New Failed! Help");
    return;
  }
  panel->CRegObject(button);
  VgaMouseHide();
  VgaCopyRect(0, 0, VgaLogicalWidth, 240, 0, 0, VgaVisiblePage, VgaHiddenPage, VgaLogicalWidth,
              VgaLogicalWidth);
  DRAWHELPPANEL(title, id, info);
  panel->CShowAllObject();
  panel->CMgrLoop();
  // The copy becomes the screen; the page with the panel is the hidden one now.
  VgaPageFlip(0, 0);
  ActivePage = VgaVisiblePage;
  // Nothing of the panel's mouse state may reach the main screen: its button is gone.
  ViewMgr::CResetKeepingHeldButtons();
  delete button;
  delete panel;
}
