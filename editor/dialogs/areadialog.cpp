#include "editor/dialogs/areadialog.h"

#include <algorithm>
#include <cstdio>

#include "editor/state/alloc.h"
#include "platform/modex/modex.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

Dialog* SSDlg = nullptr;

namespace {

constexpr char kDefaultTitle[] = "Select Area for Sprite.";
// One pixel at the hot spot: while an area is dragged the cursor hides none of it.
constexpr BYTE kDotCursor[14] = {0x01};
constexpr int kControlCount = 16;

struct Control {
  WORD id;
  bool button;
  int x1, y1, x2, y2;
  const char* caption;
  OBJH handler;
};
constexpr Control kControls[kControlCount] = {
    {kAreaLeftId, true, 142, 204, 154, 216, "<", AREAARROWS},
    {kAreaUpId, true, 154, 188, 166, 200, "^", AREAARROWS},
    {kAreaRightId, true, 166, 204, 178, 216, ">", AREAARROWS},
    {kAreaDownId, true, 154, 220, 166, 232, "v", AREAARROWS},
    {kAreaPlaceLabelId, false, 182, 220, 294, 232, nullptr, AREALABEL},
    {kAreaWLabelId, false, 182, 188, 190, 200, nullptr, AREALABEL},
    {kAreaHLabelId, false, 182, 204, 190, 216, nullptr, AREALABEL},
    {kAreaWMinusId, true, 194, 188, 206, 200, "-", AREASIZEMINUS},
    {kAreaWPlusId, true, 242, 188, 254, 200, "+", AREASIZEPLUS},
    {kAreaHMinusId, true, 194, 204, 206, 216, "-", AREASIZEMINUS},
    {kAreaHPlusId, true, 242, 204, 254, 216, "+", AREASIZEPLUS},
    {kAreaWidthLabelId, false, 210, 188, 238, 200, nullptr, AREALABEL},
    {kAreaHeightLabelId, false, 210, 204, 238, 216, nullptr, AREALABEL},
    {kAreaTitleId, false, 142, 168, 298, 180, nullptr, AREALABEL},
    {kAreaOkId, true, 258, 188, 298, 200, "OK", SSDLGHANDLER},
    {kAreaCancelId, true, 258, 204, 298, 216, "Cancel", SSDLGHANDLER},
};

// The request under way.
Object* Requester = nullptr;
int16_t *pX = nullptr, *pY = nullptr, *pW = nullptr, *pH = nullptr;
int16_t MaxW = 0, MaxH = 0;
const char* Title = kDefaultTitle;
int16_t Result = ACT_AREA_CANCEL;
int16_t SizeX = 1, SizeY = 1;  // the place of a size request: the origin

// An area request's frame and preview (copies of the caller's objects), its sprite and the
// buffer that receives the chosen pixels.
ScrObj* Frame = nullptr;
ScrObj* Preview = nullptr;
const BYTE* Image = nullptr;
BYTE* Capture = nullptr;

struct Box {
  int x1 = -1, y1 = 0, x2 = 0, y2 = 0;  // x1 -1: none drawn
  bool operator==(const Box&) const = default;
};
Box Outline;  // the area's outline in the frame, as drawn last
Box Guides;   // the preview's guide lines, as drawn last
bool FrameDrawn = false;
bool Dragging = false;

ScrObj* PlaceLabel = nullptr;
ScrObj* WidthLabel = nullptr;
ScrObj* HeightLabel = nullptr;

void Redraw(Object* obj) {
  ViewMgr::CSendMsg(obj, ACT_DRAWN, nullptr, 0, 0);
}

// A drag gives the mouse its window and the arrow back, however it or the dialog ends.
void EndDrag() {
  if (!Dragging) return;
  Dragging = false;
  FREEMOUSE();
  SETCURSORSHAPE(ArrowCursor);
}

void DropFrameAndPreview() {
  delete Frame;
  delete Preview;
  Frame = Preview = nullptr;
  Image = nullptr;
  Capture = nullptr;
}

void Create() {
  if (SSDlg) return;
  auto* dlg = editoralloc::New<Dialog>(136, 164, 303, 236, nullptr, kAreaDialogId);
  ScrObj* made[kControlCount] = {};
  for (int i = 0; i < kControlCount; ++i) {
    const Control& c = kControls[i];
    if (c.button)
      made[i] = editoralloc::New<Button>(c.x1, c.y1, c.x2, c.y2, c.handler, c.id, c.caption);
    else
      made[i] = editoralloc::New<ScrObj>(c.x1, c.y1, c.x2, c.y2, c.handler, c.id);
  }
  // A dialog without one of its buttons might not be left: none at all.
  if (!dlg || std::count(made, made + kControlCount, nullptr) > 0) {
    for (ScrObj* o : made) delete o;
    delete dlg;
    TOPMESSAGE("New Failed! SSDlg");
    return;
  }
  SSDlg = dlg;
  for (ScrObj* o : made) SSDlg->CRegObject(o);
  if (Frame) SSDlg->CRegObject(Frame);
  if (Preview) SSDlg->CRegObject(Preview);
  // The OK button is the dialog's requester: 100 to 103 reach this Part's handler through it.
  ViewMgr::CSendMsg(SSDlg, ACT_OPEN, made[kAreaOkId - kAreaLeftId], 0, 0);
  PlaceLabel = made[kAreaPlaceLabelId - kAreaLeftId];
  WidthLabel = made[kAreaWidthLabelId - kAreaLeftId];
  HeightLabel = made[kAreaHeightLabelId - kAreaLeftId];
  Result = ACT_AREA_CANCEL;
}

void Delete() {
  if (!SSDlg) return;
  EndDrag();
  for (const Control& c : kControls)
    while (Object* o = SSDlg->CGetObject(c.id)) {
      SSDlg->CUnRegObjByPtr(o);
      delete o;
    }
  delete SSDlg;
  SSDlg = nullptr;
  DropFrameAndPreview();
  PlaceLabel = WidthLabel = HeightLabel = nullptr;
  ViewMgr::CSendMsg(Requester, Result, nullptr, 0, 0);
}

bool OPENSELECTDIALOG(Object* requester, int code, int16_t* x, int16_t* y, int16_t* w, int16_t* h,
                      int maxW, int maxH, const char* title) {
  MaxW = static_cast<int16_t>(maxW);
  MaxH = static_cast<int16_t>(maxH);
  pX = x, pY = y, pW = w, pH = h;
  // In this order; a place too far right goes one column short of the rightmost one.
  if (*w < 4) *w = 4;
  if (*h < 1) *h = 1;
  if (*w > MaxW) *w = MaxW;
  if (*h > MaxH) *h = MaxH;
  if (*x + *w - 1 > MaxW) *x = static_cast<int16_t>(MaxW - *w);
  if (*y + *h - 1 > MaxH) *y = static_cast<int16_t>(MaxH - *h);
  if (*x < 1) *x = 1;
  if (*y < 1) *y = 1;
  Outline = Box{};
  Guides = Box{};
  FrameDrawn = false;
  Requester = requester;
  Title = title ? title : kDefaultTitle;
  Message request(nullptr, code, requester, 0, 0);
  SSDLGHANDLER(&request);
  return SSDlg != nullptr;
}

// The press-and-hold rule after the button's feedback; false when this message takes no step.
bool Steps(Message* msg) {
  Button::CAction(msg, kAnyButton);
  return REPEATSTEP(msg);
}

void SizeStepped(ScrObj* label) {
  Redraw(label);
  if (Frame) Redraw(Frame);
}

}  // namespace

