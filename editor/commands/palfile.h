#pragma once
// Raw palette files: the red, green and blue of the 256 colour registers, 768 bytes and nothing
// else, each value the 6-bit register value as the VGA gives it, written and read unscaled. The
// palette editor saves and loads them; the ini file names the one the editor starts with.
#include "platform/pc/types.h"

constexpr int kPaletteEntries = 256;
constexpr int kPaletteBytes = 3 * kPaletteEntries;

// Writes all 256 colour registers to the file, which a new file beside it replaces only once it
// is complete: false, with the old file as it was, when it cannot be written.
bool SAVEPALETTE(const char* name);
// Reads the file and answers its whole size (any size), or -1 when it cannot be read (no register
// changes). A file that is not 768 bytes long says so at the top left ("LoadSize in LoadPal: N.");
// the colour registers take the first 768 bytes of a file that holds them, and a shorter file
// changes none: a register never gets a byte that the file did not hold. `shown`, when given,
// receives the width in pixels of the size message (0: none was shown).
long LOADPALETTE(const char* name, int* shown = nullptr);
