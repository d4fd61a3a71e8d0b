#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/dos_test_dir.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;
using Want = DosDisk::Want;

class DosDiskTest : public DosDirTest {
 protected:
  void SetUp() override {
    put("hero.slb", "h");
    put("Hero_Walk.slb", "w");
    put("Sprites Dir/Frame.pbm", "f");
  }
  // The host path a DOS path resolves to, or "errno N".
  std::string where(const char* dos_path, Want want = Want::existing) {
    DosPath p;
    errno = 0;
    if (!disk().resolve(dos_path, want, p)) return "errno " + std::to_string(errno);
    return p.host;
  }
};

TEST_F(DosDiskTest, EverySpellingAndAliasOpensTheHostFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\HERO.SLB", "hero.slb"},
      {"d:\\hero.slb", "hero.slb"},
      {"D:/Hero.Slb", "hero.slb"},
      {"D:\\HERO_W~1.SLB", "Hero_Walk.slb"},
      {"d:\\hero_w~1.slb", "Hero_Walk.slb"},
      {"D:\\HERO_WALK.SLB", "Hero_Walk.slb"},  // the long name itself also works
      {"D:\\SPRITE~1\\FRAME.PBM", "Sprites Dir/Frame.pbm"},
      {"D:\\SPRITE~1\\.\\..\\SPRITE~1\\FRAME.PBM", "Sprites Dir/Frame.pbm"},
      {"D:\\", ""},
  };
  for (const auto& [dos, rel] : cases)
    EXPECT_EQ(where(dos), *rel ? host(rel).string() : root_.string()) << dos;
}

TEST_F(DosDiskTest, ANewNameIsLowerCaseInTheDirectoryItNames) {
  DosPath p;
  ASSERT_TRUE(disk().resolve("D:\\SPRITE~1\\NEWFILE.TXT", Want::may_be_new, p));
  EXPECT_FALSE(p.exists);
  EXPECT_EQ(p.host, host("Sprites Dir/newfile.txt").string());
  ASSERT_TRUE(disk().resolve("D:\\Hero.SLB", Want::may_be_new, p));
  EXPECT_TRUE(p.exists) << "an existing file is found, not made anew";
}

TEST_F(DosDiskTest, BadPathsAreRefusedWithTheDosError) {
  const std::string long_path = "D:\\" + std::string(dos::MAXPATH - 3, 'A');
  const std::string just_fits = "D:\\" + std::string(dos::MAXPATH - 4, 'A');
  struct Case {
    std::string path;
    Want want;
    std::string result;
  };
  const Case cases[] = {
      {long_path, Want::may_be_new, "errno " + std::to_string(ENAMETOOLONG)},
      {just_fits, Want::may_be_new, host(std::string(dos::MAXPATH - 4, 'a')).string()},
      {"D:\\..\\X.TXT", Want::may_be_new, "errno " + std::to_string(ENOENT)},
      {"D:\\SPRITE~1\\..\\..\\X.TXT", Want::may_be_new, "errno " + std::to_string(ENOENT)},
      {"D:..", Want::existing, "errno " + std::to_string(ENOENT)},
      {"Q:\\X.TXT", Want::may_be_new, "errno " + std::to_string(ENODEV)},
      {"D:\\NOPE\\X.TXT", Want::may_be_new, "errno " + std::to_string(ENOENT)},
      {"D:\\NOPE.TXT", Want::existing, "errno " + std::to_string(ENOENT)},
      {"D:\\HERO.SLB\\X", Want::may_be_new, "errno " + std::to_string(ENOENT)},
      {"D:\\A*B.TXT", Want::may_be_new, "errno " + std::to_string(ENOENT)},
      {"D:\\...", Want::may_be_new, "errno " + std::to_string(ENOENT)},
      {"", Want::may_be_new, "errno " + std::to_string(ENOENT)},
  };
  for (const Case& c : cases) EXPECT_EQ(where(c.path.c_str(), c.want), c.result) << c.path;
}

TEST_F(DosDiskTest, DosPathOfAHostPathUsesTheDriveAndAliases) {
  EXPECT_EQ(disk().dos_path_of(host("Hero_Walk.slb").string()), "D:\\HERO_W~1.SLB");
  EXPECT_EQ(disk().dos_path_of(host("Sprites Dir/Frame.pbm").string()), "D:\\SPRITE~1\\FRAME.PBM");
  EXPECT_EQ(disk().dos_path_of(root_.string() + "/"), "D:\\");
  EXPECT_EQ(disk().dos_path_of("/"), "C:\\");
  EXPECT_EQ(disk().dos_path_of("/tmp/../tmp"), disk().dos_path_of("/tmp"));
  // And back: the DOS path opens the same file.
  const std::string dos = disk().dos_path_of(host("Sprites Dir/Frame.pbm").string());
  EXPECT_EQ(where(dos.c_str()), host("Sprites Dir/Frame.pbm").string());
}

