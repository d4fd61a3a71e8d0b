// The library panel's thumbnails and buttons (ids and places in the main screen's table).
#include "editor/commands/library.h"

#include "editor/commands/failure.h"
#include "editor/commands/painticon.h"
#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprlist.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "platform/modex/scale.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/statics.h"
#include "toolkit/viewmgr.h"

int16_t PanelTop = 0;
ScrObj* HighlightThumb = nullptr;

namespace {

constexpr int kThumbSide = 16;

// The thumbnails in order: thumbnail k shows the sprite at PanelTop + k.
ScrObj* Thumbs[kThumbnailCount] = {};

const StaticsReset kReset(StaticsReset::values, [] {
  PanelTop = 0;
  HighlightThumb = nullptr;
  for (ScrObj*& thumb : Thumbs) thumb = nullptr;
});

int ThumbCount(const SprList& lib) {
  return lib.thumbCount < kThumbnailCount ? lib.thumbCount : kThumbnailCount;
}

ScrObj* ThumbOf(const SprList& lib, int k) {
  return k >= 0 && k < ThumbCount(lib) ? Thumbs[k] : nullptr;
}

void Outline(ScrObj* thumb, int role) {
  if (!thumb) return;
  VgaMouseHide();
  thumb->CDrawOutLine(DefColors[role]);
}

// The current left or right view slot of a completed left or right click, or null.
ViewBox* SlotOfClick(const Message* msg) {
  const int side = SIDEOFCLICK(msg);
  if (side < 0) return nullptr;
  return ViewSlot[side == 0 ? LeftSlot : RightSlot];
}

void Put(ViewBox* view) {
  if (PbmIsEmpty(view->buffer)) return;
  // No memory for the copy changes nothing: the thumbnails show the library as it stands.
  PanelLib.StoreSprite(view->buffer, view->name);
  ShowPanel(PanelLib);
}

void Get(ViewBox* view) {
  const SprNode* node = PanelLib.cur;
  if (node == nullptr || node->data == nullptr) return;
  const BYTE* sprite = SlotSprite(node);
  if (sprite == nullptr) {
    // A library from another program may hold more than a slot can: say why nothing came.
    if (PbmLargerThanSlot(node->data)) STATUSFAILURE("Sprite larger than 64x64.  Press a key.");
    return;
  }
  SprCopyName(view->name, node->name);
  if (view->grid) view->grid->CTakeUndo();
  view->CLoad(sprite);
}

}  // namespace

void BINDLIBRARYPANEL(ViewMgr* mgr) {
  for (int k = 0; k < kThumbnailCount; ++k)
    Thumbs[k] = AsScrObj(mgr->CGetObject(static_cast<WORD>(PanelLib.firstThumbId + k)));
}

void DrawThumb(ScrObj* thumb, const SprNode* node) {
  VgaMouseHide();
  thumb->CDrawOutLine(DefColors[kOutlineColour]);
  if (node == nullptr) {
    thumb->CClrContext(DefColors[kBackgroundColour]);
    return;
  }
  const BYTE* sprite = SlotSprite(node);
  if (sprite == nullptr) {
    thumb->CClrContext(0);
    return;
  }
  // Linear in work bitmap 1, stretched into work bitmap 0, planar again in work bitmap 1: a
  // slot's sprite is at most 64 x 64, well inside each.
  BYTE* linear = WorkBitmap[1];
  BYTE* small = WorkBitmap[0];
  VgaPbmToLinear(sprite, linear);
  VgaScaleDest = small + 2;
  VgaScalePitch = kThumbSide;
  VgaScaleBitmap(0, 0, kThumbSide, kThumbSide, linear[0], linear[1], linear + 2);
  small[0] = kThumbSide;
  small[1] = kThumbSide;
  VgaLinearToPbm(small, linear);
  VgaPutBitmap(thumb->x1() + 1, thumb->y1() + 1, ActivePage, linear);
}

