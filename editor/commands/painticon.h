#pragma once
// The tool buttons' icons: each button of the main screen that has one shows its icon from the
// icon library, centred on its face, whenever the button has been drawn (actId 5).
#include "editor/state/state.h"
#include "toolkit/object.h"

// The icon of the receiver, centred on it, on actId 5 only; 0.
int16_t PAINTICON(Message* msg);
// The icon a main-screen id shows, or null.
const BYTE* IconOfId(WORD id);
// What a tool button does before its command: its icon when drawn, its press feedback with
// `filter` (kAnyButton or kLeftButtonOnly). Answers CAction's result.
BYTE BUTTONFEEDBACK(Message* msg, BYTE filter);
