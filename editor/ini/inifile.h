#pragma once
// kelvane.ini in the program directory: the palette file and the twelve system colours
// ([SysColors]) and the font file ([SysFont]). Read before the video starts, so every
// message goes to the console and none stops the program.
#include <cstdio>

#include "platform/pc/types.h"

extern BYTE RawPalData[768];  // the palette read; zeros until one is read, kept between reads
extern BYTE* RawPalPtr;       // RawPalData after a good read, else null

// Colour numbers go into DefColors as palette indices: a number outside 0..255 is stored as its
// low byte. Entries the file has no number line for keep their values.
void ReadIniFile();
void READSYSCOLORS(FILE* ini);
void READSYSFONT(FILE* ini);
// A value naming a file (']' first: in the program directory) read whole with READFILE: into
// `buffer` when it fits `capacity`, or with capacity 0 and no buffer into a new one.
BYTE* ReadIniNamedFile(const char* value, WORD capacity, BYTE* buffer);
