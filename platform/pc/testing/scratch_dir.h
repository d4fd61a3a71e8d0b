#pragma once
// A fresh host directory for one test, removed with all it holds (read-only parts too) when it
// goes out of scope; set E2E_KEEP=1 to keep it and look at what a failing test left.
//
//   pc::testing::ScratchDir dir("sprfile");     // /tmp/sprfile-XXXXXX
//   dir.put("lib/a.slb", bytes);                 // parent folders are made
//   EXPECT_EQ(dir.get("out.pbm"), expected);
//   ScratchDir::Enter here(dir);                 // the process's current directory for a scope
//   ScratchDir::Enter below(dir.host("lib"));    // or a folder of it
//
// The paths are short (directly under /tmp, or TMPDIR), so that the DOS path of what a test
// opens stays within DOS's 80 characters.
#include <filesystem>
#include <set>
#include <string>

namespace pc::testing {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag = "scratch");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return root_; }
  std::string str() const { return root_.string(); }
  std::filesystem::path host(const std::string& rel) const { return root_ / rel; }

  void put(const std::string& rel, const std::string& bytes) const;
  std::string get(const std::string& rel) const;  // "" when there is no such file
  // Every name below the directory, relative and sorted: what a refused call must leave.
  std::set<std::string> tree() const;

  // Makes the directory the process's current one until the scope ends.
  class Enter {
   public:
    explicit Enter(const ScratchDir& dir);
    explicit Enter(const std::filesystem::path& dir);
    ~Enter();
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;

   private:
    std::filesystem::path old_;
  };

 private:
  std::filesystem::path root_;
};

// Reads a whole host file; "" when it cannot be read.
std::string ReadHostFile(const std::filesystem::path& path);
// Writes a whole host file, making its parent folders; throws when it cannot.
void WriteHostFile(const std::filesystem::path& path, const std::string& bytes);
// Puts a built program at `at`, making its parent folders: a hard link where the file system
// allows one, else a copy. Either way the program's own directory is that folder, where a
// program started there looks for its files. Throws when it cannot.
void PlaceProgram(const std::filesystem::path& program, const std::filesystem::path& at);

}  // namespace pc::testing
