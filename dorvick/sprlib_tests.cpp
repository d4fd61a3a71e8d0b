/*
 * Exercises the sprite library on real files in a scratch directory, pinning return values,
 * printed text, list order and cursor position. A typical test builds a list with Fill or a file
 * from slb records, calls the library, then checks through Order and DataOf, which leave the
 * cursor alone. Out captures messages while the lambda passed to it checks the return value. The
 * allocation-failure counters are global, so a test that arms them sets FailCountdown back to -1
 * and FailCounting to false afterwards.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dorvick/sprlib.h"
#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/testing/scratch_test.h"

namespace slb = sprite_bytes;

namespace fs = std::filesystem;

// Allocation failures on demand: the platform's operator new takes its memory from malloc
// (with its header in front), which this program links wrapped. While armed, the n-th
// allocation of one of two watched sizes fails, counted from the first of size B: B is a size
// of the library's own data, so the DOS layer's allocations before it (of paths, some of size A
// too) are never hit.
namespace {
size_t FailSizeA = 0, FailSizeB = 0;
// How many watched allocations still succeed before one fails; -1 means disarmed, which is also
// where the count lands after the failure, so one arming gives one failure.
int FailCountdown = -1;
// Set by the first allocation of size B and not cleared by the failure itself; left set, the next
// arming would count allocations of size A from the start.
bool FailCounting = false;
}  // namespace
extern "C" void* __real_malloc(size_t n);
extern "C" void* __wrap_malloc(size_t malloc_n) {
  // A request smaller than the block header wraps around to a huge n, which matches no watched
  // size.
  const size_t n = malloc_n - pc::kBlockHeaderBytes;
  if (FailCountdown >= 0 && n == FailSizeB) FailCounting = true;
  // The decrement stands last so that allocations of other sizes do not use up the count. With
  // FailCountdown at 2, two watched allocations pass (2, 1) and the third finds 0 and gets null.
  if (FailCounting && FailCountdown >= 0 && (n == FailSizeA || n == FailSizeB) &&
      FailCountdown-- == 0)
    return nullptr;
  return __real_malloc(malloc_n);
}

namespace {

// The buffer comes from new[] because an entry frees its Data with delete[]; after a successful
// AddSpr the library owns it.
BYTE* NewData(const std::string& bytes) {
  BYTE* data = new BYTE[bytes.size()];
  std::memcpy(data, bytes.data(), bytes.size());
  return data;
}

// An entry without data gives an empty string whatever its Size says, so comparing the length with
// Size exposes a lost buffer.
std::string DataOf(const zSprData* e) {
  return e && e->Data ? std::string(reinterpret_cast<char*>(e->Data), e->Size) : "";
}

// A 14-character name has no terminator, hence the bounded length; a null pointer becomes text, so
// a failed look-up shows up as a mismatch.
std::string NameOf(const char* name) {
  return name ? std::string(name, strnlen(name, kSprNameLen)) : "(null)";
}

// The names in list order, walked by the links (the cursor stays where it is).
std::string Order(const zSprLib& lib) {
  std::string out;
  for (const zSprData* e = lib.Head; e; e = e->Next)
    out += (out.empty() ? "" : ",") + NameOf(e->Name);
  return out;
}

// Each test runs in a fresh host directory, the current directory of drive C:.
class SprLib : public pc::testing::ScratchTest {
 protected:
  SprLib() : ScratchTest("sprlib") {}

  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A library of the given names, each holding its own one-column bitmap.
  void Fill(zSprLib& lib, const std::vector<std::string>& names) {
    // Fill bytes run 'a', 'b', 'c' in list order, so a test can tell whose data an entry holds. A
    // 1x1 bitmap is 2 size bytes plus 4 data bytes, the 6 passed on.
    char fill = 'a';
    for (const auto& n : names) lib.AddSpr(NewData(slb::Bitmap(1, 1, fill++)), 6, n.c_str());
  }
  // Runs f with standard output captured and returns what it printed.
  template <class F>
  std::string Out(F f) {
    ::testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(SprLib, WalkLeavesTheCursorOnTheEntryAfterTheNameReturned) {
  zSprLib lib("T.SLB");
  EXPECT_EQ(lib.GetFirst(), nullptr);
  Fill(lib, {"A", "B", "C"});
  EXPECT_EQ(lib.Cur, lib.Head) << "the first AddSpr sets the cursor";
  EXPECT_EQ(lib.CurIdx, 0);

  EXPECT_EQ(NameOf(lib.GetFirst()), "A");
  EXPECT_EQ(lib.CurIdx, 1);
  EXPECT_EQ(NameOf(lib.GetNext()), "B");
  EXPECT_EQ(NameOf(lib.GetNext()), "C");
  EXPECT_EQ(lib.Cur, nullptr);
  EXPECT_EQ(lib.CurIdx, 3);
  // At the end Cur is null and GetNext returns before counting, so CurIdx stays at 3 however often
  // it is called.
  EXPECT_EQ(lib.GetNext(), nullptr);

  EXPECT_EQ(NameOf(lib.GetNth(2)), "C");
  EXPECT_EQ(lib.CurIdx, 2);
  for (int16_t n : {-1, 3, 100}) {
    EXPECT_EQ(lib.GetNth(n), nullptr) << n;
    EXPECT_EQ(lib.CurIdx, 2) << "a failed look-up leaves the cursor";
  }
  EXPECT_EQ(lib.SprExist("b"), 1);
  EXPECT_EQ(NameOf(lib.Cur->Name), "B");
  EXPECT_EQ(lib.SprExist("zz"), -1);
  EXPECT_EQ(lib.CurIdx, 1);
}

TEST_F(SprLib, FindSprIgnoresCaseAndAsksTheCursorFirst) {
  zSprLib lib("T.SLB");
  Fill(lib, {"A", "B", "x", "X", "abcdefghijklmn"});
  lib.GetFirst();  // cursor: B, index 1
  int16_t index = -5;
  EXPECT_EQ(lib.FindSpr("b", index), lib.Head->Next);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(lib.FindSpr("a", index), lib.Head);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(lib.CurIdx, 1) << "FindSpr does not move the cursor";

  // The cursor wins over an earlier entry of the same name; from the head the first one does.
  EXPECT_EQ(NameOf(lib.GetNth(3)), "X");
  EXPECT_EQ(lib.FindSpr("x", index), lib.Cur);
  EXPECT_EQ(index, 3);
  lib.GetNth(0);
  EXPECT_EQ(NameOf(lib.FindSpr("X", index)->Name), "x");
  EXPECT_EQ(index, 2);

  EXPECT_EQ(lib.FindSpr("ABCDEFGHIJKLMN", index), lib.Tail) << "14 characters, no terminator";
  EXPECT_EQ(index, 4);
  EXPECT_EQ(lib.FindSpr("nothere", index), nullptr);
  EXPECT_EQ(index, 5) << "the number of entries";
}

TEST_F(SprLib, InsertSprCopiesInFrontOfAnExactName) {
  zSprLib lib("T.SLB");
  // InsertSpr copies its input, so a string's buffer can be lent to it; AddSpr would keep the
  // pointer and later delete[] it.
  std::string bytes = slb::Bitmap(1, 1, 'n');
  EXPECT_EQ(lib.InsertSpr(reinterpret_cast<BYTE*>(bytes.data()), 6, "N", "A"), -1)
      << "an empty library has nothing to insert before";
  EXPECT_EQ(lib.Head, nullptr);

  Fill(lib, {"A", "B"});
  lib.GetFirst();  // cursor B, index 1
  EXPECT_EQ(lib.InsertSpr(reinterpret_cast<BYTE*>(bytes.data()), 6, "N", "A"), 0);
  EXPECT_EQ(lib.InsertSpr(reinterpret_cast<BYTE*>(bytes.data()), 6, "M", "B"), 2);
  EXPECT_EQ(lib.InsertSpr(reinterpret_cast<BYTE*>(bytes.data()), 6, "Q", "b"), -1)
      << "InsertSpr compares with regard to case";
  EXPECT_EQ(Order(lib), "N,A,M,B");
  EXPECT_EQ(lib.SprCount, 4);
  EXPECT_EQ(NameOf(lib.Tail->Name), "B");
  EXPECT_EQ(lib.CurIdx, 1) << "not corrected for the entries inserted in front";
  EXPECT_EQ(NameOf(lib.Cur->Name), "B");

  bytes[2] = 'z';  // the caller's buffer stays the caller's
  EXPECT_EQ(DataOf(lib.Head), slb::Bitmap(1, 1, 'n'));
  lib.AddSpr(NewData(slb::Bitmap(1, 1, 'c')), 6, "C");
  EXPECT_EQ(Order(lib), "N,A,M,B,C");
}

TEST_F(SprLib, DelSprUnlinksHeadTailAndCursor) {
  zSprLib lib("T.SLB");
  EXPECT_EQ(lib.DelSpr("A"), -1);
  EXPECT_EQ(lib.SprCount, 0);

  Fill(lib, {"A", "B", "C", "D"});
  lib.GetNth(2);
  EXPECT_EQ(lib.DelSpr("d"), 3) << "the tail";
  EXPECT_EQ(NameOf(lib.Tail->Name), "C");
  EXPECT_EQ(lib.CurIdx, 2) << "the cursor was elsewhere";
  lib.AddSpr(NewData(slb::Bitmap(1, 1, 'e')), 6, "E");
  EXPECT_EQ(Order(lib), "A,B,C,E") << "appending goes behind the new tail";

  EXPECT_EQ(lib.DelSpr("c"), 2) << "the cursor entry";
  EXPECT_EQ(lib.Cur, lib.Head);
  EXPECT_EQ(lib.CurIdx, 0);
  // Head moves on to B before the cursor is reset, so the cursor lands on B and not on the freed
  // entry.
  EXPECT_EQ(lib.DelSpr("A"), 0) << "the head, which is the cursor";
  EXPECT_EQ(NameOf(lib.Head->Name), "B");
  EXPECT_EQ(lib.Cur, lib.Head);
  EXPECT_EQ(lib.DelSpr("x"), -1);
  EXPECT_EQ(Order(lib), "B,E");
  EXPECT_EQ(lib.SprCount, 2);

  lib.DelSpr("B");
  // Removing the last entry has to clear Cur and Tail along with Head; a later AddSpr tests Head
  // alone to recognise an empty list.
  lib.DelSpr("E");
  EXPECT_EQ(lib.Head, nullptr);
  EXPECT_EQ(lib.Tail, nullptr);
  EXPECT_EQ(lib.Cur, nullptr);
  EXPECT_EQ(lib.SprCount, 0);
}

TEST_F(SprLib, SwapSprExchangesEntriesInPlace) {
  zSprLib lib("T.SLB");
  Fill(lib, {"A", "B", "C"});
  lib.GetNth(1);
  zSprData* first = lib.Head;
  EXPECT_EQ(lib.SwapSpr("a", "C"), 0);
  EXPECT_EQ(Order(lib), "C,B,A");
  EXPECT_EQ(lib.Head, first) << "the links stay, the contents move";
  EXPECT_EQ(DataOf(lib.Head), slb::Bitmap(1, 1, 'c'));
  EXPECT_EQ(DataOf(lib.Tail), slb::Bitmap(1, 1, 'a'));
  EXPECT_EQ(lib.CurIdx, 1);
  EXPECT_EQ(lib.SwapSpr("A", "nothere"), -1);
  EXPECT_EQ(Order(lib), "C,B,A");
}

TEST_F(SprLib, ReplacingTakesTheNewSizeAndCopies) {
  zSprLib lib("T.SLB");
  Fill(lib, {"A", "B"});
  // 2 + 4 * 2 * 3 = 26 bytes, against the 6 the entry holds, so Replace has to allocate a new
  // buffer.
  const std::string big = slb::Bitmap(2, 3, 'w');
  lib.GetNth(1);
  EXPECT_EQ(lib.PutCurSpr(0, reinterpret_cast<const BYTE*>(big.data()), 26), -1)
      << "the index must be the cursor's";
  EXPECT_EQ(lib.PutCurSpr(1, reinterpret_cast<const BYTE*>(big.data()), 26), 1);
  EXPECT_EQ(DataOf(lib.Tail), big);

  std::string bytes = slb::Bitmap(1, 2, 'q');
  // The string's buffer may be passed because "a" exists and the bytes are copied; for an unknown
  // name the library would take the buffer over and later delete[] it.
  EXPECT_EQ(lib.PutSpr(reinterpret_cast<BYTE*>(bytes.data()), 10, "a"), 0);
  bytes[2] = 'z';
  EXPECT_EQ(DataOf(lib.Head), slb::Bitmap(1, 2, 'q'));
  BYTE* taken = NewData(slb::Bitmap(1, 1, 'n'));
  EXPECT_EQ(lib.PutSpr(taken, 6, "New"), 2) << "an unknown name is appended";
  EXPECT_EQ(lib.Tail->Data, taken);

  WORD size = 77;
  EXPECT_EQ(lib.GetSpr("b", size), lib.Head->Next->Data);
  EXPECT_EQ(size, 26);
  EXPECT_EQ(lib.GetSpr("zz", size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(SprLib, WriteLibAndReadLibRoundTrip) {
  {
    zSprLib lib("T.SLB");
    Fill(lib, {});
    EXPECT_EQ(lib.WriteLib(), 0);
    EXPECT_EQ(Read("t.slb"), slb::Lib(0));
  }
  zSprLib lib("T.SLB");
  lib.AddSpr(NewData(slb::Bitmap(2, 8, 'a')), 66, "a");
  lib.AddSpr(NewData(slb::Bitmap(2, 8, 'b')), 66, "abcdefghijklmn");
  EXPECT_EQ(Out([&] { EXPECT_EQ(lib.WriteLib(), 2); }), "");
  EXPECT_EQ(lib.Handle, -1);
  const std::string file = Read("t.slb");
  // 4 bytes of library signature and count, then per record 2 of signature, 2 of size, 14 of name
  // and 66 of data: 4 + 2 * 84 = 172.
  EXPECT_EQ(file.size(), 172u);
  EXPECT_EQ(file, slb::Lib(2, slb::Record("a", slb::Bitmap(2, 8, 'a')) +
                                  slb::Record("abcdefghijklmn", slb::Bitmap(2, 8, 'b'))));
  EXPECT_EQ(Files(), std::vector<std::string>{"t.slb"}) << "no temporary file left";

  zSprLib back("t.slb");
  EXPECT_EQ(Out([&] { EXPECT_EQ(back.ReadLib(1, 0), 2); }), "");
  EXPECT_EQ(back.Handle, -1);
  EXPECT_EQ(back.Cur, back.Head);
  EXPECT_EQ(Out([&] { EXPECT_EQ(back.ReadLib(1, 0), 2); }), "");
  EXPECT_EQ(Order(back), "a,abcdefghijklmn,a,abcdefghijklmn") << "reading again appends";
  EXPECT_EQ(back.SprCount, 4);
  EXPECT_EQ(DataOf(back.Tail), slb::Bitmap(2, 8, 'b'));
}

TEST_F(SprLib, WriteLibCountsAnEntryWithoutDataButWritesNoRecord) {
  zSprLib lib("T.SLB");
  Fill(lib, {"A", "B", "C"});
  lib.GetNth(1);
  // A failed re-allocation leaves the entry with its new size and no data.
  FailSizeB = 4098;
  // A countdown of 0 makes the next allocation of 4098 bytes fail. That is the size of the 32x32
  // bitmap, 2 + 4 * 32 * 32, for which PutCurSpr needs a new buffer.
  FailCountdown = 0;
  const std::string big = slb::Bitmap(32, 32, 'x');
  EXPECT_EQ(lib.PutCurSpr(1, reinterpret_cast<const BYTE*>(big.data()), 4098), -1);
  FailCountdown = -1;
  FailCounting = false;
  EXPECT_EQ(lib.Cur->Data, nullptr);
  EXPECT_EQ(lib.Cur->Size, 4098);

  // The file's count word is SprCount, 3, and the walk counts B before skipping it, so no mismatch
  // is printed although two records are written.
  EXPECT_EQ(Out([&] { EXPECT_EQ(lib.WriteLib(), 3); }), "");
  EXPECT_EQ(Read("t.slb"), slb::Lib(3, slb::Record("A", slb::Bitmap(1, 1, 'a')) +
                                           slb::Record("C", slb::Bitmap(1, 1, 'c'))));
  zSprLib back("T.SLB");
  // After C the file ends while the signature word still holds the record signature, so the reader
  // takes it as a plain end: 2 records of 3.
  EXPECT_EQ(Out([&] { EXPECT_EQ(back.ReadLib(1, 0), 2); }), "2 3 unmatched counts.\n");

  // The same size again finds the entry without a buffer and gives it one.
  EXPECT_EQ(lib.PutCurSpr(1, reinterpret_cast<const BYTE*>(big.data()), 4098), 1);
  EXPECT_EQ(DataOf(lib.Cur), big);
}

TEST_F(SprLib, ReadLibReportsBadFilesAndKeepsTheRecordsBefore) {
  const std::string a = slb::Record("A", slb::Bitmap(1, 2, 'a'));
  // Both records are 28 bytes: 2 of signature, 2 of size, 14 of name, 10 of data. Of the cuts
  // below, 2 ends b's signature, 10 falls inside its header and 18 ends the header.
  const std::string b = slb::Record("B", slb::Bitmap(2, 1, 'b'));
  struct Case {
    const char* what;
    std::string file;
    int result;
    const char* out;
    const char* entries;
  };
  // Where the file ends decides the message. Right after the count, the word read still holds the
  // library's own signature and is reported as invalid; after a whole record it holds the record
  // signature, so the loop stops and the count mismatch is printed. A size of 9 is refused for a
  // 2x1 bitmap, which needs 2 + 4 * 2 * 1 = 10, while 13 is kept with its three spare bytes.
  const Case cases[] = {
      {"empty file", "", -1, "Invalid LIB header sig.\n", ""},
      {"one byte", "\x0a", -1, "Invalid LIB header sig.\n", ""},
      {"record signature first", slb::Word(0xAECF) + slb::Word(1), -1, "Invalid LIB header sig.\n",
       ""},
      {"ends after the count", slb::Lib(1), -1, "Invalid header sig.\n", ""},
      {"cut in the count word", slb::Word(0xFE0A) + "\x01", -1, "Invalid header sig.\n", ""},
      {"bad record signature", slb::Lib(2, a + slb::Word(0x1234) + b.substr(2)), -1,
       "Invalid header sig.\n", "A"},
      {"fewer records than counted", slb::Lib(3, a + b), 2, "2 3 unmatched counts.\n", "A,B"},
      {"more records than counted", slb::Lib(1, a + b), 1, "", "A"},
      {"negative count", slb::Lib(-1, a), 0, "0 -1 unmatched counts.\n", ""},
      {"size short of its bitmap", slb::Lib(2, a + slb::Record("B", slb::Bitmap(2, 1, 'b'), 9)), -1,
       "Invalid sprite record.\n", "A"},
      {"size past its bitmap", slb::Lib(2, a + slb::Record("B", slb::Bitmap(2, 1, 'b') + "xyz")), 2,
       "", "A,B"},
      {"size 0", slb::Lib(2, a + slb::Record("Z", "")), -1, "Invalid sprite record.\n", "A"},
      {"size 1", slb::Lib(1, slb::Record("Z", "\x01")), -1, "Invalid sprite record.\n", ""},
      {"data cut short", slb::Lib(2, a + b.substr(0, b.size() - 1)), -1, "Invalid sprite record.\n",
       "A"},
      {"data cut after its header", slb::Lib(2, a + b.substr(0, 18)), -1,
       "Invalid sprite record.\n", "A"},
      {"header cut short", slb::Lib(2, a + b.substr(0, 10)), -1, "Invalid sprite record.\n", "A"},
      {"ends after a signature", slb::Lib(2, a + b.substr(0, 2)), 1, "1 2 unmatched counts.\n",
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("t.slb", c.file);
    zSprLib lib("T.SLB");
    EXPECT_EQ(Out([&] { EXPECT_EQ(lib.ReadLib(1, 0), c.result); }), c.out);
    EXPECT_EQ(Order(lib), c.entries);
    // Read whole exactly when the reader had nothing to say.
    EXPECT_EQ(lib.LastRead(), *c.out ? zSprLib::ReadState::kShort : zSprLib::ReadState::kWhole);
    // An entry is the record's bytes as the file holds them, never fewer than its bitmap.
    for (const zSprData* e = lib.Head; e; e = e->Next)
      EXPECT_GE(DataOf(e).size(), 2u + 4u * e->Data[0] * e->Data[1]);
  }
}

TEST_F(SprLib, ReadLibOfAMissingFileIsSilentAndChangesNothing) {
  zSprLib lib("NOPE.SLB");
  Fill(lib, {"A"});
  EXPECT_EQ(Out([&] { EXPECT_EQ(lib.ReadLib(1, 0), -1); }), "");
  EXPECT_EQ(Order(lib), "A");
  EXPECT_EQ(lib.Handle, -1);
  EXPECT_EQ(lib.LastRead(), zSprLib::ReadState::kNotOpened);
}

TEST_F(SprLib, AFileNameTooLongForItsBufferIsNotCutIntoAnother) {
  const std::string longName(80, 'X');
  // 80 characters fill the 80-byte FileName and leave no room for the terminator; 79 is the
  // longest name that fits.
  zSprLib lib(longName.c_str());
  EXPECT_STREQ(lib.FileName, "");
  zSprLib fits(longName.substr(0, 79).c_str());
  EXPECT_EQ(std::string(fits.FileName), longName.substr(0, 79));
  zSprLib none(nullptr);
  EXPECT_STREQ(none.FileName, "");
}

TEST_F(SprLib, ReadSprTakesAWholeFileUnderItsName) {
  Write("walk.pbm", slb::Bitmap(1, 3, 'w'));
  zSprLib lib("T.SLB");
  Fill(lib, {"A"});
  EXPECT_EQ(lib.ReadSpr("WALK.PBM", 1, 0), 1);
  EXPECT_EQ(NameOf(lib.Tail->Name), "WALK.PBM");
  EXPECT_EQ(DataOf(lib.Tail), slb::Bitmap(1, 3, 'w'));
  ::testing::internal::CaptureStderr();  // READFILE names the file it cannot open
  EXPECT_EQ(lib.ReadSpr("NOPE.PBM", 1, 0), -1);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lib.SprCount, 2);
}

TEST_F(SprLib, WriteSprReplacesTheFileWithTheEntrysBytes) {
  Write("b.pbm", "old contents");
  zSprLib lib("T.SLB");
  Fill(lib, {"A.PBM", "B.PBM"});
  lib.AddSpr(nullptr, 0, "EMPTY");
  EXPECT_EQ(lib.WriteSpr("b.pbm", "B.PBM"), 1);
  EXPECT_EQ(Read("b.pbm"), slb::Bitmap(1, 1, 'b'));
  EXPECT_EQ(Out([&] {
              EXPECT_EQ(lib.WriteSpr("nothere", "X.PBM"), -1);
              EXPECT_EQ(lib.WriteSpr("EMPTY", "X.PBM"), -1);
            }),
            "")
      << "no entry, or no data: nothing written, nothing said";
  EXPECT_EQ(Out([&] { EXPECT_EQ(lib.WriteSpr("A.PBM", "NODIR\\A.PBM"), -1); }), "Write failed.\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"b.pbm"}));
}

// Writes beyond `bytes` fail (the file-size limit; its signal ignored) while it lives.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the
    // library can handle.
    old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  // The limit goes first, so that no write can meet it with the old signal action back in place.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);
  }
  rlimit old{};
  sighandler_t old_handler;
};

TEST_F(SprLib, AFailedWriteKeepsTheOldFile) {
  Write("t.slb", "the old library");
  Write("a.pbm", "the old bitmap");
  zSprLib lib("T.SLB");
  lib.AddSpr(NewData(slb::Bitmap(8, 8, 'a')), 258, "A.PBM");
  {
    // The limit covers the whole process, including the file gtest captures output into, so the
    // expected messages must stay under 100 bytes. In WriteLib the 22 bytes up to the end of the
    // record header fit and the 258 bytes of data do not.
    FileSizeLimit limit(100);
    EXPECT_EQ(Out([&] { EXPECT_EQ(lib.WriteLib(), -1); }),
              "WriteLib: size -1 and temp->Size 258 mismatched.\n");
    EXPECT_EQ(Out([&] { EXPECT_EQ(lib.WriteSpr("A.PBM", "A.PBM"), -1); }), "Write failed.\n");
  }
  EXPECT_EQ(Read("t.slb"), "the old library");
  EXPECT_EQ(Read("a.pbm"), "the old bitmap");
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.pbm", "t.slb"})) << "no temporary file left";

  zSprLib nowhere("NODIR\\T.SLB");
  EXPECT_EQ(Out([&] { EXPECT_EQ(nowhere.WriteLib(), -1); }), "opened NODIR\\T.SLB failed.\n");
}

// Every allocation the library makes, failed in turn: the operation reports it, what it holds
// stays consistent, and nothing is left behind once the library is gone.
TEST_F(SprLib, AllocationFailuresLeakNothing) {
  const std::string file = slb::Lib(3, slb::Record("A", slb::Bitmap(3, 5, 'a')) +
                                           slb::Record("B", slb::Bitmap(3, 5, 'b')) +
                                           slb::Record("C", slb::Bitmap(3, 5, 'c')));
  Write("t.slb", file);
  {
    // The DOS layer keeps what it learnt of the directory: learnt before the count starts.
    zSprLib warm("T.SLB");
    Out([&] { warm.ReadLib(1, 0); });
  }
  const std::string bytes = slb::Bitmap(3, 5, 'n');
  FailSizeA = sizeof(zSprData);
  // Data buffers are 2 + 4 * 3 * 5 = 62 bytes; size A is the list node.
  FailSizeB = bytes.size();
  // The watched allocations in order: the three records take a buffer and a node apiece (0 to 5),
  // InsertSpr a node and then its copy (6 and 7). With fail at 2, B's buffer is refused and
  // reading stops with A alone; with 3, B's node is refused and reading goes on to C.
  for (int fail = 0; fail < 8; ++fail) {
    SCOPED_TRACE(fail);
    // Taken outside the scope of lib and out, so that the second figure is read after both are
    // gone.
    const int64_t before = pc::allocated_bytes();
    {
      zSprLib lib("T.SLB");
      int16_t entriesRead = 0;
      std::string out = Out([&] {
        FailCountdown = fail;
        lib.ReadLib(1, 0);
        entriesRead = lib.SprCount;
        lib.InsertSpr(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), "N", "A");
        // This plain new is not the one that fails: by now the countdown has been used up for
        // every value of fail.
        BYTE* data = NewData(bytes);
        if (lib.AddSpr(data, bytes.size(), "D") < 0) delete[] data;
        FailCountdown = -1;
        FailCounting = false;
      });
      for (const zSprData* e = lib.Head; e; e = e->Next) EXPECT_EQ(DataOf(e).size(), e->Size);
      int16_t n = 0;
      for (const zSprData* e = lib.Head; e; e = e->Next) ++n;
      EXPECT_EQ(n, lib.SprCount);
      // An entry the reader could not keep makes the read a short one.
      EXPECT_EQ(lib.LastRead() == zSprLib::ReadState::kWhole, entriesRead == 3);
      // Failures 0 to 5 hit the reader, which prints a message; 6 and 7 hit InsertSpr, which
      // returns -1 without one.
      if (fail < 6) {
        EXPECT_NE(out.find("failed"), std::string::npos) << out;
      }
    }
    EXPECT_EQ(pc::allocated_bytes(), before);
  }
  FailSizeA = FailSizeB = 0;
}

}  // namespace
