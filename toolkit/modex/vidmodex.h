#pragma once
// The Mode X video interface: what the back ends on the Mode X kit add to the shared video
// interface. Two implement it: kelvane's (this folder) and the demos' panning one
// (demos/panning); they share the colours, the drawing page, the texts and the drawing seam
// (library toolkit_modex_common) and differ in start-up, font, palette and cursor.
//
// kelvane's vormel_Init starts the 320x240 screen with two pages, loads the user font once
// (ProgDir + "SMALTHIN.FNT") and points ActivePage at the visible page; vormel_DeInit returns
// to text mode. Both may be called again and again; the font in memory is kept.
#include "platform/pc/types.h"
#include "toolkit/vidinter.h"

// The video-memory offset of the page that every toolkit drawing goes to.
extern WORD ActivePage;
// The user font in memory, null until loaded; never freed, kept across restarts. Whoever loads
// it sets UserFontSize to its byte count, so that the kit reads nothing beyond it.
extern BYTE* UserFont;
extern WORD UserFontSize;

int v_LoadUserFont();  // 1 with the user font registered, 0 after the failure message
int v_CtrlBreak();     // 1: a Ctrl-Break lets the program go on
void __RECTANGLE(int x1, int y1, int x2, int y2, int colour, WORD page);
int16_t V_ROUNDUP4(int w);
// Whether a cursor with its top-left pixel at (px, py) would touch a text line of that width
// drawn at (x, y); v_MouseNearText asks it for the kit's mouse position, where __PRINTMSGMA
// hides the cursor first.
BBOOL v_NearText(int px, int py, int x, int y, int width);
BBOOL v_MouseNearText(int x, int y, int width);
