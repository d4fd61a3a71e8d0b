#pragma once
// The identifiers of the main screen's 50 objects. Handlers that serve several buttons tell
// them apart by these; the drawing tools are known by their buttons' ids (CurrentTool).
#include "platform/pc/types.h"

enum MainScreenId : WORD {
  kLeftGridId = 300,
  kColorSelectorId = 301,
  kRightGridId = 302,
  kViewBox0Id = 303,  // the view boxes, left to right on the screen: 303, 304, 307, 306
  kViewBox1Id = 304,
  kPaletteButtonId = 305,
  kViewBox3Id = 306,
  kViewBox2Id = 307,
  kFirstStripId = 308,  // the slot strips 308..311, slot i's at 308 + i
  kLoadId = 312,
  kSaveId = 313,
  kPencilId = 314,
  kLineId = 315,
  kDosShellId = 316,
  kUndoId = 317,
  kClearId = 318,
  kCircleId = 319,
  kRectangleId = 320,
  kRotateLeftId = 321,
  kPixelColorId = 322,
  kFirstThumbnailId = 323,  // the library panel's thumbnails 323..331
  kPanelGapId = 332,
  kLibPutId = 333,
  kLibScrollRightId = 334,
  kRotateRightId = 335,
  kFlipHId = 336,
  kFlipVId = 337,
  kFillId = 338,
  kResizeId = 339,
  kLibScrollLeftId = 340,
  kLibGetId = 341,
  kAnimateId = 342,
  kSwapColorsId = 343,
  kLibDeleteId = 344,
  kLibInsertId = 345,
  kInfoId = 346,
  kQuitId = 347,
  kLibLoadSaveId = 348,
  kHelpId = 349,
};
constexpr int kMainObjectCount = 50;
constexpr int kThumbnailCount = 9;
