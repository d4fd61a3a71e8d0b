#pragma once
// The library utility's sprite library: the entries of one sprite-library file in file order,
// with a cursor for walking and for quick repeated look-ups.
//
//   zSprLib lib("HERO.SLB");
//   lib.ReadLib(1, 0);                        // appends the file's records
//   for (char* n = lib.GetFirst(); n; n = lib.GetNext()) ...  // n: at most 14 characters
//
// An entry is a byte block with a size and a name; the class never looks inside it, except that
// the reader takes only records that hold a whole planar bitmap. Names are read as at most 14
// characters everywhere (a 14-character name has no terminator). Messages go to standard output.
//
// Ownership: AddSpr takes over the caller's buffer when it succeeds (on -1 the caller keeps
// it); InsertSpr, PutCurSpr and PutSpr on an existing entry copy the caller's bytes.
//
// Files are replaced whole: WriteLib and WriteSpr write beside the target under a temporary
// name and put it in the target's place only when every byte is written, so a failed write
// leaves the old file as it was.
#include <cstdint>

#include "editor/sprites/sprheader.h"
#include "platform/pc/types.h"

// One entry: the record header and the data it owns.
class zSprData : public zSprHeader {
 public:
  zSprData() : zSprHeader(nullptr, 0) {}
  ~zSprData() { delete[] Data; }
  zSprData(const zSprData&) = delete;
  zSprData& operator=(const zSprData&) = delete;

  BYTE* Data = nullptr;
  zSprData* Next = nullptr;
};

class zSprLib {
 public:
  static constexpr int kFileNameLen = 80;

  explicit zSprLib(const char* fileName);
  ~zSprLib();  // closes the file and frees the entries
  zSprLib(const zSprLib&) = delete;
  zSprLib& operator=(const zSprLib&) = delete;

  // Opens the file that WriteLib fills (a temporary one beside FileName); the handle, or -1.
  int16_t Init();
  int16_t AddSpr(BYTE* data, unsigned size, const char* name);
  // In front of the first entry named exactly `before` (case counts); -1 when there is none,
  // the library empty included.
  int16_t InsertSpr(const BYTE* data, unsigned size, const char* name, const char* before);
  int16_t DelSpr(const char* name);
  int16_t WriteLib();
  int16_t ReadLib(int, int);
  // How the last ReadLib went: every record its count promised read, the file not opened
  // (silently), or stopped short, with a message (no library, a bad record, a read error, fewer
  // records than counted, no memory for an entry).
  enum class ReadState { kWhole, kNotOpened, kShort };
  ReadState LastRead() const { return lastRead_; }
  int16_t ReadSpr(const char* fileName, int, int);
  int16_t WriteSpr(const char* name, const char* fileName);

  char* GetFirst();
  char* GetNext();
  // The cursor entry first, then from the head; index gets the entry's index or the number of
  // entries. The cursor does not move.
  zSprData* FindSpr(const char* name, int16_t& index);
  int16_t SprExist(const char* name);
  int16_t SwapSpr(const char* name1, const char* name2);
  int16_t PutCurSpr(int16_t index, const BYTE* data, unsigned size);
  int16_t PutSpr(BYTE* data, unsigned size, const char* name);
  BYTE* GetSpr(const char* name, WORD& size);  // size: the entry's size, 0 when not found
  char* GetNth(int16_t n);

  int16_t CurIdx = 0;
  zSprData* Head = nullptr;
  zSprData* Cur = nullptr;
  zSprData* Tail = nullptr;
  char FileName[kFileNameLen] = {};
  int16_t SprCount = 0;
  int16_t Handle = -1;

 private:
  void CloseFile();  // and drops an unfinished temporary file
  static int16_t Replace(zSprData* entry, const BYTE* data, unsigned size);

  char TempName[kFileNameLen] = {};  // the file that Init opened for WriteLib; "" when none
  ReadState lastRead_ = ReadState::kNotOpened;
};
