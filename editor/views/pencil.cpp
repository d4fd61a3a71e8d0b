// The drawing tools a grid passes its mouse messages to, and the pencil.
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "toolkit/object.h"

int EditGrid::CToolDispatch(Message* msg) {
  switch (CurrentTool) {
    case kPencilId:
      return CPencil(msg);
    case kLineId:
    case kCircleId:
    case kRectangleId:
      return CShapeTool(msg);
    case kFillId:
      return CFillTool(msg);
    case kSwapColorsId:
      return CSwapColorTool(msg);
    default:
      return 0;
  }
}

int EditGrid::CPencil(Message* msg) {
  const BYTE mb = msg->mouButton;
  if (!capturing) {
    if (CPickColor(mb)) {
      capturing = 0;
      return 0;
    }
    CBeginCapture();
  }
  CTrackMouse();
  // A press abandoned because the held buttons changed only tracks: the gesture goes on with
  // its colour and ends at the next release.
  if (mb & MB_PRESSED) {
    CPlotCurrent();
    CShowPosition();
  } else if (mb & MB_RELEASED) {
    CPlotCurrent();
    CEndCapture();
  }
  return 0;
}
