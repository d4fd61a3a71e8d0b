// The README's table of folders says what each may use; every include of the tree must keep
// to it. Product code is held to the table and what the folders it names may use in turn; test
// code may also use the test harnesses and the Mode X back end that the toolkit's tests run on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// SOURCE_ROOT is a macro that must be defined as a string when this is compiled.
const fs::path kRoot = SOURCE_ROOT;

struct Row {
  std::string folder;
  std::vector<std::string> uses;  // folders or file prefixes ("toolkit/fileutil")
};

// Returns the names without their backticks and in order: "`a`, `b`" gives a and b. A cell without
// any gives an empty list.
std::vector<std::string> Backticked(const std::string& cell) {
  std::vector<std::string> out;
  static const std::regex tick("`([^`]+)`");
  for (std::sregex_iterator it(cell.begin(), cell.end(), tick), end; it != end; ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

std::vector<Row> ReadTable() {
  std::ifstream in(kRoot / "README.md");
  std::vector<Row> rows;
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    // The heading must begin with exactly this text. If it is reworded in the README, no row is
    // read.
    if (line.rfind("| folder | what it is | may use |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table || line.rfind("|---", 0) == 0) continue;
    // Other lines between the heading and the first row are passed over; after a row, the first
    // such line ends the table.
    if (line.empty() || line[0] != '|') {
      if (!rows.empty()) break;
      continue;
    }
    std::vector<std::string> cells;
    // Dropping the leading bar makes cell 0 the folder and cell 2 what it may use.
    std::stringstream ss(line.substr(1));
    for (std::string cell; std::getline(ss, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    Row row;
    auto folder = Backticked(cells[0]);
    if (folder.size() != 1) continue;
    row.folder = folder[0];
    // Stands for the rows read so far, so moving such a row in the README changes what it allows.
    if (cells[2].find("all of the above") != std::string::npos) {
      for (const Row& r : rows) row.uses.push_back(r.folder);
    }
    for (const std::string& u : Backticked(cells[2])) row.uses.push_back(u);
    rows.push_back(row);
  }
  return rows;
}

bool Under(const std::string& path, const std::string& folder) {
  // The slash is required: toolkit/a.cpp is under toolkit, but toolkitx/a.cpp is not, nor is
  // toolkit itself.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

class Layers {
 public:
  explicit Layers(std::vector<Row> rows) : rows_(std::move(rows)) {
    // Reads the member, because the parameter has been moved from by now.
    for (const Row& r : rows_) folders_.insert(r.folder);
  }

  // The row a source path belongs to: the longest folder of the table that holds it.
  std::string Owner(const std::string& path) const {
    std::string best;
    for (const std::string& f : folders_) {
      // toolkit/modex/a.cpp lies under both toolkit and toolkit/modex, and the longer name wins.
      // The result stays empty if no folder holds the path.
      if (Under(path, f) && f.size() > best.size()) best = f;
    }
    return best;
  }

  // What a folder may use, with what those may use in turn.
  std::set<std::string> Closure(const std::string& folder) const {
    std::set<std::string> seen;
    std::vector<std::string> todo = {folder};
    while (!todo.empty()) {
      std::string f = todo.back();
      todo.pop_back();
      for (const Row& r : rows_) {
        // A file prefix such as toolkit/fileutil has no row, so it brings in what the row of its
        // folder may use. A nested folder with a row of its own takes nothing from the folder
        // around it.
        const bool names = r.folder == f || (Under(f, r.folder) && !folders_.count(f));
        if (!names) continue;
        for (const std::string& u : r.uses) {
          // A name is queued only when first seen, so the loop ends even if two rows name each
          // other.
          if (seen.insert(u).second) todo.push_back(u);
        }
      }
    }
    return seen;
  }

  bool Allows(const std::string& file, const std::string& include, bool test_code) const {
    const std::string own = Owner(file);
    const std::string target = Owner(include);
    if (target.empty()) return true;  // not a folder of ours (a system header by mistake)
    if (target == own) return true;
    std::set<std::string> uses = Closure(own);
    if (test_code) {
      // Added after the closure is built, so these folders are allowed themselves but bring
      // nothing further with them.
      for (const char* extra :
           {"platform/host", "platform/pc/testing", "platform/pc", "toolkit/modex",
            "platform/modex", "assets/fonts", "editor/sprites/testing"}) {
        uses.insert(extra);
      }
      if (include.rfind("toolkit/toolkit_test_support", 0) == 0) return true;
    }
    for (const std::string& u : uses) {
      // A folder must own the include itself: naming toolkit does not open toolkit/modex. Any
      // other entry is a plain prefix, so toolkit/fileutil allows toolkit/fileutil.h.
      if (folders_.count(u) ? target == u : include.rfind(u, 0) == 0) return true;
    }
    return false;
  }

  const std::set<std::string>& folders() const { return folders_; }

 private:
  std::vector<Row> rows_;
  std::set<std::string> folders_;
};

bool IsTestCode(const std::string& path) {
  // Matches a folder anywhere in the path or the ending of a file name; "fixture" counts wherever
  // it appears.
  static const std::regex test(
      R"((^|/)(tests|testing|bench)/|_(tests|fuzz|bench)\.cpp$|test_support\.h$|fixture|_layout\.h$)");
  return std::regex_search(path, test);
}

TEST(Layers, TheReadmeTableNamesTheFolders) {
  Layers layers(ReadTable());
  for (const char* f : {"platform/pc", "toolkit", "editor", "dorvick"}) {
    EXPECT_TRUE(layers.folders().count(f)) << f;
  }
}

TEST(Layers, EveryIncludeKeepsToTheReadmeTable) {
  Layers layers(ReadTable());
  // Only includes in quotes are checked; those in angle brackets never match.
  static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
  int files = 0;
  for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), kRoot).generic_string();
    // The path is relative to the root, so this skips the top-level build folder and top-level
    // folders whose names start with a dot, but not folders of such names deeper down.
    if (it->is_directory() && (rel == "build" || rel[0] == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string own = layers.Owner(rel);
    if (own.empty()) {
      ADD_FAILURE() << rel << " lies in no folder of the README's table";
      continue;
    }
    ++files;
    std::ifstream in(it->path());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string inc = m[1];
      EXPECT_TRUE(layers.Allows(rel, inc, IsTestCode(rel)))
          << rel << ":" << n << " includes " << inc << ", which " << own
          << " may not use (README: What is here)";
    }
  }
  // Guards against a pass that checked nothing, as with a wrong root.
  EXPECT_GT(files, 100);
}

TEST(Layers, TheCheckRefusesAnIncludeAcrossTheTable) {
  // A table made by hand keeps these cases independent of the README.
  Layers layers({{"platform/pc", {}},
                 {"toolkit", {"platform/pc"}},
                 {"toolkit/modex", {"toolkit"}},
                 {"editor/sprites", {"toolkit/fileutil"}},
                 {"dorvick", {"toolkit/fileutil"}}});
  EXPECT_TRUE(layers.Allows("toolkit/modex/a.cpp", "platform/pc/dos.h", false));  // in turn
  EXPECT_FALSE(layers.Allows("toolkit/a.cpp", "toolkit/modex/vidmodex.h", false));
  EXPECT_TRUE(layers.Allows("dorvick/a.cpp", "toolkit/fileutil.h", false));
  // button.h belongs to toolkit, of which dorvick may use only the fileutil files.
  EXPECT_FALSE(layers.Allows("dorvick/a.cpp", "toolkit/button.h", false));
  EXPECT_FALSE(layers.Allows("dorvick/a.cpp", "editor/sprites/sprlist.h", false));
  // Even as test code this fails, since toolkit itself is not among the extra folders.
  EXPECT_FALSE(layers.Allows("platform/pc/a.cpp", "toolkit/object.h", true));
}

}  // namespace
