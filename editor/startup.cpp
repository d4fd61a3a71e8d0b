// Everything that runs once around the main loop, and again after an outside program.
#include "editor/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/ini/inifile.h"
#include "editor/mainscreen.h"
#include "editor/sprites/sprlist.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"

SprList* IconLib = nullptr;

const char* const IconNames[kIconCount] = {
    "load",    "save",     "undo",     "dosprmpt", "pencil", "circle", "line", "rect",
    "clear",   "colorsc",  "rotate_l", "rotate_r", "fliph",  "flipv",  "fill", "sprsize",
    "Animate", "Swapclrs", "smrarrow", "smlarrow", "putarw", "getarw"};

namespace {

bool BuffersAllocated = false;

// Icon file value, then the DefColors entry it becomes; applied in this order, so a pixel
// changed by one row can be changed again by a later one.
constexpr int kRecolor[5][2] = {{8, kRedBarColour},
                                {10, kBlueBarColour},
                                {9, kGreenBarColour},
                                {7, kIconColour},
                                {1, kLeftMarkColour}};

// Buffers 0..3 belong to the view slots, 4 and 5 are the grids' undo snapshots.
void AllocateBuffers() {
  SpriteBlock = ALLOCORDIE(kSpriteBlockSize);
  for (int i = 0; i < kSlotCount; ++i) ViewSlot[i]->buffer = SpriteBlock + i * kSpriteBufferSize;
  for (int g = 0; g < 2; ++g)
    GridSlot[g]->undo = SpriteBlock + (kSlotCount + g) * kSpriteBufferSize;
  for (int i = 0; i < 6; ++i) SpriteBlock[i * kSpriteBufferSize] = 0;
  WorkBlock = ALLOCORDIE(kWorkBlockSize);
  for (int i = 0; i < 3; ++i) WorkBitmap[i] = WorkBlock + i * kWorkBitmapSize;
}

}  // namespace

BYTE* ALLOCORDIE(WORD size) {
  BYTE* block = new (std::nothrow) BYTE[size];
  if (block) return block;
  if (errno == 0) errno = ENOMEM;
  std::printf("Error! Alocate %d bytes mem failed.\n", size);
  std::fflush(stdout);
  std::perror("Bogus");
  std::exit(1);
}

void LOADICONS(int /*reloading*/) {
  if (!IconLib) {
    // Constructed on first use; its destructor runs at exit, before the main screen's.
    static SprList library;
    IconLib = &library;
  }
  char path[128];
  std::snprintf(path, sizeof path, "%sicons.slb", ProgDir ? ProgDir : "");
  IconLib->SetFileName(path);
  if (IconLib->ReadLib() == 0) {
    std::printf("Error opening lib.");
    std::fflush(stdout);
    std::exit(235);
  }
  for (int i = 0; i < kIconCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s.pbm", IconNames[i]);
    ToolIcons[i] = IconLib->DataByName(name);
    if (!ToolIcons[i]) {
      std::printf("Error! Bogus. Can't load file %s\n", name);
      std::printf("Bailing!!\n");
      std::fflush(stdout);
      std::exit(4);
    }
  }
}

void RECOLORICONS() {
  for (BYTE* icon : ToolIcons)
    for (const auto& row : kRecolor) RECOLORBMP(icon, row[0], DefColors[row[1]]);
}

void EDITORINIT() {
  v_ResetColors();
  ReadIniFile();
  if (!BuffersAllocated) {
    AllocateBuffers();
    BuffersAllocated = true;
    LOADICONS(0);
  } else {
    LOADICONS(1);
  }
  vormel_Init();
  VgaPutPaletteRaw(RawPalData, 256, 0);
  RECOLORICONS();
  VgaFillRect(0, 0, 320, 240, ActivePage, DefColors[kBackgroundColour]);
  MainScreen.CShowAllObject();
  FREEMOUSE();
  SETMICKEYRATIO(8, 8);
}