TEST_F(DosDiskTest, AnAliasOnceShownKeepsMeaningTheSameEntry) {
  fs::create_directory(host("session_b"));
  const std::string b = disk().dos_path_of(host("session_b").string());
  EXPECT_EQ(b, "D:\\SESSIO~1");
  fs::create_directory(host("session_a"));  // sorts first, as another process might make it
  EXPECT_EQ(disk().dos_path_of(host("session_b").string()), b);
  EXPECT_EQ(where(b.c_str()), host("session_b").string());
  EXPECT_EQ(disk().dos_path_of(host("session_a").string()), "D:\\SESSIO~2");
  DosDisk fresh;  // a new run assigns in sort order again
  fresh.map_drive('D', root_.string());
  EXPECT_EQ(fresh.dos_path_of(host("session_a").string()), "D:\\SESSIO~1");
}

TEST_F(DosDiskTest, CStartsAtTheProcessWorkingDirectory) {
  char cwd[PATH_MAX];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  std::string dir;
  ASSERT_TRUE(disk().current_dir(2, dir));
  EXPECT_EQ("C:\\" + dir, disk().dos_path_of(cwd));
  EXPECT_EQ(disk().current_drive(), 2);
}

// A drive is all a program can reach of the host: tests that must keep a program in one
// directory map C: there and no other drive.
TEST_F(DosDiskTest, NothingAboveADrivesRootIsReached) {
  for (const char* dos : {"D:\\..", "D:\\..\\HERO.SLB", "D:\\SPRITE~1\\..\\..\\HERO.SLB",
                          "D:\\.\\..\\..\\ETC", "D:..\\HERO.SLB"})
    EXPECT_EQ(where(dos, Want::may_be_new), "errno " + std::to_string(ENOENT)) << dos;
  EXPECT_FALSE(disk().change_dir("D:\\.."));

  DosDisk jailed;
  ASSERT_TRUE(jailed.map_drives("C=" + root_.string()));
  DosPath p;
  ASSERT_TRUE(jailed.resolve("C:\\HERO.SLB", Want::existing, p));
  EXPECT_EQ(p.host, host("hero.slb").string());
  EXPECT_FALSE(jailed.resolve("C:\\..\\HERO.SLB", Want::may_be_new, p));
  EXPECT_EQ(jailed.dos_path_of("/"), "") << "the host's root is on no drive now";
}

// A program started below a drive's directory starts there, as it starts in its working
// directory on C: when C: is the host's root.
TEST_F(DosDiskTest, DrivesThatHoldTheWorkingDirectoryStartThere) {
  fs::create_directories(host("Sprites Dir/inner"));
  fs::create_directories(host("ab"));
  fs::create_directories(host("abc/d"));
  const ScratchDir other("pcother");
  fs::create_directory_symlink(root_, other.host("link"));
  const std::string r = root_.string(), o = other.str();
  struct Case {
    const char* start;  // below root_
    std::string spec;
    int drive;                  // the current drive
    const char *c_dir, *d_dir;  // C:'s and D:'s current directories; null: not looked at
  };
  const Case cases[] = {
      {"Sprites Dir/inner", "C=" + r, 2, "SPRITE~1\\INNER", nullptr},
      {"Sprites Dir/inner", "C=" + o + "/link", 2, "SPRITE~1\\INNER", nullptr},
      {"", "C=" + r, 2, "", nullptr},
      {"Sprites Dir/inner", "D=" + r, 2, nullptr, "SPRITE~1\\INNER"},
      {"Sprites Dir/inner", "C=" + r + "/Sprites Dir;D=" + r, 2, "INNER", "SPRITE~1\\INNER"},
      {"Sprites Dir/inner", "C=" + o + ";D=" + r, 3, "", "SPRITE~1\\INNER"},
      {"abc/d", "C=" + r + "/ab;D=" + r, 3, "", "ABC\\D"},
      {"abc/d", "C=" + o + ";E=" + r + ";B=" + r + "/abc", 1, "", nullptr},
      {"ab", "C=" + o + ";D=" + o + "/link/abc", 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " with " + c.spec);
    const ScratchDir::Enter in(host(c.start));
    DosDisk fresh;
    ASSERT_TRUE(fresh.map_drives(c.spec));
    EXPECT_EQ(fresh.current_drive(), c.drive);
    const auto dir_of = [&fresh](int drive) {
      std::string dir;
      return fresh.current_dir(drive, dir) ? dir : "not mapped";
    };
    if (c.c_dir) {
      EXPECT_EQ(dir_of(2), c.c_dir);
    }
    if (c.d_dir) {
      EXPECT_EQ(dir_of(3), c.d_dir);
    }
  }
}

