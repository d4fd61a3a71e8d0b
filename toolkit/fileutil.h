#pragma once
// Whole-file reading and writing, a file-exists test, the directory stack, the program's own
// directory and the scanners for marked lines of text files. Paths are DOS paths.
#include <cstdio>

#include "platform/pc/types.h"

// Reads a whole file (smaller than 64 KB). With buf null a new buffer of the file's size is
// returned, which the caller frees with delete[]; with buf given, size holds its capacity on
// entry and a longer file returns null. On success size is the byte count.
BYTE* READFILE(const char* name, WORD& size, BYTE* buf);
WORD WRITEFILE(const char* name, const BYTE* buf, WORD size);
BOOL FILEEXIST(const char* name);

char* PushDir();
BOOL PopDir(char* dest);
void CHDIR(const char* path);
void SETPROGDIR(const char* path);
extern char* ProgDir;
extern char* StartDir;

char* GETMARKLINE(char marker, char* line, FILE* fp, const char* key);
BOOL GETMARKINTS(char marker, int16_t* values, FILE* fp, int n, const char* endText);
char* CreateTempName(const char* name);
