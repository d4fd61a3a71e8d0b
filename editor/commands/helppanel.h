#pragma once
// The help panel: a modal panel over the middle of the main screen with a control's entry of the
// help file (ProgDir + "help.txt"), or the program's information lines, until its button
// "I have finished reading this." is released (with any mouse button) or F12 is pressed.
//
// It keeps a copy of the screen on the hidden page, draws on the visible one and shows the copy
// again when it closes: the screen is back exactly as it was. Everything it draws stays inside
// it; a text line too long for it is cut at its right edge, and lines beyond its last row are
// left out.
//
// An entry of the help file, found by the first line that begins (in any case) with ".ID" and
// the id's number, then the next ".BEGIN" line after it (which may belong to a later entry):
//
//   .ID312
//   .CMT any dot lines are notes
//   .BEGIN
//   the text, one line a row
//   ~
#include <cstdio>

#include "platform/pc/types.h"

constexpr WORD kHelpPanelButtonId = 60000;

// Shows the panel with `title` and, with `info` 0, the entry of `id`; else the information
// lines. Returns when it has closed. A missing help file shows the title and the button only.
void SHOWHELP(const char* title, WORD id, int16_t info);

// ---- what SHOWHELP draws, for it and for tests ------------------------------------------------
// The panel's frame and title, and its content (without its button), on the drawing page.
void DRAWHELPPANEL(const char* title, WORD id, int16_t info);
// The lines of an entry's text from where `fp` stands up to the "~" line or the file's end,
// each without its last character (its line end).
void PRINTHELPTEXT(FILE* fp);
void NOHELPTEXT();    // "No help available for this."
void BEGINMISSING();  // "Begin keyword missing. The help" / "file may be corrupt."
// The information lines; a line "." is a gap of 3 pixels.
void SHOWINFOLINES();
extern const char* const InfoLines[];

// The text's place: from x kHelpTextX, kHelpTextWidth pixels wide, from y HELPTEXTTOP() down to
// the row above HELPTEXTBOTTOM(), the top of the button's outer ring.
constexpr int kHelpTextX = 30;
constexpr int kHelpTextWidth = 260;
int HELPTEXTTOP();
int HELPTEXTBOTTOM();
