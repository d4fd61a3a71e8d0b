// The sprite-library file: the layout the writer produces, what the reader makes of good,
// short and damaged files, its messages on the console and the status line, and a writer that
// never destroys the file it replaces.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprlist.h"
#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/modex/modex.h"
#include "platform/pc/testing/scratch_test.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/vidinter.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;
using sprite_bytes::Lib;
using sprite_bytes::Record;
using sprite_bytes::Word;

// A PBM of cols x rows whose pixels count up from `first`.
Bytes Pbm(int cols, int rows, BYTE first = 1) {
  return sprite_bytes::Counting(cols, rows, first);
}
const BYTE* Data(const Bytes& b) {
  return reinterpret_cast<const BYTE*>(b.data());
}

// The node names in list order, "-" for a node without a sprite: "a b -".
std::string Names(const SprList& list) {
  std::string out;
  for (const SprNode* n = list.head; n != nullptr; n = n->next) {
    if (!out.empty()) out += ' ';
    out += n->data ? std::string(n->name, strnlen(n->name, kSprNameLen)) : "-";
  }
  return out;
}

// In a fresh host directory, the current directory of C:, on the 320x240 screen the status
// line is drawn on.
class SprFile : public pc::testing::ScratchTest {
 protected:
  SprFile() : ScratchTest("sprfile") {
    VgaSetMode(1, 320);
    VgaTextInit();
    VgaMouseInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
    list.SetFileName("LIB.SLB");
  }

  void Put(const std::string& name, const Bytes& bytes) { Write(name, bytes); }
  Bytes Get(const std::string& name) { return scratch_.get(name); }
  std::vector<std::string> Files() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The status line's box, row by row.
  std::vector<int> StatusArea() {
    std::vector<int> out;
    for (int y = kStatusY; y < kStatusY + 10; ++y)
      for (int x = kStatusX; x <= kStatusX + kStatusWidth; ++x)
        out.push_back(VgaGetPixel(x, y, ActivePage));
    return out;
  }
  // What the status line shows for `text` on a clear screen; the screen is cleared after it.
  std::vector<int> StatusOf(const std::string& text) {
    VgaFillRect(0, 0, 320, 240, ActivePage, 0);
    if (!text.empty())
      __PRINTMSGMA(kStatusX, kStatusY, DefColors[1], DefColors[0], kStatusWidth, text.c_str());
    std::vector<int> area = StatusArea();
    VgaFillRect(0, 0, 320, 240, ActivePage, 0);
    return area;
  }
  // ReadLib with its console output.
  int16_t Read(std::string& console) {
    ::testing::internal::CaptureStderr();
    const int16_t got = list.ReadLib();
    console = ::testing::internal::GetCapturedStderr();
    return got;
  }
  void StoreTwo8x8() {
    list.StoreSprite(Data(Pbm(2, 8, 1)), "a");
    list.Append();
    list.Seek(1, 1);
    list.StoreSprite(Data(Pbm(2, 8, 100)), "b");
  }

  SprList list;
};

TEST_F(SprFile, WritesTheLayoutByteForByte) {
  EXPECT_EQ(list.WriteLib(), 0);
  EXPECT_EQ(Get("lib.slb"), Word(0xFE0A) + Word(0)) << "an empty list";

  StoreTwo8x8();
  EXPECT_EQ(list.WriteLib(), 2);
  const Bytes want = Lib(2) + Record("a", Pbm(2, 8, 1)) + Record("b", Pbm(2, 8, 100));
  EXPECT_EQ(want.size(), 172u);
  EXPECT_EQ(Get("lib.slb"), want) << "each record Size 0x42";
  EXPECT_EQ(Files(), std::vector<std::string>{"lib.slb"}) << "nothing left beside it";
}

