#pragma once
// The start-up of the layout editor's video interface: where the graphics driver file is.

// The driver directory named by the first line of "quennet.ini" in the current directory,
// without its line end, at most 127 characters; empty when the file is missing or empty (the
// library then looks in the current directory). path has room for 128 characters.
void ReadQuennetPath(char* path);
// One line typed on the console, at most 127 characters (the rest of a longer line is dropped
// with it), without its line end. False when the console's input has ended.
bool ReadTypedPath(char* path);
