#pragma once
// Writing a file whole without ever losing the one that was there: the bytes go to a new file
// beside it, which takes its place only once every byte is written and the file is closed. A
// failed or cut-short write (a full disk, a read-only file or directory) leaves the old file as
// it was and no stray file behind. Every writer of the editor's own files goes through here.
#include "platform/pc/types.h"

// The bytes written (size), or 0 when the file was not replaced.
WORD REPLACEFILE(const char* name, const BYTE* buf, WORD size);
