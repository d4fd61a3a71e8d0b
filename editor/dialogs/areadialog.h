#pragma once
// The area selection: a small modal dialog in which the user chooses a rectangle of sprite
// pixels. For a new sprite size it asks the size only; to save part of a sprite it shows the
// sprite at actual size in a frame, where the chosen area is outlined and can be dragged with
// the mouse, and a preview of the chosen pixels alone. One is open at a time.
//
//   SELECTSPRITESIZE(this, ACT_AREA_REQUEST, &w, &h, 64, 64, "Specify new sprite size.");
//
// The dialog changes the caller's numbers in place while the user works. After it has closed
// the requester receives ACT_AREA_OK or ACT_AREA_CANCEL (also when F12 ends it), and finds the
// user's last values in its variables either way: a caller that must change nothing on a
// cancel passes copies. An area request also leaves the chosen pixels in its capture buffer,
// as a PBM of W / 4 columns and H rows.
//
// Both return false when no dialog opens (no memory for it, shown as "New Failed! SSDlg" at
// the top left, or one is open already); then no answer comes.
#include <cstdint>

#include "editor/state/state.h"
#include "toolkit/object.h"

class Dialog;

enum : int16_t {
  ACT_AREA_REQUEST = 4001,  // what the requests open the dialog with
  ACT_AREA_OK = 4003,
  ACT_AREA_CANCEL = 4004,
};

// w is kept a multiple of 4 from 4 to maxW, h from 1 to maxH.
bool SELECTSPRITESIZE(Object* requester, int code, int16_t* w, int16_t* h, int maxW, int maxH,
                      const char* title);
// x and y are 1-based: the area's first column is x - 1, its first row y - 1. The frame and
// preview take the rectangles of the objects given; `image` is drawn in the frame from one
// pixel inside its corner; `capture` has room for a maxW x maxH area.
bool SELECTSPRITEAREA(Object* requester, int code, const ScrObj* frame, const ScrObj* preview,
                      const BYTE* image, BYTE* capture, int16_t* x, int16_t* y, int16_t* w,
                      int16_t* h, int maxW, int maxH, const char* title);

// ---- the dialog's objects, for its handlers and tests -------------------------------------------

enum AreaDialogId : WORD {
  kAreaDialogId = 100,
  kAreaLeftId = 900,   // "<": x - 1
  kAreaUpId = 901,     // "^": y - 1
  kAreaRightId = 902,  // ">": x + 1
  kAreaDownId = 903,   // "v": y + 1
  kAreaPlaceLabelId = 904,
  kAreaWLabelId = 905,
  kAreaHLabelId = 906,
  kAreaWMinusId = 907,
  kAreaWPlusId = 908,
  kAreaHMinusId = 909,
  kAreaHPlusId = 910,
  kAreaWidthLabelId = 911,
  kAreaHeightLabelId = 912,
  kAreaTitleId = 913,
  kAreaOkId = 914,
  kAreaCancelId = 915,
  kAreaFrameId = 916,
  kAreaPreviewId = 917,
};

extern Dialog* SSDlg;  // the open dialog, or null

int16_t SSDLGHANDLER(Message* msg);
int16_t AREAARROWS(Message* msg);
int16_t AREASIZEMINUS(Message* msg);
int16_t AREASIZEPLUS(Message* msg);
int16_t AREALABEL(Message* msg);
int16_t AREAFRAME(Message* msg);
int16_t AREAPREVIEW(Message* msg);
