#pragma once
// Whether a library entry's name may become a file of the current directory: no drive, no
// separator of either kind, not "." or "..". Whatever else DOS refuses, creating it tells.
bool IsLocalFileName(const char* name);

// An entry's name as the listing shows it: at most 14 characters, control characters as '?',
// so that a library cannot send escape sequences to the terminal. `out` holds 15 bytes.
void ListingName(const char* name, char* out);
