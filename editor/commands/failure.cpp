/*
 * Prints the failure text at the status position in the editor's text colours, then blocks in
 * ReadKey.
 */
#include "editor/commands/failure.h"

#include "editor/state/state.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

void STATUSFAILURE(const char* text) {
  __PRINTMSGMA(kStatusX, kStatusY, DefColors[kTextColour], DefColors[kBackgroundColour],
               V_STRPIXELLEN(text), text);
  ViewMgr::ReadKey();
}
