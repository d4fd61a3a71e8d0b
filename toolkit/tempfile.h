#pragma once
// Replacing a file whole: the new contents go to a temporary file in the target's directory,
// and only a complete one takes the target's place, so a failed or cut-short write never
// destroys the file that was there. Paths are DOS paths.
//
// The temporary name is ~TMPnnnn.$$$ where the whole path fits DOS's MAXPATH. In a directory
// so deep that it does not, a shorter one is made ('~' and base-36 digits, as many characters
// as fit): every target path that DOS takes has a temporary path that DOS takes too, so a
// save never fails for the length of the name that the target never asked for.

// Creates a new, empty file beside `path` (same directory), open for reading and writing in
// binary mode; its DOS path goes into temp (80 characters). The handle, or -1.
int OpenTempBeside(const char* path, char* temp);
// Puts the finished temporary file in place of path, which keeps its long host name. On failure
// the old file is kept as it was and the temporary file is dropped.
bool ReplaceWithTemp(const char* temp, const char* path);

// The k-th temporary name of at most `room` characters (1 or more), a valid 8.3 name; false
// when there is none with that number (for a room of 1 or 2 there are few of them).
bool TempName(int k, int room, char* name);
