#pragma once
// Whether a library entry's name may become a file of the current directory: no drive, no
// separator of either kind, not "." or "..". Whatever else DOS refuses, creating it tells.
bool IsLocalFileName(const char* name);