TEST_F(SprFile, RoundTripKeepsNamesAndCountsSkippedNodes) {
  // Three nodes, the middle one without a sprite, the last with a 14-character name.
  list.StoreSprite(Data(Pbm(1, 1, 1)), "first");
  list.Append();
  list.IndexOf(list.Append(), 1);
  list.StoreSprite(Data(Pbm(16, 64, 7)), "abcdefghijklmn");
  EXPECT_EQ(list.WriteLib(), 2);
  const Bytes file = Get("lib.slb");
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(Bytes(file.begin() + 2, file.begin() + 4), Word(3)) << "the count word is the nodes'";
  EXPECT_EQ(file,
            Lib(3) + Record("first", Pbm(1, 1, 1)) + Record("abcdefghijklmn", Pbm(16, 64, 7)));

  SprList back;
  back.SetFileName("LIB.SLB");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(back.ReadLib(), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Names(back), "first abcdefghijklmn");
  EXPECT_EQ(back.index, 0);
  EXPECT_EQ(back.cur, back.head) << "the cursor on the first sprite";
  EXPECT_EQ(Bytes(back.tail->data, back.tail->data + 4098), Pbm(16, 64, 7));
  EXPECT_EQ(back.SeekName("ABCDEFGHIJKLMN", 0), back.tail);
  const std::vector<int> shown = StatusArea();
  EXPECT_EQ(shown, StatusOf("2 3 unmatched counts."));
  EXPECT_NE(shown, StatusOf(""));
}

