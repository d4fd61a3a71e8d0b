// dorvick as a user runs it: its own process on the headless host, on library files made here,
// checking what it prints, the files it writes and its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/e2e.h"
#include "platform/pc/testing/scratch_dir.h"

namespace slb = sprite_bytes;

namespace fs = std::filesystem;

namespace {

// The run's own files, which every run leaves beside what the program wrote.
const std::vector<std::string> kRunFiles = {"pc_script.txt", "pc_trace.txt"};

class Dorvick : public ::testing::Test {
 protected:
  // The run's directory is a folder of the scratch one, so that what escapes it shows.
  Dorvick() : scratch_("dorvick"), parent_(scratch_.path()), dir_(parent_ / "run") {
    fs::create_directory(dir_);
  }

  void Write(const std::string& name, const std::string& bytes) {
    pc::testing::WriteHostFile(dir_ / name, bytes);
  }
  std::string Read(const std::string& name) { return pc::testing::ReadHostFile(dir_ / name); }
  // What the run left in its directory, apart from the library and the run's own files.
  std::vector<std::string> Written() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename();
      if (n != "t.slb" && std::find(kRunFiles.begin(), kRunFiles.end(), n) == kRunFiles.end())
        names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  e2e::Run Run(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env = {}) {
    e2e::Options options;
    options.args = args;
    options.env = env;
    options.dir = dir_;
    return e2e::run(DORVICK, "", options);
  }

  pc::testing::ScratchDir scratch_;
  fs::path parent_, dir_;
};

const std::string kUsage =
    "\nUsage: dorvick filename [savename] [!]\n\n"
    "    If savename is given and a sprite with the same\n"
    "    name is found in the library, then the sprite will\n"
    "    be saved as a PBM file.  If '!' is given, then\n"
    "    'savename' is treated as an index of the sprite\n"
    "    you want to save.\n";

TEST_F(Dorvick, WithoutArgumentsPrintsTheUsageAndFails) {
  auto run = Run({});
  EXPECT_EQ(run.out, kUsage);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.has("exit 1"));
}

