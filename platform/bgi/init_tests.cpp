// initgraph's search for the driver file, its results and messages, and closegraph.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/bgi/bgi_test_fixture.h"
#include "platform/pc/dos.h"

namespace bgi::testing {
namespace {

using BgiInit = BgiMachine;

// Starts and stops the library with different driver files in a scratch directory and checks the
// result code, the video mode and the caller's variables. Each table entry names a host file to
// write, if any, and a request; the loop rebuilds the directory and returns to text mode first, so
// no entry sees what an earlier one left. The other tests start from the fixture's state and cover
// the reset of settings, the mode trace, the forms of a path, the build's own driver file, drawing
// outside graphics mode and the messages.
struct DriverCase {
  const char* name;
  const char* file;     // host file in the scratch directory, or null for none
  bool ours;            // it starts with our header
  const char* content;  // else this
  int driver, mode;
  int expected;
};

TEST_F(BgiInit, ResultDependsOnTheDriverFileAndTheRequest) {
  // The wrong-driver and wrong-mode entries have a good file in place, so their errors come from
  // the request alone. EGAVGA.CHR carries the right header, so there only the name is at fault.
  const DriverCase cases[] = {
      {"present", "EGAVGA.BGI", true, "", VGA, VGAHI, grOk},
      {"found whatever the host file's case", "egavga.bgi", true, "", VGA, VGAHI, grOk},
      {"detect", "EGAVGA.BGI", true, "", DETECT, 0, grOk},
      {"missing", nullptr, false, "", VGA, VGAHI, grFileNotFound},
      {"other file only", "EGAVGA.CHR", true, "", VGA, VGAHI, grFileNotFound},
      {"foreign content", "EGAVGA.BGI", false, "pk\x08\x08 some driver", VGA, VGAHI,
       grInvalidDriver},
      {"empty file", "EGAVGA.BGI", false, "", VGA, VGAHI, grInvalidDriver},
      {"header cut short", "EGAVGA.BGI", false, "KVBGI", VGA, VGAHI, grInvalidDriver},
      {"other driver", "EGAVGA.BGI", true, "", 1, 0, grNotDetected},
      {"other mode", "EGAVGA.BGI", true, "", VGA, VGALO, grInvalidMode},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (c.file) {
      if (c.ours)
        write_driver(c.file);
      else
        write_file(c.file, c.content);
    }
    vga().set_mode(pc::VideoMode::text);
    int driver = c.driver, mode = c.mode;
    initgraph(&driver, &mode, dos_dir().c_str());
    EXPECT_EQ(graphresult(), c.expected);
    EXPECT_EQ(graphresult(), grOk) << "graphresult clears the result";
    if (c.expected == grOk) {
      EXPECT_EQ(vga().mode, pc::VideoMode::vga16);
      EXPECT_EQ(driver, VGA);
      EXPECT_EQ(mode, VGAHI);
    } else {
      EXPECT_EQ(vga().mode, pc::VideoMode::text) << "a failed start keeps the mode";
      // The failure code reaches the caller twice, through graphresult and through the driver
      // variable.
      EXPECT_EQ(driver, c.expected);
    }
  }
}

TEST_F(BgiInit, StartClearsTheScreenAndResetsTheSettings) {
  write_driver();
  ASSERT_EQ(start(dos_dir()), grOk);
  // Colour, write mode and fill all leave their defaults here, so the second start has something
  // to undo.
  setcolor(RED);
  setwritemode(XOR_PUT);
  setfillstyle(EMPTY_FILL, BLUE);
  line(0, 0, 639, 479);

  ASSERT_EQ(start(dos_dir()), grOk);
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_EQ(getcolor(), WHITE);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  line(0, 0, 0, 0);  // copied over the same pixel twice: still white, so not XOR
  // Had XOR survived the restart, this second line would turn 15 ^ 15 into 0.
  line(0, 0, 0, 0);
  EXPECT_EQ(pixel(0, 0), WHITE);
  bar(10, 10, 10, 10);
  EXPECT_EQ(pixel(10, 10), WHITE) << "solid fill in colour 15";
}

TEST_F(BgiInit, ModeChangesAreTraced) {
  const std::string trace = (dir_ / "trace.txt").string();
  // Opened before the failing start, so the trace also shows whether that start switched modes.
  tm_.machine().trace.open(trace);
  const std::string missing = dos_dir();
  // No driver file has been written yet, so this start has to fail.
  EXPECT_EQ(start(missing), grFileNotFound);
  write_driver();
  EXPECT_EQ(start(dos_dir()), grOk);
  closegraph();
  tm_.machine().trace.open("");
  std::ifstream in(trace);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // The text must match exactly: the failed start adds no line, the good one adds mode 18 and
  // closegraph mode 3.
  EXPECT_EQ(text, "mode 18\nmode 3\n");
}

TEST_F(BgiInit, EmptyPathIsTheCurrentDirectory) {
  write_driver();
  // The driver file's directory becomes the DOS current directory, where the bare name EGAVGA.BGI
  // is then found.
  ASSERT_EQ(dos::chdir(dos_dir().c_str()), 0);
  EXPECT_EQ(start(""), grOk);
  closegraph();
  EXPECT_EQ(start(dos_dir() + "\\"), grOk) << "a trailing backslash is allowed";
}

TEST_F(BgiInit, TheBuildsDriverFileIsAccepted) {
  // The environment has to name the run tree; without it the test fails rather than being skipped.
  const char* run_tree = std::getenv("RUN_TREE");
  ASSERT_NE(run_tree, nullptr);
  // initgraph takes a DOS path, so the host path of the tool directory is translated first.
  const std::string tool = tm_.machine().disk().dos_path_of(std::string(run_tree) + "/tool");
  EXPECT_EQ(start(tool), grOk);
}

TEST_F(BgiInit, NothingIsDrawnOutsideGraphicsMode) {
  // Nothing has been started in this test yet, so the call can only leave its error.
  line(0, 0, 10, 10);
  EXPECT_EQ(graphresult(), grNoInitGraph);
  write_driver();
  ASSERT_EQ(start(dos_dir()), grOk);
  closegraph();
  EXPECT_EQ(vga().mode, pc::VideoMode::text);
  // Collects the result of closegraph, so the error checked further down must come from the
  // drawing calls after it.
  EXPECT_EQ(graphresult(), grOk);
  bar(0, 0, 639, 479);
  outtextxy(0, 0, "text");
  EXPECT_EQ(graphresult(), grNoInitGraph);
  // Goes through whole planes rather than the visible pixels, so a stray byte beyond the screen
  // area counts too.
  for (const auto& p : vga().plane)
    for (uint8_t b : p) ASSERT_EQ(b, 0);
}

TEST(BgiGraphErrorMsg, EveryCodeHasAMessage) {
  // No enumerator has the value -100, so this is the fallback text that the named codes are
  // compared with.
  const std::string unknown = grapherrormsg(-100);
  EXPECT_FALSE(unknown.empty());
  // The range runs past both ends of the enumerators, -18 to 0, and takes in the unused codes -15
  // to -17, which get the fallback text.
  for (int code = -20; code <= 5; ++code) {
    const char* msg = grapherrormsg(code);
    ASSERT_NE(msg, nullptr) << code;
    EXPECT_GT(std::strlen(msg), 0u) << code;
  }
  for (int code : {grOk, grNoInitGraph, grNotDetected, grFileNotFound, grInvalidDriver, grNoLoadMem,
                   grInvalidMode, grError})
    EXPECT_NE(grapherrormsg(code), unknown) << code;
}

}  // namespace
}  // namespace bgi::testing
