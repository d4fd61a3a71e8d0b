#include "dorvick/sprlib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/pc/dos.h"
#include "toolkit/fileutil.h"
#include "toolkit/tempfile.h"

namespace {

constexpr unsigned kHeaderBytes = sizeof(zSprHeader);

// A planar bitmap is its two size bytes (4-pixel columns, rows) and four planes. A record may
// hold more than its picture (the entry is a byte block, kept whole); less would put bytes never
// read into the files saved from it.
bool HoldsWholeBitmap(const BYTE* data, unsigned size) {
  return size >= 2 && size >= 2u + 4u * data[0] * data[1];
}

// Reads of the library file through a block buffer: three reads a record would otherwise be
// three calls into DOS. Results as dos::read gives them: the bytes read, 0 at the end of the
// file, -1 on an error (after a short count for the bytes that came before it).
class BlockReader {
 public:
  explicit BlockReader(int handle) : handle_(handle) {}
  int Read(void* dest, unsigned n) {
    BYTE* out = static_cast<BYTE*>(dest);
    unsigned got = 0;
    while (got < n) {
      if (pos_ == len_) {
        // A block as large as the buffer goes straight to its place.
        const bool direct = n - got >= sizeof buf_;
        const int r =
            dos::read(handle_, direct ? out + got : buf_, direct ? n - got : unsigned(sizeof buf_));
        if (r <= 0) return got ? int(got) : r;
        if (direct) {
          got += unsigned(r);
          continue;
        }
        pos_ = 0;
        len_ = unsigned(r);
      }
      const unsigned take = std::min(n - got, len_ - pos_);
      std::memcpy(out + got, buf_ + pos_, take);
      pos_ += take;
      got += take;
    }
    return int(got);
  }

 private:
  int handle_;
  unsigned pos_ = 0, len_ = 0;
  BYTE buf_[8192];
};

BYTE* CopyBytes(const BYTE* data, unsigned size) {
  BYTE* copy = new (std::nothrow) BYTE[size];
  if (copy && size) std::memcpy(copy, data, size);
  return copy;
}

}  // namespace

zSprLib::zSprLib(const char* fileName) {
  // A longer name has no room for its terminator; cut, it would name another file, so the
  // library is left without a name and opens nothing.
  if (fileName && std::strlen(fileName) < sizeof FileName) std::strcpy(FileName, fileName);
}

zSprLib::~zSprLib() {
  CloseFile();
  while (Head) {
    zSprData* next = Head->Next;
    delete Head;
    Head = next;
  }
}

void zSprLib::CloseFile() {
  if (Handle >= 0) dos::close(Handle);
  Handle = -1;
  if (TempName[0]) dos::remove(TempName);
  TempName[0] = 0;
}

int16_t zSprLib::Init() {
  CloseFile();
  const int h = OpenTempBeside(FileName, TempName);
  if (h < 0) {
    std::printf("opened %s failed.\n", FileName);
    return -1;
  }
  Handle = static_cast<int16_t>(h);
  return Handle;
}

int16_t zSprLib::AddSpr(BYTE* data, unsigned size, const char* name) {
  const int16_t index = SprCount;
  zSprData* entry = new (std::nothrow) zSprData;
  if (!entry) {
    std::printf("new failed in AddSpr.\n");
    return -1;
  }
  if (!Head) {
    Head = Cur = Tail = entry;
    CurIdx = 0;
  } else {
    Tail->Next = entry;
    Tail = entry;
  }
  entry->Size = static_cast<WORD>(size);
  SprCopyName(entry->Name, name);
  entry->Data = data;
  ++SprCount;
  return index;
}

int16_t zSprLib::InsertSpr(const BYTE* data, unsigned size, const char* name, const char* before) {
  int16_t index = 0;
  zSprData* prev = nullptr;
  zSprData* at = Head;
  for (; at && !SprNameEqual(at->Name, before, false); prev = at, at = at->Next) ++index;
  if (!at) return -1;
  zSprData* entry = new (std::nothrow) zSprData;
  if (!entry) return -1;
  entry->Data = CopyBytes(data, size);
  if (!entry->Data) {
    delete entry;
    return -1;
  }
  entry->Size = static_cast<WORD>(size);
  SprCopyName(entry->Name, name);
  entry->Next = at;
  (prev ? prev->Next : Head) = entry;
  ++SprCount;
  return index;
}

