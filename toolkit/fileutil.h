#pragma once
// Whole-file reading and writing, a file-exists test, the directory stack, the program's own
// directory and the scanners for marked lines of text files. Paths are DOS paths.
#include <cstdio>

#include "platform/pc/types.h"

// Reads a whole file (smaller than 64 KB: a larger one is refused). With buf null a new buffer
// of the file's size is returned, which the caller frees with delete[]; with buf given, size
// holds its capacity on entry and a longer file returns null with the buffer untouched. On
// success size is the byte count. Only a file that cannot be opened (or is a directory) prints
// "Error opening NAME." on stderr.
BYTE* READFILE(const char* name, WORD& size, BYTE* buf);
// Reads at most `capacity` bytes from the start of a file into buf, for a reader that takes a
// fixed amount from a file of any size: length is then the file's whole length, however large.
// The bytes read, or -1 with nothing read; a file that cannot be opened prints as READFILE does.
long READFILEHEAD(const char* name, BYTE* buf, long capacity, long& length);
// Creates or truncates the file; returns the bytes written, 0 when it cannot be written.
WORD WRITEFILE(const char* name, const BYTE* buf, WORD size);
BOOL FILEEXIST(const char* name);

// The directory stack: up to five drive-and-directory paths to return to.
char* PushDir();               // null when full
BOOL PopDir(char* dest);       // dest (80 characters) may be null; 0 when empty
void CHDIR(const char* path);  // "X:..." makes drive X current, then changes directory
// Takes the top entry off without changing directory, for a return that is no longer wanted;
// 0 when empty.
BOOL DropDir();
// Pushes the start directory (StartDir) and sets ProgDir to the drive and directory of the
// program path, with its trailing backslash ("" when the path has none).
void SETPROGDIR(const char* path);
extern char* ProgDir;
extern char* StartDir;  // null again once popped

// Lines of at most 511 characters; line is the caller's 512-character buffer. Returns the text
// after the marker of the first marker line that begins with key (any case), or null.
char* GETMARKLINE(char marker, char* line, FILE* fp, const char* key);
// Stores the "%d" number at column 20 of each marker line (0 when there is none) into values,
// which has room for n + 1 of them, until endText, end of file or n + 1 values; 1 when at
// least n were stored.
BOOL GETMARKINTS(char marker, int16_t* values, FILE* fp, int n, const char* endText);
// TEMP (or TMP, or the current directory) + "\" + name in a 96-byte buffer of its own; null
// when that does not fit.
char* CreateTempName(const char* name);