void ShowPanel(SprList& lib) {
  const int n = ThumbCount(lib);
  if (lib.index < PanelTop || lib.index >= PanelTop + n) PanelTop = lib.index;
  VgaMouseHide();
  const SprNode* node = lib.Seek(PanelTop, 0);
  for (int k = 0; k < n; ++k) {
    if (Thumbs[k]) DrawThumb(Thumbs[k], node);
    if (node) node = node->next;
  }
  HighlightThumb = ThumbOf(lib, lib.index - PanelTop);
  Outline(HighlightThumb, kCurrentThumbColour);
}

int16_t THUMBCLICK(Message* msg) {
  auto* thumb = static_cast<ScrObj*>(msg->ToObj);
  const int k = thumb->CGetID() - PanelLib.firstThumbId;
  if (msg->actId == ACT_DRAWN) {
    // The screen draws its objects one by one: each thumbnail draws itself, and the highlight
    // again over the outline that it shares with a neighbour.
    if (HighlightThumb == nullptr) HighlightThumb = ThumbOf(PanelLib, PanelLib.index - PanelTop);
    DrawThumb(thumb, PanelLib.Seek(static_cast<int16_t>(PanelTop + k), 0));
    Outline(HighlightThumb, kCurrentThumbColour);
    return 0;
  }
  if (msg->actId == ACT_LEFT) {
    Outline(HighlightThumb, kCurrentThumbColour);
    return 0;
  }
  if (!(msg->mouButton & MB_RELEASED)) return 0;
  VgaMouseHide();
  const int i = k + PanelTop;
  if (i >= PanelLib.count) return 0;
  Outline(HighlightThumb, kOutlineColour);
  PanelLib.Seek(static_cast<int16_t>(i), 1);
  HighlightThumb = thumb;
  Outline(HighlightThumb, kCurrentThumbColour);
  return 0;
}

int16_t PANELGAP(Message* msg) {
  if (msg->actId != ACT_DRAWN) return 0;
  VgaMouseHide();
  static_cast<ScrObj*>(msg->ToObj)->CClrContext(0);
  return 0;
}

int16_t LIBPUTGET(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  ViewBox* view = SlotOfClick(msg);
  if (view == nullptr) return 0;
  if (msg->ToObj->CGetID() == kLibPutId)
    Put(view);
  else
    Get(view);
  return 0;
}

int16_t LIBSCROLL(Message* msg) {
  BUTTONFEEDBACK(msg, kAnyButton);
  if (!REPEATSTEP(msg)) return 0;
  SprList& lib = PanelLib;
  const int n = ThumbCount(lib);
  if (msg->ToObj->CGetID() == kLibScrollRightId) {
    if (lib.count - PanelTop > n) PanelTop = static_cast<int16_t>(PanelTop + lib.thumbStep);
    if (lib.index < PanelTop) lib.Seek(PanelTop, 1);
  } else {
    // Back to 0 from wherever the panel stands: it need not stand on a whole column.
    PanelTop = static_cast<int16_t>(PanelTop > lib.thumbStep ? PanelTop - lib.thumbStep : 0);
    if (lib.index >= PanelTop + n) lib.Seek(PanelTop, 1);
  }
  ShowPanel(lib);
  return 0;
}

int16_t LIBINSERT(Message* msg) {
  Button::CAction(msg, kAnyButton);
  const int side = SIDEOFCLICK(msg);
  if (side < 0) return 0;
  if (side == 0)
    PanelLib.InsertBefore();
  else
    PanelLib.InsertAfter();
  ShowPanel(PanelLib);
  return 0;
}

int16_t LIBDELETE(Message* msg) {
  Button::CAction(msg, kAnyButton);
  if (msg->actId == ACT_YES) {
    PanelLib.DeleteAll();
    ShowPanel(PanelLib);
    return 0;
  }
  switch (SIDEOFCLICK(msg)) {
    case 0:
      if (PanelLib.DeleteCurrent()) ShowPanel(PanelLib);
      break;
    case 1:
      YESNO("Delete all Sprites?", msg->ToObj);
      break;
    default:
      break;
  }
  return 0;
}
