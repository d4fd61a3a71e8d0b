#include "editor/commands/wholefile.h"

#include "platform/pc/dos.h"
#include "toolkit/tempfile.h"

WORD REPLACEFILE(const char* name, const BYTE* buf, WORD size) {
  char temp[dos::MAXPATH];
  const int file = OpenTempBeside(name, temp);
  if (file < 0) return 0;
  const bool complete = dos::write(file, buf, size) == size;
  // What the system still buffers reaches the disk by the close: a full disk can show there.
  const bool closed = dos::close(file) == 0;
  if (!complete || !closed) {
    dos::remove(temp);
    return 0;
  }
  return ReplaceWithTemp(temp, name) ? size : 0;
}