TEST_F(Dorvick, ListsEveryEntryWithItsIndex) {
  Write("t.slb", slb::Lib(3, slb::Record("a.pbm", slb::Bitmap(1, 1, 'a')) +
                                 slb::Record("Bee", slb::Bitmap(2, 8, 'b')) +
                                 slb::Record("abcdefghijklmn", slb::Bitmap(1, 2, 'c'))));
  auto run = Run({"T.SLB"});
  EXPECT_EQ(run.out, "    0: a.pbm\n    1: Bee\n    2: abcdefghijklmn\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.has("exit 0"));
  EXPECT_TRUE(Written().empty());
}

TEST_F(Dorvick, SavesByNameRegardlessOfCase) {
  Write("t.slb", slb::Lib(3, slb::Record("one.pbm", slb::Bitmap(1, 1, '1')) +
                                 slb::Record("hero.pbm", slb::Bitmap(2, 3, 'h')) +
                                 slb::Record("abcdefghijklmn", slb::Bitmap(1, 2, 'c'))));
  auto run = Run({"t.slb", "HERO.PBM"});
  EXPECT_EQ(run.out, "    0: one.pbm\n    1: hero.pbm\n    2: abcdefghijklmn\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Written(), std::vector<std::string>{"hero.pbm"});
  EXPECT_EQ(Read("hero.pbm"), slb::Bitmap(2, 3, 'h'));

  run = Run({"t.slb", "ABCDEFGHIJKLMN"});
  EXPECT_EQ(Read("abcdefghijklmn"), slb::Bitmap(1, 2, 'c')) << "all 14 characters, no more";
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Written(), (std::vector<std::string>{"abcdefghijklmn", "hero.pbm"}));
}

TEST_F(Dorvick, SavesByIndexOnlyWithExactlyThreeArguments) {
  Write("t.slb", slb::Lib(3, slb::Record("A.PBM", slb::Bitmap(1, 1, 'a')) +
                                 slb::Record("B.PBM", slb::Bitmap(1, 1, 'b')) +
                                 slb::Record("C.PBM", slb::Bitmap(1, 1, 'c'))));
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> written;
    const char* missing = "";  // what follows the listing when no entry has the index
  };
  const Case cases[] = {
      {{"1", "!"}, {"b.pbm"}},
      {{" +2", "x"}, {"c.pbm"}},   // blanks and a sign; any third word selects the index
      {{"word", "!"}, {"a.pbm"}},  // no digits: entry 0
      {{"-1", "!"}, {}, "No sprite number -1.\n"},
      {{"3", "!"}, {}, "No sprite number 3.\n"},
      {{"99999999999999999999", "!"}, {}, "No sprite number 9223372036854775807.\n"},
      {{"1", "!", "more"}, {}},  // a fourth argument turns saving off
      {{"B.PBM", "!", "more"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    for (const auto& n : Written()) fs::remove(dir_ / n);
    std::vector<std::string> args = {"T.SLB"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = Run(args);
    EXPECT_EQ(run.out, "    0: A.PBM\n    1: B.PBM\n    2: C.PBM\n" + std::string(c.missing));
    EXPECT_EQ(run.exit_code, *c.missing ? 1 : 0);
    EXPECT_EQ(Written(), c.written);
    for (const auto& n : c.written) EXPECT_EQ(Read(n), slb::Bitmap(1, 1, n[0]));
  }
}

// Given two entries of one name, each save writes the entry listed: by index the one asked for,
// by name each in turn, so the file ends with the last one's bytes.
TEST_F(Dorvick, SavesTheListedEntryWhenANameRepeats) {
  Write("t.slb", slb::Lib(3, slb::Record("a", slb::Bitmap(1, 1, '0')) +
                                 slb::Record("B", slb::Bitmap(1, 1, '1')) +
                                 slb::Record("A", slb::Bitmap(1, 1, '2'))));
  for (int index : {2, 0}) {
    Run({"T.SLB", std::to_string(index), "!"});
    EXPECT_EQ(Read("a"), slb::Bitmap(1, 1, static_cast<char>('0' + index))) << index;
  }
  auto run = Run({"T.SLB", "a"});
  EXPECT_EQ(run.out, "    0: a\n    1: B\n    2: A\n");
  EXPECT_EQ(Read("a"), slb::Bitmap(1, 1, '2'));
}

// A library read short is listed as far as it was read, and the run fails.
TEST_F(Dorvick, PrintsTheReadersMessagesAndListsWhatWasRead) {
  const std::string a = slb::Record("A", slb::Bitmap(1, 1, 'a'));
  struct Case {
    const char* what;
    std::string file;
    const char* out;
  };
  const Case cases[] = {
      {"bad first word", slb::Word(0xAECF) + slb::Word(1) + a, "Invalid LIB header sig.\n"},
      {"bad record signature", slb::Lib(2, a + slb::Word(0xAECE) + a.substr(2)),
       "Invalid header sig.\n    0: A\n"},
      {"unmatched counts", slb::Lib(2, a), "1 2 unmatched counts.\n    0: A\n"},
      {"size disagrees with the bitmap", slb::Lib(2, a + slb::Record("B", "\x01\x01xyz")),
       "Invalid sprite record.\n    0: A\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("t.slb", c.file);
    auto run = Run({"T.SLB", "B"});
    EXPECT_EQ(run.out, c.out + std::string("No sprite named B.\n"));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.has("exit 1"));
    EXPECT_TRUE(Written().empty());
  }
}

// Every run says what went wrong and ends with 1 when the library cannot be read or what the
// command line asks cannot be done; the listing is as it always is.
TEST_F(Dorvick, FailuresAreNamedAndEndWithOne) {
  const std::string two = slb::Lib(
      2, slb::Record("A", slb::Bitmap(1, 1, 'a')) + slb::Record("B", slb::Bitmap(1, 1, 'b')));
  const std::string listing = "    0: A\n    1: B\n";
  struct Case {
    const char* what;
    std::string library;  // "" for none
    std::vector<std::string> args;
    std::string out;
    const char* directory = nullptr;  // made in the run's directory first
  } cases[] = {
      {"a missing library", "", {"TYPO.SLB"}, "Error opening TYPO.SLB.\n"},
      {"a missing library, an entry asked for", "", {"TYPO.SLB", "A"}, "Error opening TYPO.SLB.\n"},
      {"a directory as the library", "", {"T.SLB"}, "Error opening T.SLB.\n", "t.slb"},
      {"a file that is no library", "not a library", {"T.SLB"}, "Invalid LIB header sig.\n"},
      {"no entry of the name", two, {"T.SLB", "C"}, listing + "No sprite named C.\n"},
      {"no entry of the index", two, {"T.SLB", "2", "!"}, listing + "No sprite number 2.\n"},
      {"a directory in the file's place", two, {"T.SLB", "b"}, listing + "Write failed.\n", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    if (!c.library.empty()) Write("t.slb", c.library);
    if (c.directory) fs::create_directory(dir_ / c.directory);
    auto run = Run(c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.has("exit 1"));
    std::vector<std::string> left = {};
    if (c.directory && std::string(c.directory) != "t.slb") left = {c.directory};
    EXPECT_EQ(Written(), left) << "nothing written, and the directory still there";
  }
}

// A library of n sprites of cols x rows named S0, S1, ... (each filled with a byte of its own),
// and dorvick's listing of it.
struct Numbered {
  std::string library, listing;
};
Numbered NumberedLibrary(int n, int cols, int rows) {
  Numbered out;
  std::string records;
  for (int i = 0; i < n; ++i) {
    const std::string name = "S" + std::to_string(i);
    records += slb::Record(name, slb::Bitmap(cols, rows, static_cast<char>('a' + i)));
    char line[32];
    std::snprintf(line, sizeof line, "%5d: %s\n", i, name.c_str());
    out.listing += line;
  }
  out.library = slb::Lib(n, records);
  return out;
}

// A library larger than 64 KiB, its last entry past that: listed and saved whole.
TEST_F(Dorvick, AGoodRunOnALargeLibraryEndsWithZero) {
  const Numbered lib = NumberedLibrary(17, 16, 64);  // 17 records of 4,116 bytes: 69,976 bytes
  Write("t.slb", lib.library);
  ASSERT_GT(Read("t.slb").size(), 65536u);
  auto run = Run({"T.SLB", "s16"});
  EXPECT_EQ(run.out, lib.listing);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Written(), std::vector<std::string>{"s16"});
  EXPECT_EQ(Read("s16"), slb::Bitmap(16, 64, 'a' + 16));
}

// dorvick never polls for input, so it never settles: the headless host's settle watchdog,
// which is there for scripted test runs, must leave a run without a script alone however long
// it takes, and say so on standard error when it ends a scripted one.
using DorvickWatchdog = Dorvick;
TEST_F(DorvickWatchdog, ALongListingWithoutAScriptRunsToItsEndWhateverTheSettleLimit) {
  // Given a library that takes dorvick many milliseconds to list (the count word is signed:
  // 32,000 is near the most it holds),
  const Numbered lib = NumberedLibrary(32000, 2, 8);
  Write("t.slb", lib.library);

  // when it runs as a user runs it, with no script, the listing runs to its end;
  const auto plain = Run({"T.SLB"}, {{"PC_SETTLE_MS", "1"}, {"PC_SCRIPT", ""}});
  EXPECT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_EQ(plain.out, lib.listing);
  EXPECT_EQ(plain.err, "");

  // in a scripted run the watchdog ends it, and says so.
  const auto scripted = Run({"T.SLB"}, {{"PC_SETTLE_MS", "1"}});
  EXPECT_EQ(scripted.exit_code, 124);
  EXPECT_EQ(scripted.err,
            "dorvick: its start did not settle within 1 ms; the headless host ended it (exit code "
            "124)\n");
  EXPECT_TRUE(scripted.has("timeout"));
}

// Entry names come from the file: none may lead the saved file out of the current directory.
TEST_F(Dorvick, HostileEntryNamesWriteNothingOutsideTheCurrentDirectory) {
  const std::vector<std::string> names = {"..\\X", "C:\\X", "\\X", "A/B", "..", "A*B.PBM"};
  std::string records;
  for (const auto& n : names) records += slb::Record(n, slb::Bitmap(1, 1, 'x'));
  records += slb::Record("OK.PBM", slb::Bitmap(1, 1, 'k'));
  Write("t.slb", slb::Lib(static_cast<int>(names.size()) + 1, records));
  const bool rootHadX = fs::exists("/X") || fs::exists("/x");

  for (size_t i = 0; i <= names.size(); ++i) {
    SCOPED_TRACE(i);
    auto run = Run({"T.SLB", std::to_string(i), "!"});
    std::string want;
    for (size_t k = 0; k <= names.size(); ++k) {
      want += "    " + std::to_string(k) + ": " + (k < names.size() ? names[k] : "OK.PBM") + "\n";
      if (k == i && k < names.size()) want += "Write failed.\n";
    }
    EXPECT_EQ(run.out, want);
    EXPECT_EQ(run.exit_code, i < names.size() ? 1 : 0);
  }
  EXPECT_EQ(Written(), std::vector<std::string>{"ok.pbm"});
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(parent_)) beside.push_back(e.path().filename());
  EXPECT_EQ(beside, std::vector<std::string>{"run"}) << "nothing beside the current directory";
  if (!rootHadX) {
    EXPECT_FALSE(fs::exists("/X") || fs::exists("/x"));
  }
}

TEST_F(Dorvick, HostileLibrariesAreRefusedAtOnceAndWriteNothing) {
  const std::string escape = slb::Record("\x1b[2J\x07x", slb::Bitmap(1, 1, 'e'));
  const std::string bigger = slb::Record("big", slb::Bitmap(1, 1, 'g') + "tail");
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& dir);
    std::vector<std::string> args;
    int code;
    std::string out;
    std::vector<std::string> written;
  } cases[] = {
      {"a name too long for the buffer",
       nullptr,
       {std::string(80, 'A')},
       1,
       "dorvick: the library name is longer than 79 characters.\n",
       {}},
      {"a FIFO as the library",
       [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "t.slb").c_str(), 0644), 0); },
       {"T.SLB"},
       1,
       "Error opening T.SLB.\n",
       {}},
      {"/dev/zero as the library",
       [](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "t.slb"); },
       {"T.SLB"},
       1,
       "Error opening T.SLB.\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ / "t.slb");
    if (c.prepare) c.prepare(dir_);
    const auto start = std::chrono::steady_clock::now();
    auto run = Run(c.args);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(run.exit_code, c.code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(Written(), c.written);
  }
  // Entry names reach the terminal without their control characters.
  fs::remove(dir_ / "t.slb");
  Write("t.slb", slb::Lib(2, escape + bigger));
  auto run = Run({"T.SLB", "big"});
  EXPECT_EQ(run.out, "    0: ?[2J?x\n    1: big\n");
  // A record that holds more than its picture is an entry of all its bytes.
  EXPECT_EQ(Read("big"), slb::Bitmap(1, 1, 'g') + "tail");
}

}  // namespace
