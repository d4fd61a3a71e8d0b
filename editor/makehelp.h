#pragma once
// Help authoring, for the editor started as "kelvane makehelp": F11 and then a click on a
// control write a template entry for it into ProgDir + "sprhelpt.tmp", run the user's text editor
// on it (C:\BOOT\Q.EXE) and append what the author left there, with an end line "~", to the help
// file ProgDir + "help.txt". The editor then starts its screen afresh. Nothing is ever taken out
// of the help file or rewritten.
#include "toolkit/object.h"

// Every message of the main screen while help authoring is on (EditorMode 2). Without
// "makehelp" the mode only swallows the next message.
int16_t MAKEHELPHANDLER(Message* msg);