TEST_F(SprFile, ReaderHandlesShortAndDamagedFiles) {
  struct Case {
    const char* what;
    Bytes file;
    int16_t result;
    const char* console;
    const char* names;  // the list afterwards; it held "old" before
    const char* status;
  };
  const Bytes one = Record("one", Pbm(1, 1));
  const Bytes eight = Record("eight", Pbm(2, 8));
  auto cut = [](Bytes b, size_t drop) {
    b.resize(b.size() - drop);
    return b;
  };
  const Case cases[] = {
      {"an empty library", Lib(0), 0, "", "", ""},
      {"count 2, three records", Lib(2) + one + Record("two", Pbm(2, 2)) + one, 2, "", "one two",
       ""},
      {"count 1, then the end", Lib(1), 0, "header sig not matched.\n", "", ""},
      {"count -1", Lib(-1) + one, 0, "", "", "0 -1 unmatched counts."},
      {"a record signature first", Record("x", Pbm(1, 1)), 0, "SprLib Signature not matched.\n",
       "old", ""},
      {"nothing at all", {}, 0, "SprLib Signature not matched.\n", "old", ""},
      {"half a signature", {0x0A}, 0, "SprLib Signature not matched.\n", "old", ""},
      {"no count word", Word(0xFE0A), 0, "", "", ""},
      {"a record of another signature", Lib(2) + one + Word(0x1234), 0, "header sig not matched.\n",
       "one", ""},
      {"the end after a record's signature", Lib(2) + one + Word(0xAECF), 1, "", "one",
       "1 2 unmatched counts."},
      {"the end before the count is reached", Lib(3) + one + eight, 2, "", "one eight",
       "2 3 unmatched counts."},
      {"a record of size 0", Lib(3) + one + Record("zero", {}) + one, 1, "", "one -",
       "1 3 unmatched counts."},
      {"Size larger than its bitmap", Lib(2) + one + Record("big", Pbm(1, 1) + Bytes(4, 9)), 2, "",
       "one big", ""},
      {"Size smaller than its bitmap", Lib(1) + Record("small", Pbm(2, 2), 6), 0,
       "Bad sprite record.\n", "", ""},
      {"Size 1", Lib(1) + Record("tiny", {1}), 0, "Bad sprite record.\n", "", ""},
      {"data cut short", Lib(2) + one + cut(eight, 30), 0, "Bad sprite record.\n", "one", ""},
      {"no data after the header", Lib(1) + cut(eight, 66), 0, "Bad sprite record.\n", "", ""},
      {"header cut short", Lib(1) + cut(eight, 66 + 8), 0, "Bad sprite record.\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.DeleteAll();
    list.StoreSprite(Data(Pbm(1, 1)), "old");
    Put("lib.slb", c.file);
    VgaFillRect(0, 0, 320, 240, ActivePage, 0);
    std::string console;
    EXPECT_EQ(Read(console), c.result);
    EXPECT_EQ(console, c.console);
    EXPECT_EQ(Names(list), c.names);
    const std::vector<int> shown = StatusArea();
    EXPECT_EQ(shown, StatusOf(c.status)) << "status line: \"" << c.status << '"';
    // Every sprite read holds the bytes of its record, as the file had them.
    for (const SprNode* n = list.head; n != nullptr; n = n->next) {
      if (n->data == nullptr) continue;
      const std::string name(n->name, strnlen(n->name, kSprNameLen));
      const Bytes want = name == "two" ? Pbm(2, 2) : name == "eight" ? Pbm(2, 8) : Pbm(1, 1);
      EXPECT_EQ(Bytes(n->data, n->data + PbmSize(n->data)), want) << name;
    }
  }
}

TEST_F(SprFile, ARecordLargerThanItsBitmapIsWrittenBackAsItsBitmap) {
  // Given a record whose Size holds four bytes past its 1 x 1 bitmap
  Put("lib.slb", Lib(1) + Record("big", Pbm(1, 1) + Bytes(4, 9)));
  std::string console;
  ASSERT_EQ(Read(console), 1);
  // When the list is written, the record is the bitmap alone
  list.SetFileName("OUT.SLB");
  ASSERT_EQ(list.WriteLib(), 1);
  EXPECT_EQ(Get("out.slb"), Lib(1) + Record("big", Pbm(1, 1)));
}

TEST_F(SprFile, ReaderWithoutAFileSaysWhyAndKeepsTheList) {
  list.StoreSprite(Data(Pbm(1, 1)), "old");
  list.SetFileName("NOPE.SLB");
  std::string console;
  EXPECT_EQ(Read(console), 0);
  EXPECT_EQ(console, "Failed to open file 'NOPE.SLB'\nopen: No such file or directory\n");
  EXPECT_EQ(Names(list), "old");

  SprList unnamed;
  EXPECT_EQ(unnamed.ReadLib(), 0);
  EXPECT_EQ(unnamed.WriteLib(), 0);
  EXPECT_TRUE(Files().empty());
}

TEST_F(SprFile, WriterReplacesTheOldFileOnlyWhenComplete) {
  const Bytes old = Lib(1) + Record("old", Pbm(1, 1));
  Put("lib.slb", old);
  StoreTwo8x8();
  EXPECT_EQ(list.WriteLib(), 2);
  EXPECT_EQ(Get("lib.slb").size(), 172u) << "replaced";
  EXPECT_EQ(Files(), std::vector<std::string>{"lib.slb"});

  // Given a file system that takes only 100 bytes of a file, When the write is cut short,
  // Then it fails and the file that was there is kept as it was.
  Put("lib.slb", old);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* const saved_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int16_t written = list.WriteLib();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(Get("lib.slb"), old);
  EXPECT_EQ(Files(), std::vector<std::string>{"lib.slb"}) << "the partial file is removed";

  // A file that cannot be opened for writing is not replaced either.
  fs::permissions(dir_ / "lib.slb", fs::perms::owner_read);
  EXPECT_EQ(list.WriteLib(), 0);
  fs::permissions(dir_ / "lib.slb", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Get("lib.slb"), old);
  fs::create_directory(dir_ / "dir.slb");
  list.SetFileName("DIR.SLB");
  EXPECT_EQ(list.WriteLib(), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "dir.slb"));
  EXPECT_EQ(Files(), (std::vector<std::string>{"dir.slb", "lib.slb"}));
}

}  // namespace
