// design's start-up before the graphics: the driver directory from quennet.ini, the question
// for it on the console while the driver file is not found, and the other graphics errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "design/tests/design_fixture.h"

namespace design_test {
namespace {

namespace fs = std::filesystem;

// Runs the whole program once for each table row, in a directory set up anew, and compares its
// exit code and console text exactly. A row sets what quennet.ini holds, where the driver file
// lies and what is typed. The expected text has one path line for each attempt to start the
// graphics, with these two strings between a failed attempt and the next.
const std::string kNotFound = "\nGraphics error: Graphics driver file EGAVGA.BGI not found\n";
const std::string kAsk = "Enter the correct path: ";

TEST(DesignStartUp, TheDriverDirectoryComesFromQuennetIniOrTheConsole) {
  struct Case {
    std::string name;
    std::string ini;  // "-": no quennet.ini
    bool here;        // the driver in the current directory, else in BGI
    std::string typed;
    int exit_code;
    std::string out;
  };
  // The length 6 in the NUL row keeps the bytes after the NUL, which a plain literal would drop.
  const Case cases[] = {
      {"no ini: the current directory", "-", true, "", 0, "path: ||\n"},
      {"a directory and a line end", "BGI\r\n", false, "", 0, "path: |BGI|\n"},
      {"a directory without a line end keeps its last character", "BGI", false, "", 0,
       "path: |BGI|\n"},
      {"a NUL first: the current directory", std::string("\0BGI\r\n", 6), true, "", 0,
       "path: ||\n"},
      {"no driver there: asked, then a typed path that works", "EMPTY\r\n", false, "BGI\n", 0,
       "path: |EMPTY|\n" + kNotFound + kAsk + "path: |BGI|\n"},
      {"asked again as long as the driver is not found", "EMPTY\r\n", false, "ALSO\\EMPTY\nBGI\n",
       0,
       "path: |EMPTY|\n" + kNotFound + kAsk + "path: |ALSO\\EMPTY|\n" + kNotFound + kAsk +
           "path: |BGI|\n"},
      {"the console's input ends while asking", "EMPTY\r\n", false, "", 1,
       "path: |EMPTY|\n" + kNotFound + kAsk + "\n"},
      {"a driver file that is not ours", "NOTOURS\r\n", false, "x", 1,
       "path: |NOTOURS|\n\nGraphics error: Not a valid graphics driver file\nPress a key to stop."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignDir dir;
    fs::create_directories(dir.host("empty"));
    fs::create_directories(dir.host("also/empty"));
    fs::create_directories(dir.host("bgi"));
    // Moved, not copied, so that an empty path no longer finds the driver.
    if (!c.here) fs::rename(dir.host("EGAVGA.BGI"), dir.host("bgi/EGAVGA.BGI"));
    dir.put("notours/egavga.bgi", "MZ not a graphics driver\r\n");
    if (c.ini != "-") dir.put("quennet.ini", c.ini);
    e2e::Options options;
    // Standard input ends with this text, so an empty one meets the question with end of input.
    options.stdin_text = c.typed;
    const auto run = RunDesign(dir, "key F12\n", options);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.out, c.out);
    // F12 also exits with 0, but only after the graphics mode was set.
    EXPECT_EQ(run.has("mode 18"), c.exit_code == 0) << "graphics only once the driver is found";
  }
}

}  // namespace
}  // namespace design_test
