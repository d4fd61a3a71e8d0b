#pragma once
// The layout editor's main screen: its controls, the canvas grid and snapping, the heartbeat and
// the position line, and the handlers of Quit, the Test buttons, snapping and the grid button.
#include "toolkit/button.h"
#include "toolkit/object.h"

// Builds every control of the main screen and registers the heartbeat; needs no graphics.
void SetupObjects();
// Clears the canvas and draws the grid when it is shown; the designed objects are the caller's
// to draw again (ViewMgr::CShowAllObject of editMgr).
void ShowGrids();
// The canvas drawn anew: the grid, then the designed objects on it.
void RedrawCanvas();
// Rounds a coordinate to the nearest multiple of step while snapping is on (halves go up, a
// negative value moves towards zero).
void Gridize(int16_t* value, int step);
void swap(int16_t* a, int16_t* b);

// The per-loop heartbeat: counts the passes of every loop on the heartbeat line.
int16_t BEEZZZ(const Object* arg);
// Shows the mouse position in canvas coordinates when it moved since the previous call.
int16_t UPDATEMSG(const Object* arg);

int16_t QUIT(Message* msg);
int16_t TEST(Message* msg);
int16_t SNAPCHANGE(Message* msg);
int16_t GRIDCHANGE(Message* msg);

// The press feedback of a button of the layout editor, with the left button the only one that
// counts; true for a completed click.
inline bool CompletedClick(Message* msg) {
  return Button::CAction(msg, MB_LEFT) == MB_RELEASED;
}