bool SELECTSPRITESIZE(Object* requester, int code, int16_t* w, int16_t* h, int maxW, int maxH,
                      const char* title) {
  if (SSDlg) return false;
  SizeX = SizeY = 1;
  DropFrameAndPreview();
  return OPENSELECTDIALOG(requester, code, &SizeX, &SizeY, w, h, maxW, maxH, title);
}

bool SELECTSPRITEAREA(Object* requester, int code, const ScrObj* frame, const ScrObj* preview,
                      const BYTE* image, BYTE* capture, int16_t* x, int16_t* y, int16_t* w,
                      int16_t* h, int maxW, int maxH, const char* title) {
  if (SSDlg) return false;
  DropFrameAndPreview();
  // The copies take the objects' rectangles and nothing else of them.
  Frame = editoralloc::New<ScrObj>(*frame);
  Preview = editoralloc::New<ScrObj>(*preview);
  if (!Frame || !Preview) {
    DropFrameAndPreview();
    TOPMESSAGE("New Failed! SSDlg");
    return false;
  }
  Frame->CSetHandler(AREAFRAME);
  Frame->CSetID(kAreaFrameId);
  Preview->CSetHandler(AREAPREVIEW);
  Preview->CSetID(kAreaPreviewId);
  Image = image;
  Capture = capture;
  if (OPENSELECTDIALOG(requester, code, x, y, w, h, maxW, maxH, title)) return true;
  DropFrameAndPreview();
  return false;
}

