#pragma once
// The DOS shell button: the user's command interpreter, started in the directory the editor was
// started from; the editor starts afresh (EDITORINIT) when it returns, keeping the sprites.
#include "toolkit/object.h"

// The DOS shell button (316). Ends the program with exit code 2 when the shell cannot start.
int16_t DOSSHELL(Message* msg);