// The names of a directory are read once and used again while it stays as it was; whatever
// changes it, through the DOS calls or by another process, soon after the read or long after,
// shows at the next look.
TEST_F(DosDiskTest, AListedDirectoryShowsEveryChangeAtTheNextLook) {
  for (const char* d : {"create", "rename", "remove", "backdated", "replaced", "dos"})
    put(std::string(d) + "/old long name.txt", "o");
  // Old enough to be used again.
  std::this_thread::sleep_for(std::chrono::nanoseconds(DosDisk::kRecentNs) +
                              std::chrono::milliseconds(200));
  const auto found = [this](const std::string& dos) { return where(dos.c_str()); };
  for (const char* d : {"create", "rename", "remove", "backdated", "replaced", "dos"})
    ASSERT_EQ(found(std::string("D:\\") + d + "\\OLDLON~1.TXT"),
              host(std::string(d) + "/old long name.txt").string());

  const std::string gone = "errno " + std::to_string(ENOENT);
  put("create/new long name.txt", "n");
  EXPECT_EQ(found("D:\\CREATE\\NEWLON~1.TXT"), host("create/new long name.txt").string());
  put("create/newer long name.txt", "n");  // at once after the last change and the last look
  EXPECT_EQ(found("D:\\CREATE\\NEWERL~1.TXT"), host("create/newer long name.txt").string());
  fs::rename(host("rename/old long name.txt"), host("rename/renamed.txt"));
  EXPECT_EQ(found("D:\\RENAME\\OLDLON~1.TXT"), gone);
  EXPECT_EQ(found("D:\\RENAME\\RENAMED.TXT"), host("rename/renamed.txt").string());
  fs::remove(host("remove/old long name.txt"));
  EXPECT_EQ(found("D:\\REMOVE\\OLDLON~1.TXT"), gone);
  // A modification time set back to what it was does not hide the new entry.
  struct stat before;
  ASSERT_EQ(::stat(host("backdated").c_str(), &before), 0);
  put("backdated/new.txt", "n");
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, host("backdated").c_str(), times, 0), 0);
  EXPECT_EQ(found("D:\\BACKDA~1\\NEW.TXT"), host("backdated/new.txt").string());
  // Another directory at the same path.
  fs::rename(host("replaced"), host("moved"));
  put("replaced/other long name.txt", "r");
  EXPECT_EQ(found("D:\\REPLACED\\OTHERL~1.TXT"), host("replaced/other long name.txt").string());
  EXPECT_EQ(found("D:\\REPLACED\\OLDLON~1.TXT"), gone);

  // Through the DOS calls, one after another at once.
  std::FILE* f = dos::fopen("D:\\DOS\\MADE.TXT", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(found("D:\\DOS\\MADE.TXT"), host("dos/made.txt").string());
  ASSERT_EQ(dos::rename("D:\\DOS\\MADE.TXT", "D:\\DOS\\MOVED.TXT"), 0);
  EXPECT_EQ(found("D:\\DOS\\MADE.TXT"), gone);
  ASSERT_EQ(dos::mkdir("D:\\DOS\\SUB"), 0);
  EXPECT_EQ(found("D:\\DOS\\SUB\\"), host("dos/sub").string());
  ASSERT_EQ(dos::rmdir("D:\\DOS\\SUB"), 0);
  ASSERT_EQ(dos::remove("D:\\DOS\\MOVED.TXT"), 0);
  ASSERT_EQ(dos::remove("D:\\DOS\\OLDLON~1.TXT"), 0);
  EXPECT_EQ(found("D:\\DOS\\SUB\\"), gone);
  EXPECT_EQ(found("D:\\DOS\\MOVED.TXT"), gone);
  EXPECT_TRUE(fs::is_empty(host("dos")));
}

TEST_F(DosDiskTest, DriveListsAreParsedWhole) {
  DosDisk fresh;
  std::string bad;
  EXPECT_FALSE(fresh.map_drives("E=/tmp;F", &bad));
  EXPECT_EQ(bad, "F");
  EXPECT_FALSE(fresh.mapped(4)) << "a bad entry maps nothing";
  EXPECT_TRUE(fresh.map_drives("e=/tmp;;G=" + root_.string()));
  EXPECT_TRUE(fresh.mapped(4));
  EXPECT_TRUE(fresh.mapped(6));
  EXPECT_FALSE(fresh.mapped(5));
  EXPECT_EQ(fresh.last_drive(), 7);
  EXPECT_EQ(DosDisk().last_drive(), 3);
}

}  // namespace
}  // namespace pc::testing