int16_t zSprLib::DelSpr(const char* name) {
  int16_t index = 0;
  zSprData* prev = nullptr;
  zSprData* at = Head;
  for (; at && !SprNameEqual(at->Name, name); prev = at, at = at->Next) ++index;
  if (!at) return -1;
  if (!prev) {
    Head = at->Next;
    if (!Head) {
      Cur = Tail = nullptr;
      CurIdx = 0;
    }
  } else {
    prev->Next = at->Next;
    if (at == Tail) Tail = prev;
  }
  if (at == Cur) {
    Cur = Head;
    CurIdx = 0;
  }
  delete at;
  --SprCount;
  return index;
}

int16_t zSprLib::WriteLib() {
  if (Init() < 0) return -1;
  bool ok = dos::write(Handle, &SprLibSig, 2) == 2 && dos::write(Handle, &SprCount, 2) == 2;
  int16_t walked = 0;
  for (zSprData* e = Head; e && ok; e = e->Next) {
    ++walked;
    if (!e->Data) continue;
    ok = dos::write(Handle, &SprHeaderSig, 2) == 2 &&
         dos::write(Handle, static_cast<zSprHeader*>(e), kHeaderBytes) == int(kHeaderBytes);
    if (!ok) break;
    const int put = dos::write(Handle, e->Data, e->Size);
    if (put != e->Size) {
      std::printf("WriteLib: size %d and temp->Size %d mismatched.\n", put, e->Size);
      ok = false;
    }
  }
  // A failed write leaves the old file as it was: the unfinished one is dropped.
  if (!ok) {
    CloseFile();
    return -1;
  }
  if (walked != SprCount) std::printf("Count i %d and SprCount %d mismatched.\n", walked, SprCount);
  const bool closed = dos::close(Handle) == 0;
  Handle = -1;
  if (!closed || !ReplaceWithTemp(TempName, FileName)) {
    if (!closed) dos::remove(TempName);
    TempName[0] = 0;
    std::printf("opened %s failed.\n", FileName);
    return -1;
  }
  TempName[0] = 0;
  return walked;
}

int16_t zSprLib::ReadLib(int, int) {
  CloseFile();
  lastRead_ = ReadState::kNotOpened;
  const int h = dos::open(FileName, dos::read_only | dos::binary);
  if (h < 0) return -1;
  Handle = static_cast<int16_t>(h);
  lastRead_ = ReadState::kShort;
  bool allAdded = true;
  BlockReader file(Handle);

  // A file shorter than its first words leaves them as set here.
  WORD word = 0;
  file.Read(&word, 2);
  if (word != SprLibSig) {
    std::printf("Invalid LIB header sig.\n");
    return -1;
  }
  int16_t count = 0;
  file.Read(&count, 2);
  zSprHeader header(nullptr, 0);
  int16_t i = 0;
  while (i < count) {
    // At the end of the file the word keeps what it held, so the signature test comes first:
    // the library's own signature still there means no record was found at all.
    int n = file.Read(&word, 2);
    if (word != SprHeaderSig) {
      std::printf("Invalid header sig.\n");
      return -1;
    }
    if (n == -1) {
      std::printf("Read error.\n");
      return -1;
    }
    if (n == 0) break;
    n = file.Read(&header, kHeaderBytes);
    if (n == -1) {
      std::printf("Read error.\n");
      return -1;
    }
    if (n == 0) break;
    // A cut header or a size that is no whole bitmap would put bytes never read into the
    // entry, and from there into the files saved from it.
    if (n != int(kHeaderBytes) || header.Size < 2) {
      std::printf("Invalid sprite record.\n");
      return -1;
    }
    BYTE* data = new (std::nothrow) BYTE[header.Size];
    if (!data) {
      std::printf("new failed in ReadLib.\n");
      return -1;
    }
    n = file.Read(data, header.Size);
    if (n == -1) {
      delete[] data;
      std::printf("Read error.\n");
      return -1;
    }
    if (n != header.Size || !HoldsWholeBitmap(data, header.Size)) {
      delete[] data;
      std::printf("Invalid sprite record.\n");
      return -1;
    }
    if (AddSpr(data, header.Size, header.Name) < 0) {
      delete[] data;
      allAdded = false;
    }
    ++i;
  }
  if (i != count) std::printf("%d %d unmatched counts.\n", i, count);
  if (i == count && allAdded) lastRead_ = ReadState::kWhole;
  CloseFile();
  return i;
}

