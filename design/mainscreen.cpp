// The main screen: its controls, grid, snapping, heartbeat, position line and bar handlers.
#include "design/mainscreen.h"

#include <cstdio>

#include "design/canvas.h"
#include "design/mouse/mousefun.h"
#include "design/operations.h"
#include "design/saveload.h"
#include "design/state.h"
#include "design/video/vidbgi.h"
#include "toolkit/dialog.h"
#include "toolkit/statics.h"

namespace {

const char kShowGrid[] = "Show Grid";
const char kHideGrid[] = "Hide Grid";
const char kReallyQuit[] = " Really quit!? ";

// The heartbeat's count and UPDATEMSG's memory of the previous and the latest mouse position.
WORD Beats = 0;
int16_t PreviousX = 0, PreviousY = 0, LatestX = 0, LatestY = 0;
// The editor's state has to start afresh on a toolkit reset: with the old position kept, UPDATEMSG
// would compare the mouse with a place from the previous run.
const StaticsReset kReset(StaticsReset::values, [] {
  Beats = 0;
  PreviousX = PreviousY = LatestX = LatestY = 0;
});

void PrintStatus(int row, int width, const char* text) {
  __PRINTMSG(0, row, DefColors[kTextColour], DefColors[kBackgroundColour], width, text);
}

}  // namespace

// Must run before anything uses SnapToGrid, which is null until then; dos_main ticks it right
// after showing the objects. The other controls are not kept in variables here: TEST finds the
// mode button again through its identifier.
void SetupObjects() {
  struct Control {
    int x1, y1, x2, y2;
    WORD id;
    const char* caption;
    OBJH handler;
  };
  static const Control kBar[] = {
      {2, 2, 36, 12, CTL_QUIT, "Quit", QUIT},
      {40, 2, 126, 12, CTL_NEWOBJECT, "New Object", SELECTNEWOBJECT},
      {128, 2, 184, 12, CTL_TYPE, kNone, SETTYPE},
      {190, 2, 280, 12, CTL_OPERATIONS, "Operations", SELECTOBJECTOPERATION},
      {282, 2, 392, 12, CTL_OPERATION, kNone, OBJECTOPERATION},
      {398, 2, 434, 12, CTL_TEST, "Test", TEST},
      {436, 2, 464, 12, CTL_TESTMODE, kOff, TEST},
      {470, 2, 506, 12, CTL_SAVE, "Save", SAVELOAD},
      {510, 2, 546, 12, CTL_LOAD, "Load", SAVELOAD},
      {4, 268, 104, 278, CTL_SNAP, "Snap To Grid", SNAPCHANGE},
  };
  for (const Control& c : kBar)
    mainMgr.CRegObject(new Button(c.x1, c.y1, c.x2, c.y2, c.handler, c.id, c.caption));
  SnapToGrid = new CheckBox(106, 268, 116, 278, CTL_SNAPBOX);
  mainMgr.CRegObject(SnapToGrid);
  mainMgr.CRegObject(new Button(120, 268, 194, 278, GRIDCHANGE, CTL_GRID, kHideGrid));
  mainMgr.CRegInt(BEEZZZ, nullptr, 0);  // the global list: it runs in every loop
  mainMgr.CRegObject(&editMgr);
}

// Clears the canvas before drawing, so the designed objects vanish too; a caller that has some on
// screen wants RedrawCanvas, which shows them again on top of the grid.
void ShowGrids() {
  mouse_hide();
  editMgr.CClrContext(0);
  if (ShowGrid) {
    const int colour = DefColors[kDarkEdgeColour];
    const int bottom = Canvas_Y + kCanvasTop;
    for (int y = kCanvasTop; y < bottom; y += kGridStep) _LINE(0, y, Canvas_X, y, colour);
    for (int x = 0; x < Canvas_X; x += kGridStep) _LINE(x, kCanvasTop, x, bottom, colour);
  }
  editMgr.CHighLiteOutLine();
  mouse_show();
}

void RedrawCanvas() {
  ShowGrids();
  editMgr.CShowAllObject();
}

