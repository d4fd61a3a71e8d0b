#pragma once
// The Mode X video interface of kelvane: what it adds to the shared video interface.
#include "platform/pc/types.h"
#include "toolkit/vidinter.h"

// The video-memory offset of the page that every toolkit drawing goes to.
extern WORD ActivePage;
// The user font in memory, null until loaded; never freed, kept across restarts.
extern BYTE* UserFont;

int v_LoadUserFont();
int v_CtrlBreak();
void __RECTANGLE(int x1, int y1, int x2, int y2, int colour, WORD page);
int16_t V_ROUNDUP4(int w);
