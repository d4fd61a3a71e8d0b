#pragma once
// Replacing a file whole: the new contents go to a temporary file in the target's directory,
// and only a complete one takes the target's place, so a failed or cut-short write never
// destroys the file that was there. Paths are DOS paths.

// Creates a new, empty file beside `path` (same directory), open for reading and writing in
// binary mode; its DOS path goes into temp (80 characters). The handle, or -1.
int OpenTempBeside(const char* path, char* temp);
// Puts the finished temporary file in place of path, which keeps its long host name. On failure
// the old file is kept as it was and the temporary file is dropped.
bool ReplaceWithTemp(const char* temp, const char* path);