int16_t SSDLGHANDLER(Message* msg) {
  switch (msg->actId) {
    case ACT_AREA_REQUEST:
      Create();
      return 0;
    case ACT_CLOSED:
      Delete();  // the OK button that received this is gone too
      return 0;
    case ACT_OK:
      Result = ACT_AREA_OK;
      return 0;
    case ACT_CANCEL:
      Result = ACT_AREA_CANCEL;
      return 0;
    default:
      break;
  }
  if (!SSDlg || Button::CAction(msg, kLeftButtonOnly) != kClickDone) return 0;
  if (msg->ToObj->CGetID() == kAreaOkId) ViewMgr::CSendMsg(SSDlg, ACT_OK, nullptr, 0, 0);
  if (msg->ToObj->CGetID() == kAreaCancelId) ViewMgr::CSendMsg(SSDlg, ACT_CANCEL, nullptr, 0, 0);
  return 0;
}

int16_t AREAARROWS(Message* msg) {
  // A size request has no place to move: not even the pressed look.
  if (!Frame || !Steps(msg)) return 0;
  int16_t& x = *pX;
  int16_t& y = *pY;
  const int16_t was_x = x, was_y = y;
  switch (msg->ToObj->CGetID()) {
    case kAreaLeftId:
      if (x > 1) --x;
      break;
    case kAreaUpId:
      if (y > 1) --y;
      break;
    case kAreaRightId:
      if (x <= MaxW - *pW) ++x;
      break;
    case kAreaDownId:
      if (y <= MaxH - *pH) ++y;
      break;
    default:
      break;
  }
  if (x != was_x || y != was_y) Redraw(Frame);
  return 0;
}

int16_t AREASIZEMINUS(Message* msg) {
  if (!Steps(msg)) return 0;
  if (msg->ToObj->CGetID() == kAreaWMinusId) {
    if (*pW > 4) {
      *pW = static_cast<int16_t>(*pW - 4);
      SizeStepped(WidthLabel);
    }
  } else if (*pH > 1) {
    --*pH;
    SizeStepped(HeightLabel);
  }
  return 0;
}

int16_t AREASIZEPLUS(Message* msg) {
  if (!Steps(msg)) return 0;
  if (msg->ToObj->CGetID() == kAreaWPlusId) {
    if (*pX - 1 + *pW + 4 <= MaxW) {
      *pW = static_cast<int16_t>(*pW + 4);
      SizeStepped(WidthLabel);
    }
  } else if (*pY + *pH <= MaxH) {
    ++*pH;
    SizeStepped(HeightLabel);
  }
  return 0;
}

int16_t AREALABEL(Message* msg) {
  if (msg->actId != ACT_DRAWN) return 0;
  auto* label = static_cast<ScrObj*>(msg->ToObj);
  char text[64];
  switch (label->CGetID()) {
    case kAreaPlaceLabelId:
      std::snprintf(text, sizeof text, "X1=%3u   Y1=%3u", static_cast<unsigned>(*pX - 1),
                    static_cast<unsigned>(*pY - 1));
      break;
    case kAreaWLabelId:
      std::snprintf(text, sizeof text, "W");
      break;
    case kAreaHLabelId:
      std::snprintf(text, sizeof text, "H");
      break;
    case kAreaWidthLabelId:
      std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(*pW));
      break;
    case kAreaHeightLabelId:
      std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(*pH));
      break;
    case kAreaTitleId:
      std::snprintf(text, sizeof text, "%s", Title);
      break;
    default:
      return 0;
  }
  // A number of another width leaves none of its old digits beside the new ones.
  label->CClrContext(DefColors[kBackgroundColour]);
  __PRINTMSGMA(V_CENTERMSGX(label->x1(), label->x2(), text), V_CENTERMSGY(label->y1(), label->y2()),
               DefColors[kTextColour], DefColors[kBackgroundColour], V_STRPIXELLEN(text), text);
  return 0;
}

