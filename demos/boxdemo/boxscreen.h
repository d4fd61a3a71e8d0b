#pragma once
// What boxdemo and boxdemo2 share: the main screen, made before main runs, and the handlers of
// "Memory", "Quit" and "Change Color". Each program registers its objects, then runs the screen.
#include "toolkit/object.h"
#include "toolkit/viewmgr.h"

extern ViewMgr BoxScreen;

// The memory button: shows the free memory in its caption on every click.
int16_t MemoryHandler(Message* msg);
// Ends the program once confirmed, at once while check box 30 is on.
int16_t QuitHandler(Message* msg);
// A tone, then the fixed colours; the next click the ini file's colours again.
int16_t ChangeColorHandler(Message* msg);

// Starts the video, draws the registered objects and runs the main loop until it stops;
// returns the exit code.
int RunBoxScreen();
