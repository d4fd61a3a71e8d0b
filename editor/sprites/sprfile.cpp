// The sprite-library file (".slb"): the signature word, the count word, then one record a
// sprite: its signature word, a zSprHeader (Size and Name) and Size bytes of PBM.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/sprites/spralloc.h"
#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprlist.h"
#include "platform/pc/dos.h"
#include "toolkit/tempfile.h"

static_assert(std::endian::native == std::endian::little,
              "the file's words and headers are read and written in place");

namespace {

// A DOS read of a file gives what is there, but a handle may deliver it in parts: reads until
// n bytes or the end. -1 when a read fails.
int ReadFull(int file, void* buf, unsigned n) {
  unsigned got = 0;
  while (got < n) {
    const int r = dos::read(file, static_cast<BYTE*>(buf) + got, n - got);
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<unsigned>(r);
  }
  return static_cast<int>(got);
}

bool WriteAll(int file, const void* buf, unsigned n) {
  return dos::write(file, buf, n) == static_cast<int>(n);
}

// A record that the file cuts short, or whose Size is less than its bitmap's, must not become a
// node: a thumbnail or a view slot would read bytes that were never read. A record larger than
// its bitmap is taken: the picture is what its header says, the rest is never looked at.
int16_t BadRecord(BYTE* buf) {
  delete[] buf;
  std::fputs("Bad sprite record.\n", stderr);
  return 0;
}

// The records after the count word. Returns what ReadLib returns; the list keeps every record
// read before a failure.
int16_t ReadRecords(SprList& list, int file, int16_t total) {
  WORD sig = SprLibSig;  // what the file's first word held
  int16_t i = 0;
  while (i < total) {
    const int n = dos::read(file, &sig, 2);
    // The word is tested before n: at the end of the file it still holds the previous one.
    if (sig != SprHeaderSig || n == -1) {
      std::fputs("header sig not matched.\n", stderr);
      return 0;
    }
    if (n == 0) break;

    zSprHeader header(nullptr, 0);
    const int got = ReadFull(file, &header, sizeof header);
    if (got < 0) return 0;
    if (got == 0) break;
    if (got != static_cast<int>(sizeof header)) return BadRecord(nullptr);

    // A record of size 0 ends the read; its node stays, uncounted and without a sprite.
    if (header.Size == 0) {
      SprNode* node = list.Append();
      if (node != nullptr) SprCopyName(node->name, header.Name);
      break;
    }
    BYTE* buf = spralloc::Bytes(header.Size);
    if (buf == nullptr) return 0;
    const int data = ReadFull(file, buf, header.Size);
    if (data < 0) {
      delete[] buf;
      return 0;
    }
    if (data != header.Size || header.Size < 2 || PbmSize(buf) > header.Size) return BadRecord(buf);
    SprNode* node = list.Append();
    if (node == nullptr) {
      delete[] buf;
      return 0;
    }
    SprCopyName(node->name, header.Name);
    node->data = buf;
    ++i;
  }
  if (i != total) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d %d unmatched counts.", i, total);
    STATUSLINE(buffer);
  }
  return i;
}

// Everything goes into `file`; false as soon as a write fails or is cut short.
bool WriteRecords(const SprList& list, int file, int16_t& written) {
  const WORD libSig = SprLibSig, headerSig = SprHeaderSig;
  const int16_t count = list.count;
  if (!WriteAll(file, &libSig, 2) || !WriteAll(file, &count, 2)) return false;
  for (const SprNode* node = list.head; node != nullptr; node = node->next) {
    if (node->data == nullptr) continue;
    const unsigned size = PbmSize(node->data);
    if (size > 0xFFFF) return false;  // no Size field could say it
    const zSprHeader header(node->name, size);
    if (!WriteAll(file, &headerSig, 2) || !WriteAll(file, &header, sizeof header) ||
        !WriteAll(file, node->data, size))
      return false;
    ++written;
  }
  return true;
}

}  // namespace

int16_t SprList::ReadLib() {
  if (fileName == nullptr) return 0;
  const int file = dos::open(fileName, dos::read_only | dos::binary);
  if (file < 0) {
    const int error = errno;
    std::fprintf(stderr, "Failed to open file '%s'\n", fileName);
    std::fprintf(stderr, "open: %s\n", std::strerror(error));
    return 0;
  }
  // A file shorter than its first word is no library: the word starts as no signature.
  WORD sig = 0;
  if (dos::read(file, &sig, 2) != 2 || sig != SprLibSig) {
    std::fputs("SprLib Signature not matched.\n", stderr);
    dos::close(file);
    return 0;
  }
  DeleteAll();
  int16_t total = 0;
  dos::read(file, &total, 2);
  const int16_t result = ReadRecords(*this, file, total);
  dos::close(file);
  return result;
}

int16_t SprList::WriteLib() {
  return std::max<int16_t>(WriteLibChecked(), 0);
}

int16_t SprList::WriteLibChecked() {
  if (fileName == nullptr) return -1;
  // The records go to a file beside the library, which takes its place only when complete:
  // a failed or cut-short write leaves the old library as it was.
  char temp[dos::MAXPATH];
  const int file = OpenTempBeside(fileName, temp);
  if (file < 0) return -1;
  int16_t written = 0;
  const bool complete = WriteRecords(*this, file, written);
  const bool closed = dos::close(file) == 0;
  if (!complete || !closed) {
    dos::remove(temp);
    return -1;
  }
  return ReplaceWithTemp(temp, fileName) ? written : -1;
}
