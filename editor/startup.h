#pragma once
// kelvane's start-up and its resources: the sprite buffers and work bitmaps, the tool icons
// from the icon library beside the program, and the (re)initialisation that every return from
// an outside program repeats.
//
// The fatal exits here end the process at once; the timer hook, when installed, is taken off
// on the way out (Timer's exit handler), so INT 08h never points into an ended program.
#include "editor/sprites/recolor.h"
#include "editor/state/state.h"
#include "toolkit/object.h"

class SprList;

// The icon library, constructed by the first LOADICONS and kept until the program ends.
extern SprList* IconLib;
// The tool icons' names, in ToolIcons order; entry i of the library is IconNames[i] + ".pbm".
extern const char* const IconNames[kIconCount];

void EDITORINIT();
// A new block of `size` bytes, or the program ends with exit code 1.
BYTE* ALLOCORDIE(WORD size);
// Reads ProgDir + "icons.slb" and points ToolIcons into it; ends the program (235: no library,
// 4: an icon missing) when it cannot. `reloading` changes nothing.
void LOADICONS(int reloading);
void RECOLORICONS();