int16_t AREAFRAME(Message* msg) {
  auto* frame = static_cast<ScrObj*>(msg->ToObj);
  const int fx = frame->x1(), fy = frame->y1();
  if (msg->actId == ACT_DRAWN) {
    VgaMouseHide();
    if (Outline.x1 >= 0) {
      __RECTANGLE(Outline.x1, Outline.y1, Outline.x2, Outline.y2, 0, ActivePage);
    } else {
      FrameDrawn = true;
      frame->CClrContext(0);
    }
    // The sprite is drawn one pixel inside the frame's corner: the area's first pixel is at
    // (fx + X, fy + Y), X and Y being 1-based.
    if (Image && Image[0] != 0) VgaPutBitmap(fx + 1, fy + 1, ActivePage, Image);
    VgaGetBitmap(fx + *pX, fy + *pY, V_ROUNDUP4(*pW) / 4, *pH, ActivePage, Capture);
    Outline = {fx + *pX, fy + *pY, fx + *pX + *pW - 1, fy + *pY + *pH - 1};
    __RECTANGLE(Outline.x1, Outline.y1, Outline.x2, Outline.y2, DefColors[kSelectionColour],
                ActivePage);
    Redraw(PlaceLabel);
    Redraw(Preview);
    return 0;
  }
  // A drag ends with its release, also one with more buttons than the left, or when the press
  // is abandoned: the mouse is never left confined to the frame.
  const bool released = msg->actId == ACT_MOUSE && (msg->mouButton & MB_RELEASED);
  if (Dragging && (released || msg->actId == ACT_ABANDON)) {
    EndDrag();
    Redraw(frame);
    return 0;
  }
  if (msg->actId != ACT_MOUSE || msg->mouButton != (MB_PRESSED | MB_LEFT)) return 0;
  if (!Dragging) {
    Dragging = true;
    VgaMouseHide();
    VgaMouseWindow(fx + 1, fy + 1, fx + MaxW + 1 - *pW, fy + MaxH + 1 - *pH);
    VgaMouseSetPos(fx + *pX, fy + *pY);
    VgaMousePoll();
    SETCURSORSHAPE(kDotCursor);
  } else {
    const int16_t x = static_cast<int16_t>(objMouseX - fx),
                  y = static_cast<int16_t>(objMouseY - fy);
    if (x == *pX && y == *pY) return 0;
    *pX = x;
    *pY = y;
  }
  Redraw(frame);
  return 0;
}

int16_t AREAPREVIEW(Message* msg) {
  if (msg->actId != ACT_DRAWN || !FrameDrawn) return 0;
  auto* preview = static_cast<ScrObj*>(msg->ToObj);
  const int px1 = preview->x1(), py1 = preview->y1(), px2 = preview->x2(), py2 = preview->y2();
  Box box;
  box.x1 = px1 + (px2 - px1 - *pW) / 2;
  box.y1 = py1 + (py2 - py1 - *pH) / 2;
  box.x2 = box.x1 + *pW + 1;
  box.y2 = box.y1 + *pH + 1;
  if (!Dragging) VgaMouseHide();
  if (!(box == Guides)) {
    preview->CClrContext(0);
    preview->CDrawOutLine(DefColors[kOutlineColour]);
    const int guide = DefColors[kSelectionColour];
    VgaLine(box.x1, py1, box.x1, py2, guide, ActivePage);
    VgaLine(box.x2, py1, box.x2, py2, guide, ActivePage);
    VgaLine(px1, box.y1, px2, box.y1, guide, ActivePage);
    VgaLine(px1, box.y2, px2, box.y2, guide, ActivePage);
    Guides = box;
  }
  VgaPutBitmap(box.x1 + 1, box.y1 + 1, ActivePage, Capture);
  return 0;
}
