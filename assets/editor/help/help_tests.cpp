// The built HELP.TXT: a DOS text file with one well-formed entry for every control of the main
// screen (ids 300 to 349), each found by the help panel's own lookup and each fitting the panel
// in the editor's font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"

namespace {

constexpr int kFirstId = 300;
constexpr int kLastId = 349;
// The panel draws its text from x 30 to its frame at x 294, from y = font height + 24 down to
// the top of its button at 214 - font height.
constexpr int kPanelTextWidth = 260;

std::string RunTool() {
  const char* tree = std::getenv("RUN_TREE");
  return std::string(tree ? tree : "") + "/tool";
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The entries as written: id -> text lines, with the faults of the format collected.
struct Entries {
  std::map<int, std::vector<std::string>> text;
  std::vector<std::string> faults;
};

Entries ParseEntries(const std::string& file) {
  Entries e;
  std::istringstream in(file);
  std::string line;
  enum { kOutside, kHeader, kText } state = kOutside;
  int id = 0, number = 0;
  auto fault = [&](const std::string& what) {
    e.faults.push_back("line " + std::to_string(number) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    switch (state) {
      case kOutside: {
        // Exactly ".ID" and the number: the lookup is a prefix test, so ".ID3120" would
        // answer for 312.
        char tail = 0;
        if (std::sscanf(line.c_str(), ".ID%d%c", &id, &tail) != 1 ||
            line != ".ID" + std::to_string(id)) {
          fault("expected an identification line, got \"" + line + "\"");
          break;
        }
        if (id < kFirstId || id > kLastId) fault("id " + std::to_string(id) + " is no control");
        if (e.text.count(id)) fault("a second entry for " + std::to_string(id));
        e.text[id];
        state = kHeader;
        break;
      }
      case kHeader:
        if (line == ".BEGIN") {
          state = kText;
        } else if (line.empty() || line[0] != '.') {
          fault("text before .BEGIN");
        } else if (line.rfind(".ID", 0) == 0) {
          fault("an identification line before .BEGIN");
        }
        break;
      case kText:
        if (!line.empty() && line[0] == '~') {
          state = kOutside;
        } else if (!line.empty() && line[0] == '.') {
          fault("a text line starting with '.'");  // would read as a marker line
        } else {
          e.text[id].push_back(line);
        }
        break;
    }
  }
  if (state != kOutside) fault("the last entry has no end line");
  return e;
}

TEST(HelpTxt, IsADosTextFile) {
  const std::string file = ReadHostFile(RunTool() + "/HELP.TXT");
  ASSERT_FALSE(file.empty());
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n") << "the last line ends too";
  for (size_t i = 0; i < file.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && file[i - 1] == '\r') << "bare line feed at byte " << i;
    } else if (c == '\r') {
      EXPECT_TRUE(i + 1 < file.size() && file[i + 1] == '\n') << "bare return at byte " << i;
    } else {
      EXPECT_TRUE(c >= 32 && c < 127) << "byte " << i << " is " << int(c);
    }
  }
}

TEST(HelpTxt, HasExactlyOneWellFormedEntryForEveryControl) {
  const Entries e = ParseEntries(ReadHostFile(RunTool() + "/HELP.TXT"));
  for (const std::string& f : e.faults) ADD_FAILURE() << f;
  for (int id = kFirstId; id <= kLastId; ++id) {
    ASSERT_TRUE(e.text.count(id)) << "no entry for " << id;
    EXPECT_FALSE(e.text.at(id).empty()) << id;
  }
  EXPECT_EQ(e.text.size(), static_cast<size_t>(kLastId - kFirstId + 1));
}

// The panel's own lookup (the first ".ID<id>" line by prefix, then ".BEGIN", then the lines
// up to "~") finds each entry's own text, and that text fits the panel in SMALTHIN.FNT.
TEST(HelpTxt, EveryEntryIsFoundAndFitsThePanel) {
  const Entries e = ParseEntries(ReadHostFile(RunTool() + "/HELP.TXT"));
  pc::testing::TestMachine machine;
  machine.machine().disk().map_drive('R', RunTool());
  const std::string font = ReadHostFile(RunTool() + "/SMALTHIN.FNT");
  ASSERT_EQ(VgaRegisterFont(reinterpret_cast<const BYTE*>(font.data()),
                            static_cast<unsigned>(font.size())),
            1);
  VgaSetFont(2);
  ASSERT_EQ(VgaFontHeight, 8);
  const int maxLines = (214 - VgaFontHeight - (VgaFontHeight + 24)) / VgaFontHeight;

  char line[512];
  for (int id = kFirstId; id <= kLastId; ++id) {
    FILE* fp = dos::fopen("R:\\HELP.TXT", "rt");
    ASSERT_NE(fp, nullptr);
    const std::string key = "ID" + std::to_string(id);
    ASSERT_NE(GETMARKLINE('.', line, fp, key.c_str()), nullptr) << id;
    ASSERT_NE(GETMARKLINE('.', line, fp, "BEGIN"), nullptr) << id;
    std::vector<std::string> shown;
    while (std::fgets(line, sizeof line, fp) && line[0] != '~') {
      line[std::strlen(line) - 1] = '\0';  // the panel cuts the line end
      shown.emplace_back(line);
      EXPECT_LE(V_STRPIXELLEN(line), kPanelTextWidth) << id << ": \"" << line << "\"";
    }
    std::fclose(fp);
    EXPECT_LE(static_cast<int>(shown.size()), maxLines) << id;
    if (e.text.count(id)) {
      EXPECT_EQ(shown, e.text.at(id)) << id;
    }
  }
}

}  // namespace
