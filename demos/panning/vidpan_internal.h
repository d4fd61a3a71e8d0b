#pragma once
// Between the files of the panning back end: the start states that vormel_Init sets.

namespace vidpan {

// Origin (0, 0), edges (310, 230), the slow mouse-speed switch.
void ResetView();
// Hidden, last drawn at (0, 0).
void ResetCursor();

}  // namespace vidpan
