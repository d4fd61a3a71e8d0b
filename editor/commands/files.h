#pragma once
// Sprites in planar-bitmap files (".pbm": one PBM and nothing else). Load and Save work on the
// current left slot with the left (or middle) button and on the right slot with the right one:
// the file dialog picks the name, proposing the slot's; Save then asks for the area to write
// in the area selection, which keeps the last area from one save to the next.
#include "toolkit/object.h"

// The Load (312) and Save (313) buttons.
int16_t PBMLOADSAVE(Message* msg);

// Reads the file into view slot `slot` (0..3): it must hold at least the bytes its header
// describes, 1 to 16 columns and 1 to 64 rows, and at most 4098 bytes. A refused file leaves
// the slot's sprite and name as they were, with "Load sprite failed.  Press a key." on the
// status line and a wait for a key.
void LOADPBM(const char* name, int slot);
// Writes V_BMPSIZE(width, height) bytes of `bitmap` to the file, replacing it whole; when that
// fails "Save sprite failed.  Press a key." and a wait for a key, and the old file stays.
void SAVEPBM(const char* name, int slot, const BYTE* bitmap, int width, int height);
