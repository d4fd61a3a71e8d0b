#pragma once
// How a command that reads or writes a file says that it failed: on the status line, as wide
// as its text, and then it waits for a key, so that the message is read before work goes on.
void STATUSFAILURE(const char* text);