// Rounds to the nearest multiple of step, halves upwards, while the snap box is ticked. With step
// 8, 11 leaves 3 and becomes 8, while 12 leaves 4 and becomes 16. A negative value has a negative
// remainder and so moves towards zero: -5 becomes 0. The step must not be 0, as it divides.
void Gridize(int16_t* value, int step) {
  if (!SnapToGrid || SnapToGrid->CStatus() == 0) return;
  const auto s = static_cast<int16_t>(step);
  const auto r = static_cast<int16_t>(*value % s);
  if (r == 0) return;
  if (r >= s / 2)
    *value = static_cast<int16_t>(*value + (s - r));
  else
    *value = static_cast<int16_t>(*value - r);
}

void swap(int16_t* a, int16_t* b) {
  const int16_t t = *a;
  *a = *b;
  *b = t;
}

int16_t BEEZZZ(const Object* /*arg*/) {
  ++Beats;
  // Padded to five digits, so the text keeps its length from 0 up to 65535, after which the 16-bit
  // count starts again at 0.
  std::snprintf(buffer, sizeof buffer, " %5u ", static_cast<unsigned>(Beats));
  PrintStatus(kHeartbeatRow, V_STRPIXELLEN(buffer), buffer);
  return INTC_STAY;
}

int16_t UPDATEMSG(const Object* /*arg*/) {
  PreviousX = LatestX;
  PreviousY = LatestY;
  LatestX = horz_pos;
  LatestY = vert_pos;
  // Prints only after a move, so a resting mouse costs no drawing. Y counts from the canvas's top
  // edge and is negative over the bar.
  if (LatestX != PreviousX || LatestY != PreviousY) {
    std::snprintf(buffer, sizeof buffer, "X= %d  Y= %d", LatestX, LatestY - kCanvasTop);
    PrintStatus(kPositionRow, kPositionWidth, buffer);
  }
  return 0;
}

// Called twice for one quit: the click asks the question with the button as requester, and the
// answer comes back here as ACT_YES. Stopping the loop lets dos_main go on to remove the timer and
// leave graphics mode.
int16_t QUIT(Message* msg) {
  if (msg->actId == ACT_YES) {
    mainMgr.CStopLoop();
    return 0;
  }
  if (CompletedClick(msg)) YESNO(kReallyQuit, msg->ToObj);
  return 0;
}

// Handler of both the Test button and the On/Off button beside it, hence the lookup by identifier
// instead of using msg->ToObj. ACT_TEST_OFF needs no click but flips the mode just the same, so it
// fits only while Testing is set.
int16_t TEST(Message* msg) {
  if (msg->actId != ACT_TEST_OFF && !CompletedClick(msg)) return 0;
  // An operation under way is ended first, while the canvas still has its old handler.
  if (Operating) {
    RestoreObjs();
    Operating = 0;
  }
  auto* mode = dynamic_cast<Button*>(mainMgr.CGetObject(CTL_TESTMODE));
  if (!mode) return -1;
  if (Testing) {
    editMgr.CSetHandler(EDITOR);
    mode->CSetName(kOff);
    Testing = 0;
  } else {
    editMgr.CSetHandler(ACTIVATEEDITVIEWMGR);
    mode->CSetName(kOn);
    Testing = 1;
  }
  mode->CShowObject();
  return 0;
}

int16_t SNAPCHANGE(Message* msg) {
  if (CompletedClick(msg)) SnapToGrid->CUpdate(SnapToGrid->CStatus() ? 0 : 1);
  return 0;
}

int16_t GRIDCHANGE(Message* msg) {
  if (!CompletedClick(msg)) return 0;
  // Flipped before the redraw, because ShowGrids reads it. The caption names what the next click
  // will do, so it reads Hide Grid while the grid is visible.
  ShowGrid = ShowGrid ? 0 : 1;
  RedrawCanvas();
  auto* grid = dynamic_cast<Button*>(msg->ToObj);
  grid->CSetName(ShowGrid ? kHideGrid : kShowGrid);
  grid->CShowObject();
  return 0;
}
