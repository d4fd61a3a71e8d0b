#pragma once
// Between the files of the panning back end: what vormel_Init and vormel_DeInit set.

namespace vidpan {

// Origin (0, 0), edges (310, 230), the slow mouse-speed switch.
void ResetView();
// Hidden, last drawn at (0, 0).
void ResetCursor();
// The view manager's pass and key hooks: set while the screen runs.
void HookPasses(bool on);

}  // namespace vidpan
