// The temporary file beside a target: its name, in directories of every depth that DOS takes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/testing/scratch_test.h"
#include "toolkit/tempfile.h"

namespace {

namespace fs = std::filesystem;

// A valid 8.3 name: a base of 1 to 8 characters, and after a dot an extension of 1 to 3.
bool Is83(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 &&
         (dot == std::string::npos || !ext.empty()) && ext.find('.') == std::string::npos;
}

TEST(TempName, FitsItsRoomAndIsAValidName) {
  struct Case {
    int k, room;
    const char* want;  // nullptr: no name of that number
  };
  const Case cases[] = {
      {7, 80, "~TMP0007.$$$"},
      {10007, 12, "~TMP0007.$$$"},
      {0, 11, "~0000000.00"},
      {37, 10, "~0000001.1"},
      {0, 9, "~0000000"},
      {35, 8, "~000000Z"},
      {36, 5, "~0010"},
      {35, 2, "~Z"},
      {36, 2, nullptr},
      {0, 1, "~"},
      {1, 1, "0"},
      {36, 1, "Z"},
      {37, 1, nullptr},
      {0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.k) + " in " + std::to_string(c.room));
    char name[16] = "untouched";
    const bool made = TempName(c.k, c.room, name);
    ASSERT_EQ(made, c.want != nullptr);
    if (!made) continue;
    EXPECT_STREQ(name, c.want);
    EXPECT_LE(std::strlen(name), static_cast<size_t>(c.room));
    EXPECT_TRUE(Is83(name));
  }
}

class TempBeside : public pc::testing::ScratchTest {
 protected:
  TempBeside() : ScratchTest("tempfile") {}

  // A directory below the current one whose DOS path is `length` characters; its DOS path.
  std::string DirOfLength(size_t length) {
    char cwd[dos::MAXPATH];
    std::string dos_dir = dos::getcwd(cwd, sizeof cwd) ? cwd : "";
    fs::path host = dir_;
    while (dos_dir.size() < length) {
      // One more component of up to 8 letters, after its backslash; never one that leaves a
      // single character, which no component with its backslash fills.
      const size_t sep = dos_dir.back() == '\\' ? 0 : 1;
      const size_t left = length - dos_dir.size() - sep;
      const size_t n = left <= 8 ? left : left == 9 ? 7 : 8;
      if (n == 0) break;
      const std::string part(n, static_cast<char>('A' + dos_dir.size() % 26));
      if (sep) dos_dir += '\\';
      dos_dir += part;
      host /= part;
      fs::create_directory(host);
    }
    EXPECT_EQ(dos_dir.size(), length);
    host_ = host;
    return dos_dir;
  }
  fs::path host_;
};

// Every target that DOS takes, with a name of any length, at the deepest directory where it
// still fits: the new contents take its place, and nothing else is left there.
TEST_F(TempBeside, EveryTargetPathThatDosTakesCanBeReplaced) {
  const char* const names[] = {"X", "AB", "X.SLB", "HERO.PBM", "ABCDEFGH.PAL", "~", "~0000"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const size_t longest = dos::MAXPATH - 1;  // and its NUL
    const std::string dir = DirOfLength(longest - 1 - std::strlen(name));
    const std::string target = dir + "\\" + name;
    ASSERT_EQ(target.size(), longest);
    for (bool exists : {false, true}) {
      SCOPED_TRACE(exists ? "replacing a file" : "a new file");
      char temp[dos::MAXPATH] = "";
      const int h = OpenTempBeside(target.c_str(), temp);
      ASSERT_GE(h, 0);
      EXPECT_LE(std::strlen(temp), longest);
      EXPECT_EQ(std::string(temp).rfind(dir + "\\", 0), 0u) << temp << ": beside the target";
      EXPECT_NE(std::string(temp), target);
      const char bytes[] = "new contents";
      ASSERT_EQ(dos::write(h, bytes, sizeof bytes), static_cast<int>(sizeof bytes));
      ASSERT_EQ(dos::close(h), 0);
      ASSERT_TRUE(ReplaceWithTemp(temp, target.c_str()));
      // A new DOS name becomes a host name in lower case.
      std::vector<std::string> files;
      for (const auto& e : fs::directory_iterator(host_)) files.push_back(e.path().filename());
      std::string host_name = name;
      for (char& ch : host_name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(files, std::vector<std::string>{host_name}) << "only the target";
      EXPECT_EQ(pc::testing::ReadHostFile(host_ / host_name).size(), sizeof bytes);
    }
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
  }
}

TEST_F(TempBeside, NamesThatAreTakenAreLeftAsTheyAre) {
  // Room for one character only: "~" and "0" are someone's files, so the temporary is "1".
  const std::string dir = DirOfLength(dos::MAXPATH - 3);
  pc::testing::WriteHostFile(host_ / "~", "mine");
  pc::testing::WriteHostFile(host_ / "0", "mine too");
  char temp[dos::MAXPATH] = "";
  const int h = OpenTempBeside((dir + "\\X").c_str(), temp);
  ASSERT_GE(h, 0);
  dos::close(h);
  EXPECT_EQ(std::string(temp), dir + "\\1");
  EXPECT_EQ(pc::testing::ReadHostFile(host_ / "~"), "mine");
  EXPECT_EQ(pc::testing::ReadHostFile(host_ / "0"), "mine too");
  dos::remove(temp);
}

TEST_F(TempBeside, ATargetThatDosRefusesGetsNoTemporaryFile) {
  const std::string dir = DirOfLength(dos::MAXPATH - 2);  // "\X" makes MAXPATH characters
  char temp[dos::MAXPATH] = "untouched";
  EXPECT_EQ(OpenTempBeside((dir + "\\X").c_str(), temp), -1);
  EXPECT_STREQ(temp, "");
  EXPECT_TRUE(fs::is_empty(host_));
}

}  // namespace
