#pragma once
// L/S: the library panel's sprite library in a ".slb" file. A left click loads, any other
// button saves, through the file dialog, which opens in the directory of the library's file
// (with its name proposed) when the library has one; without one it proposes no name, only the
// mask. The directory current at the click comes back when the dialog answers; a failed save
// says so on the status line.
#include <cstdint>

#include "toolkit/object.h"

// The load or save waiting for the file dialog's answer: 0 none, 1 load, 2 save.
enum LibFileModes : int16_t { kNoLibFile = 0, kLoadLib = 1, kSaveLib = 2 };
extern int16_t LibFileMode;

int16_t LIBLOADSAVE(Message* msg);

// The directory that a click on L/S remembered, when its dialog never answered (F12 ended it):
// taken off the directory stack, the current directory left where it is (F12 leaves it where
// the dialog was, like every file dialog, and the user may have moved since). The next click
// and the editor's end call it, so the stack never keeps more than the start directory.
void ENDLIBFILEREQUEST();

// The library file's path from the directory where the dialog ended and the name chosen in
// it: one backslash between them, also at a drive's root. False when it would not fit `room`.
bool LIBFILEPATH(const char* dir, const char* name, char* path, int room);
// The directory part of a library file's path as CHDIR takes it: without its trailing
// backslash, but for a drive's root ("C:\"). `dir` has room for the whole path.
void LIBFILEDIR(const char* path, char* dir);