int16_t zSprLib::ReadSpr(const char* fileName, int, int) {
  WORD size = 0;
  BYTE* data = READFILE(fileName, size, nullptr);
  if (!data) return -1;
  const int16_t index = AddSpr(data, size, fileName);
  if (index < 0) delete[] data;
  return index;
}

int16_t zSprLib::WriteSpr(const char* name, const char* fileName) {
  int16_t index = 0;
  zSprData* entry = FindSpr(name, index);
  if (!entry || !entry->Data) return -1;
  // WRITEFILE truncates what it opens, so it writes a new file that replaces the old one only
  // when complete.
  char temp[kFileNameLen];
  const int h = OpenTempBeside(fileName, temp);
  bool ok = h >= 0;
  if (ok) {
    dos::close(h);
    ok = WRITEFILE(temp, entry->Data, entry->Size) == entry->Size && entry->Size != 0;
    if (ok) {
      ok = ReplaceWithTemp(temp, fileName);
    } else {
      dos::remove(temp);
    }
  }
  if (!ok) {
    std::printf("Write failed.\n");
    return -1;
  }
  return index;
}

char* zSprLib::GetFirst() {
  if (!Head) return nullptr;
  Cur = Head->Next;
  CurIdx = 1;
  return Head->Name;
}

char* zSprLib::GetNext() {
  if (!Cur) return nullptr;
  char* name = Cur->Name;
  Cur = Cur->Next;
  ++CurIdx;
  return name;
}

zSprData* zSprLib::FindSpr(const char* name, int16_t& index) {
  index = 0;
  if (Cur && SprNameEqual(Cur->Name, name)) {
    index = CurIdx;
    return Cur;
  }
  for (zSprData* e = Head; e; e = e->Next, ++index)
    if (SprNameEqual(e->Name, name)) return e;
  return nullptr;
}

int16_t zSprLib::SprExist(const char* name) {
  int16_t index = 0;
  zSprData* entry = FindSpr(name, index);
  if (!entry) return -1;
  Cur = entry;
  CurIdx = index;
  return index;
}

int16_t zSprLib::SwapSpr(const char* name1, const char* name2) {
  int16_t i1 = 0, i2 = 0;
  zSprData* a = FindSpr(name1, i1);
  zSprData* b = FindSpr(name2, i2);
  if (!a || !b) return -1;
  zSprHeader header = *a;
  static_cast<zSprHeader&>(*a) = *b;
  static_cast<zSprHeader&>(*b) = header;
  BYTE* data = a->Data;
  a->Data = b->Data;
  b->Data = data;
  return 0;
}

int16_t zSprLib::Replace(zSprData* entry, const BYTE* data, unsigned size) {
  // An entry left without data by a failed allocation gets a new buffer even at the same size.
  if (entry->Size != size || !entry->Data) {
    entry->Size = static_cast<WORD>(size);
    delete[] entry->Data;
    entry->Data = new (std::nothrow) BYTE[size];
    if (!entry->Data) return -1;
  }
  if (size) std::memcpy(entry->Data, data, size);
  return 0;
}

int16_t zSprLib::PutCurSpr(int16_t index, const BYTE* data, unsigned size) {
  if (index != CurIdx || !Cur) return -1;
  return Replace(Cur, data, size) < 0 ? -1 : index;
}

int16_t zSprLib::PutSpr(BYTE* data, unsigned size, const char* name) {
  int16_t index = 0;
  zSprData* entry = FindSpr(name, index);
  if (!entry) return AddSpr(data, size, name);
  return Replace(entry, data, size) < 0 ? -1 : index;
}

BYTE* zSprLib::GetSpr(const char* name, WORD& size) {
  int16_t index = 0;
  zSprData* entry = FindSpr(name, index);
  size = entry ? entry->Size : 0;
  return entry ? entry->Data : nullptr;
}

char* zSprLib::GetNth(int16_t n) {
  if (n < 0) return nullptr;
  int16_t i = 0;
  zSprData* e = Head;
  for (; e && i < n; e = e->Next) ++i;
  if (!e) return nullptr;
  Cur = e;
  CurIdx = n;
  return e->Name;
}
