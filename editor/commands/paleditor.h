#pragma once
// The palette editor: a modal dialog in which the red, green and blue of one palette entry at a
// time change, one entry is copied onto another (Put) or two are exchanged (Swap), and the whole
// palette is saved to or loaded from a raw palette file. It works on the colour registers
// themselves: every change shows at once on the whole screen, and OK only closes it.
//
// While it is open the main screen's colour selector keeps working: the entry edited is the
// colour picked last with the left button there (the editor's swatch is the selector's listener
// meanwhile). Put and Swap are armed by their buttons and done by the next pick. When it closes
// the drawing colours are what they were before it opened.
//
// The palette button opens it: PALETTEEDITOR with a message whose actId is ACT_PAL_OPEN.
#include <cstdint>

#include "toolkit/object.h"

class Dialog;

enum PaletteEditorId : WORD {
  kPalDialogId = 126,
  kPalOkId = 800,
  kPalBlueMinusId = 801,
  kPalRedMinusId = 802,
  kPalRedPlusId = 803,
  kPalRedSliderId = 804,
  kPalGreenSliderId = 805,
  kPalBlueSliderId = 806,
  kPalSwatchId = 807,
  kPalSaveId = 808,
  kPalLoadId = 809,
  kPalPutId = 810,
  kPalGreenMinusId = 811,
  kPalBluePlusId = 812,
  kPalGreenPlusId = 813,
  kPalGreenValueId = 814,
  kPalBlueValueId = 815,
  kPalRedValueId = 816,
  kPalIndexId = 817,
  kPalRedLinkId = 818,
  kPalGreenLinkId = 819,
  kPalBlueLinkId = 820,
  kPalSwapId = 821,
  kPalEmptyId = 822,
};
constexpr int kPalControlCount = kPalEmptyId - kPalOkId + 1;

// The editor's own action code: to PALETTEEDITOR, open; to a "-" or "+" button, the step that a
// linked component's button passes on; to Put or Swap, the operation is done.
enum : int16_t {
  ACT_PAL_OPEN = -1,
  ACT_PAL_LINKED = -1,
  ACT_PAL_DONE = -1,
};

// The colour component a control of the editor belongs to: 0 red, 1 green, 2 blue, -1 none.
int ColorComponent(WORD id);

// The open editor, or null.
extern Dialog* PalDlg;

// The OK button's handler and the dialog's requester: opens, draws the title, closes.
int16_t PALETTEEDITOR(Message* msg);
int16_t PALMINUS(Message* msg);
int16_t PALPLUS(Message* msg);
int16_t PALSLIDER(Message* msg);
int16_t PALSWATCH(Message* msg);
int16_t PALVALUE(Message* msg);
int16_t PALINDEX(Message* msg);
int16_t PALPUT(Message* msg);
int16_t PALSWAP(Message* msg);
int16_t SavePal(Message* msg);
int16_t LoadPal(Message* msg);
