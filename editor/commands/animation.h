#pragma once
// The animation preview: Animate (342) plays the library panel's sprites in view box 304, in
// library order and round again, each frame on the hidden page and shown by a page flip, with
// AnimDelay milliseconds from one frame to the next. Keys while it plays: + (or =) and - change
// the delay by AnimStep, 1 to 9 set the step, H sets 25 ms, E 100 ms, Esc or Q ends it; an
// extended key acts by its scan code (Up is H, PgDn is Q). The status line shows both values.
// Only sprites that a view slot can take are played; nodes without one are passed over.
#include <cstdint>

#include "toolkit/object.h"

class SprList;

extern int16_t AnimDelay;  // ms from one frame to the next, 0 to 958; 50 at first
extern int16_t AnimStep;   // what + and - change it by, 1 to 9; 1 at first

int16_t ANIMATE(Message* msg);
// Plays PanelLib in view box 304 until a quitting key; the box then redraws its own sprite.
void RUNANIMATION();
// Plays `lib` with the frames' top-left corner at (x, y): masked, over a cleared background
// with colour 0 transparent, or opaque. Nothing for a library of fewer than two sprites.
void Animate(SprList& lib, int x, int y, bool masked);
// The status line on both pages, "[+,-] 50ms [1-9] 1 H=25 E=100 [Q]"; leaves ActivePage at
// the hidden page.
void ANIMSTATUS(int delay, int step);
// What a key code (an extended key's scan code) does to the delay and the step; true when it
// ends the run.
bool ANIMKEY(int code, int16_t& delay, int16_t& step);
