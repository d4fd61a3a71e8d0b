// The demos' start-up and shut-down: the 600-pixel-wide screen, the user font and the palette
// from the files beside the run tree.
#include "demos/panning/vidpan.h"

#include "demos/panning/vidpan_internal.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"

namespace {

constexpr int kPaletteEntries = 256, kEntryBytes = 3;

// What the kit holds once the font is freed: a header without glyphs, so that it never keeps a
// pointer into freed memory.
constexpr BYTE kNoFont[4] = {0, 0, 0, 0};

void FreeFont() {
  VgaSetFont(0);
  VgaRegisterFont(kNoFont, sizeof kNoFont);
  delete[] UserFont;
  UserFont = nullptr;
  UserFontSize = 0;
}

}  // namespace

int vormel_Init() {
  v_ResetColors();
  VgaTextMode();
  VgaSetMode(1, vidpan::kLogicalWidth);
  VgaTextInit();
  VgaSetFont(v_LoadUserFont() == 1 ? 2 : 0);
  VgaMouseInit();
  vidpan::ResetView();
  vidpan::ResetCursor();
  dos::ctrlbrk(v_CtrlBreak);
  ActivePage = VgaVisiblePage;
  v_LoadPalette();
  VgaMouseHide();
  vidpan::HookPasses(true);
  return 0;
}

void vormel_DeInit() {
  vidpan::HookPasses(false);
  v_HideCursor();
  VgaMouseOff();
  VgaTextMode();
  FreeFont();
}

int v_LoadUserFont() {
  if (UserFont) FreeFont();
  WORD size = 0;
  BYTE* font = READFILE(vidpan::kFontFile, size, nullptr);
  if (!font) return 0;
  // Registered with its length: the kit then reads no glyph past the end of a cut file.
  if (!VgaRegisterFont(font, size)) {
    delete[] font;
    return 0;
  }
  UserFont = font;
  UserFontSize = size;
  return 1;
}

int v_LoadPalette() {
  // Only the first 256 entries are ever used: a longer file, of whatever size, is read no further.
  BYTE rgb[kPaletteEntries * kEntryBytes];
  long length = 0;
  const long got = READFILEHEAD(vidpan::kPaletteFile, rgb, sizeof rgb, length);
  if (got < 0) return 0;
  // A short file holds fewer entries: only those it holds whole are written.
  const int entries = static_cast<int>(got / kEntryBytes);
  if (entries > 0) VgaPutPaletteRaw(rgb, entries, 0);
  return entries;
}
