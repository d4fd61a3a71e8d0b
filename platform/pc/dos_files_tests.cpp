/*
 * Runs the DOS stream, handle and directory calls against a scratch directory that the tests
 * address as drive D:. A typical test plants host files with put, works on them through dos::
 * calls using DOS paths, then compares the raw bytes from get or the set of names from tree, so
 * that line-end translation and name mapping are seen from the host's side. Refusals are checked
 * twice over: by the return value with errno, and by the files being left as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pc/dos.h"
#include "platform/pc/dos_test_dir.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;

using DosFiles = DosDirTest;

// Reads to the end in pieces of at most seven bytes. A read error ends the loop just as end of
// file does, so callers compare the whole text.
std::string read_all(std::FILE* f) {
  std::string out;
  char buf[7];  // small, so that reads end in the middle of line ends
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}

TEST_F(DosFiles, TextStreamsReadDosAndUnixLineEnds) {
  // The offsets matter below: "a\r\n" fills bytes 0 to 2, so 'b' is at 3. The lone '\r' between
  // 'c' and 'd' has no '\n' after it and must come through unchanged.
  put("mixed.txt", "a\r\nb\nc\rd\r\n\r\ne");
  std::FILE* f = dos::fopen("D:\\MIXED.TXT", "r");
  ASSERT_NE(f, nullptr);
  char line[32];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "a\n");
  EXPECT_EQ(std::ftell(f), 3) << "positions are file offsets, as on DOS";
  EXPECT_EQ(read_all(f), "b\nc\rd\n\ne");
  ASSERT_EQ(std::fseek(f, 3, SEEK_SET), 0);
  int value = 0;
  // A failed match gives 0, not EOF, and pushes the 'b' back. The next fgetc must still get it,
  // although the stream has no buffer.
  EXPECT_EQ(std::fscanf(f, "%d", &value), 0);
  EXPECT_EQ(std::fgetc(f), 'b');
  std::fclose(f);

  f = dos::fopen("D:\\MIXED.TXT", "rt");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_all(f), "a\nb\nc\rd\n\ne");
  std::fclose(f);
}

TEST_F(DosFiles, TextStreamsWriteDosLineEnds) {
  std::FILE* f = dos::fopen("D:\\OUT.TXT", "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "x\n%d\n", 42);
  std::fputs("end", f);
  std::fclose(f);
  EXPECT_EQ(get("out.txt"), "x\r\n42\r\nend");

  f = dos::fopen("D:\\OUT.TXT", "a");
  ASSERT_NE(f, nullptr);
  std::fputc('\n', f);
  std::fclose(f);
  EXPECT_EQ(get("out.txt"), "x\r\n42\r\nend\r\n");

  // The file now holds "x\r\n42\r\nend\r\n". Reading one line leaves the position at 3, and "7\n"
  // goes out as the three bytes "7\r\n" over "42\r". The '\n' that ended the old line stays, hence
  // the empty line in the result.
  f = dos::fopen("D:\\OUT.TXT", "r+");
  ASSERT_NE(f, nullptr);
  char line[16];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  // C requires a positioning call between reading and writing on an update stream, even one that
  // moves nowhere.
  ASSERT_EQ(std::fseek(f, 0, SEEK_CUR), 0);
  std::fputs("7\n", f);
  std::fclose(f);
  EXPECT_EQ(get("out.txt"), "x\r\n7\r\n\nend\r\n");
}

TEST_F(DosFiles, BinaryStreamsTouchNothing) {
  // The explicit length 8 keeps the bytes from the '\0' on, which a plain literal would lose.
  // 0x1A, the DOS end-of-file character, must not end the read.
  put("data.bin", std::string("a\r\nb\n\x1a\0z", 8));
  std::FILE* f = dos::fopen("D:\\data.bin", "rb+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_all(f), std::string("a\r\nb\n\x1a\0z", 8));
  ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(f), 8);
  std::fwrite("\n", 1, 1, f);
  std::fclose(f);
  // 8 bytes and one '\n'; a translated write would have made it 10.
  EXPECT_EQ(get("data.bin").size(), 9u);

  f = dos::fopen("D:\\NEW.BIN", "wb+");
  ASSERT_NE(f, nullptr);
  std::fputs("x\n", f);
  std::fclose(f);
  EXPECT_EQ(get("new.bin"), "x\n");
}

TEST_F(DosFiles, NewFilesAreLowerCaseAndExistingOnesKeepTheirName) {
  put("Hero_Walk.slb", "old");
  std::FILE* f = dos::fopen("D:\\NEWFILE.TXT", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  f = dos::fopen("d:\\hero_w~1.slb", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  // The exact set also proves that opening by the short alias made no second file.
  EXPECT_EQ(tree(), (std::set<std::string>{"Hero_Walk.slb", "newfile.txt"}));
  EXPECT_EQ(get("Hero_Walk.slb"), "new");
}

TEST_F(DosFiles, ModesThatCannotOpenFail) {
  fs::create_directory(host("sub"));
  put("ro.slb", "data");
  fs::permissions(host("ro.slb"), fs::perms::owner_read | fs::perms::group_read);
  struct Case {
    const char* path;
    const char* mode;
    int error;
  };
  // The mode is parsed before the path is resolved, so a bad mode on a missing file gives EINVAL,
  // not ENOENT.
  const Case cases[] = {
      {"D:\\SUB", "r", EACCES},       {"D:\\SUB", "wb", EACCES},      {"D:\\SUB", "rb+", EACCES},
      {"D:\\", "r", EACCES},          {"D:\\RO.SLB", "rb+", EACCES},  {"D:\\RO.SLB", "a", EACCES},
      {"D:\\NONE.TXT", "r", ENOENT},  {"D:\\NONE.TXT", "r+", ENOENT}, {"D:\\NONE.TXT", "x", EINVAL},
      {"D:\\NONE.TXT", "rq", EINVAL},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the value left by the one before could satisfy the check.
    errno = 0;
    std::FILE* f = dos::fopen(c.path, c.mode);
    EXPECT_EQ(f, nullptr) << c.path << " " << c.mode;
    if (f) std::fclose(f);
    EXPECT_EQ(errno, c.error) << c.path << " " << c.mode;
  }
  std::FILE* f = dos::fopen("D:\\RO.SLB", "rb");
  ASSERT_NE(f, nullptr) << "a read-only file still reads";
  std::fclose(f);
  EXPECT_EQ(tree(), (std::set<std::string>{"ro.slb", "sub"}));
}

TEST_F(DosFiles, FifosAndDevicesAreNoDosFiles) {
  // Opening either would block or read for ever; DOS has no such files.
  ASSERT_EQ(::mkfifo(host("pipe.pal").c_str(), 0644), 0);
  // stat follows the link and sees the character device behind it, so the link is refused like the
  // device itself.
  fs::create_symlink("/dev/zero", host("zero.pal"));
  for (const char* path : {"D:\\PIPE.PAL", "D:\\ZERO.PAL"}) {
    for (const char* mode : {"r", "rb", "w", "a+"}) {
      errno = 0;
      EXPECT_EQ(dos::fopen(path, mode), nullptr) << path << " " << mode;
      EXPECT_EQ(errno, EACCES) << path << " " << mode;
    }
    EXPECT_EQ(dos::open(path, dos::read_only | dos::binary), -1) << path;
    EXPECT_EQ(errno, EACCES) << path;
  }
}

TEST_F(DosFiles, RefusedPathsTouchNoFile) {
  const auto before = tree();
  // Where the ".." paths would land if they climbed out of the root, in lower case as new files
  // are named.
  const std::string escape = (root_.parent_path() / "pcdosesc.txt").string();
  const std::string too_long = "D:\\" + std::string(dos::MAXPATH, 'B') + ".TXT";
  for (const std::string& path : {std::string("D:\\..\\PCDOSESC.TXT"), too_long,
                                  std::string("D:\\SUB\\..\\..\\PCDOSESC.TXT")}) {
    EXPECT_EQ(dos::fopen(path.c_str(), "w"), nullptr) << path;
    EXPECT_EQ(dos::creat(path.c_str()), -1) << path;
    EXPECT_EQ(dos::mkdir(path.c_str()), -1) << path;
  }
  // Tells only of the last call in the loop, the mkdir on the third path.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists(escape));
  EXPECT_EQ(tree(), before);
}

TEST_F(DosFiles, HandlesTranslateOnlyInTextMode) {
  put("lines.txt", "a\r\nb\r\n");
  int h = dos::open("D:\\LINES.TXT", dos::read_only | dos::text);
  ASSERT_GE(h, 0);
  char buf[16] = {};
  // The two bytes read are 'a' and '\r'. The look-ahead takes the '\n' as well, so the count is 2
  // but the file position is 3.
  EXPECT_EQ(dos::read(h, buf, 2), 2) << "a '\\r' at the end of a read looks ahead";
  EXPECT_EQ(std::string(buf, 2), "a\n");
  EXPECT_EQ(dos::read(h, buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), "b\n");
  EXPECT_EQ(dos::read(h, buf, sizeof buf), 0);
  // The length counts bytes in the file, not the four characters that the text reads returned.
  EXPECT_EQ(dos::filelength(h), 6);
  EXPECT_EQ(dos::close(h), 0);

  // The host gives out the lowest free descriptor, so this may be the number just closed; open
  // sets the text mark anew for each handle.
  h = dos::open("D:\\LINES.TXT", dos::read_only | dos::binary);
  ASSERT_GE(h, 0);
  EXPECT_EQ(dos::read(h, buf, sizeof buf), 6);
  EXPECT_EQ(dos::lseek(h, 1, SEEK_SET), 1);
  EXPECT_EQ(dos::read(h, buf, 1), 1);
  EXPECT_EQ(buf[0], '\r');
  dos::close(h);

  h = dos::open("D:\\OUT.TXT", dos::write_only | dos::create | dos::text);
  ASSERT_GE(h, 0);
  // The result counts the caller's bytes, 4, though 6 reach the file.
  EXPECT_EQ(dos::write(h, "x\ny\n", 4), 4);
  dos::close(h);
  EXPECT_EQ(get("out.txt"), "x\r\ny\r\n");

  // creat passes no text flag, so its handle writes "\n" as it is; it also truncates the six bytes
  // written above.
  h = dos::creat("D:\\OUT.TXT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(dos::write(h, "x\n", 2), 2);
  dos::close(h);
  EXPECT_EQ(get("out.txt"), "x\n");

  errno = 0;
  EXPECT_EQ(dos::open("D:\\OUT.TXT", dos::write_only | dos::create | dos::exclusive), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(dos::open("D:\\NONE.TXT", dos::read_only), -1);
}

TEST_F(DosFiles, ReplaceKeepsTheTargetsLongNameAndRefusesWhatCannotBeWritten) {
  put("hero_walk.slb", "old");
  put("new.tmp", "new");
  // Opened under its short alias, the file keeps its long host name when replaced.
  EXPECT_EQ(dos::replace("D:\\NEW.TMP", "D:\\HERO_W~1.SLB"), 0);
  EXPECT_EQ(tree(), (std::set<std::string>{"hero_walk.slb"}));
  EXPECT_EQ(get("hero_walk.slb"), "new");

  put("second.tmp", "2");
  EXPECT_EQ(dos::replace("D:\\SECOND.TMP", "D:\\FRESH.SLB"), 0) << "a new target";
  EXPECT_EQ(get("fresh.slb"), "2");

  put("third.tmp", "3");
  EXPECT_EQ(dos::mkdir("D:\\DIR"), 0);
  errno = 0;
  EXPECT_EQ(dos::replace("D:\\THIRD.TMP", "D:\\DIR"), -1);
  EXPECT_EQ(errno, EACCES);
  // A host rename asks for write permission on the directory, not on the file it replaces, so
  // replace has to check the target's own mode.
  fs::permissions(host("fresh.slb"), fs::perms::owner_read);
  EXPECT_EQ(dos::replace("D:\\THIRD.TMP", "D:\\FRESH.SLB"), -1) << "read-only";
  EXPECT_EQ(get("fresh.slb"), "2");
  EXPECT_EQ(get("third.tmp"), "3") << "nothing lost on a refusal";
}

TEST_F(DosFiles, RenameRemoveAndDirectoriesKeepDosRules) {
  put("a.txt", "A");
  put("b.txt", "B");
  errno = 0;
  EXPECT_EQ(dos::rename("D:\\A.TXT", "D:\\B.TXT"), -1) << "DOS never renames onto a file";
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(get("b.txt"), "B");
  EXPECT_EQ(dos::rename("D:\\A.TXT", "D:\\NEWNAME.TXT"), 0);
  EXPECT_EQ(get("newname.txt"), "A");

  EXPECT_EQ(dos::mkdir("D:\\SUBDIR"), 0);
  EXPECT_TRUE(fs::is_directory(host("subdir")));
  EXPECT_EQ(dos::mkdir("D:\\SUBDIR"), -1);
  EXPECT_EQ(dos::rename("D:\\B.TXT", "D:\\SUBDIR\\B.TXT"), 0);
  EXPECT_EQ(dos::rmdir("D:\\SUBDIR"), -1) << "not empty";
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dos::remove("D:\\SUBDIR"), -1) << "a directory is not removed as a file";
  EXPECT_EQ(dos::remove("D:\\SUBDIR\\B.TXT"), 0);
  EXPECT_EQ(dos::chdir("D:\\SUBDIR"), 0);
  // The directory is empty by now, so being current is the only ground left for refusing.
  EXPECT_EQ(dos::rmdir("D:\\SUBDIR"), -1) << "the current directory of D:";
  EXPECT_EQ(dos::chdir("D:\\"), 0);
  EXPECT_EQ(dos::rmdir("D:\\SUBDIR"), 0);
  EXPECT_EQ(tree(), (std::set<std::string>{"newname.txt"}));

  EXPECT_EQ(dos::access("D:\\NEWNAME.TXT", 0), 0);
  // 6 asks for both writing (2) and reading (4).
  EXPECT_EQ(dos::access("D:\\NEWNAME.TXT", 6), 0);
  fs::permissions(host("newname.txt"), fs::perms::owner_read);
  EXPECT_EQ(dos::access("D:\\NEWNAME.TXT", 2), -1);
  // As with renaming, the host's unlink would not mind the file's mode; the refusal comes from
  // resolving the path as one to be written.
  EXPECT_EQ(dos::remove("D:\\NEWNAME.TXT"), -1) << "read-only";
  EXPECT_EQ(dos::access("D:\\GONE.TXT", 0), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace pc::testing
