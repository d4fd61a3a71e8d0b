// Start, results and messages of the 16-colour library.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/bgi/driver_file.h"
#include "platform/bgi/graphics.h"
#include "platform/bgi/screen.h"
#include "platform/pc/dos.h"
#include "platform/pc/machine.h"

namespace bgi {
namespace {

// Takes the running machine into the 16-colour mode and back to text, and holds what the drawing
// calls rely on: the settings, the last result and the machine that was started. initgraph checks
// its arguments, the machine, the request and the driver file in turn, and touches the video mode
// only when all have passed. Drawing calls then fetch the VGA through screen(), which refuses if
// that machine is not the running one or has left the mode. Results stay until graphresult
// collects them or a later one replaces them.
int last_result = grOk;
// The machine the library went into graphics mode on; a later machine has to initgraph again.
pc::Machine* graphics_machine = nullptr;

// The driver's DOS path in `dir`, joined the way DOS joins a directory and a name.
std::string driver_path(const char* dir) {
  std::string path = dir ? dir : "";
  // C:\TOOL gets a backslash before the name. A bare C: does not, so it means the current
  // directory of that drive, and an empty path the current directory.
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
    path += '\\';
  return path + driver_file_name;
}

int check_driver_file(const std::string& path) {
  std::FILE* f = dos::fopen(path.c_str(), "rb");
  if (!f) return grFileNotFound;
  char head[driver_header_size];
  // A short read has to fail before memcmp, which would otherwise look at bytes that fread never
  // filled. What follows the header in the file is ignored.
  const bool ours = std::fread(head, 1, sizeof head, f) == sizeof head &&
                    std::memcmp(head, driver_header, sizeof head) == 0;
  std::fclose(f);
  return ours ? grOk : grInvalidDriver;
}

}  // namespace

Settings& settings() {
  // One object serves the whole program; initgraph assigns new values to it, so references to it
  // stay valid.
  static Settings s;
  return s;
}

void set_result(int code) {
  last_result = code;
}

pc::Vga* screen() {
  // The remembered pointer may outlive its machine, so it is compared with the running one before
  // anything is read through it.
  if (graphics_machine && pc::Machine::running() && &pc::Machine::get() == graphics_machine &&
      graphics_machine->vga.mode == pc::VideoMode::vga16)
    return &graphics_machine->vga;
  set_result(grNoInitGraph);
  return nullptr;
}

}  // namespace bgi

void initgraph(int* driver, int* mode, const char* path) {
  using namespace bgi;
  // Tests driver because the failure for null arguments comes through here as well.
  auto fail = [&](int code) {
    set_result(code);
    if (driver) *driver = code;
  };
  if (!driver || !mode) return fail(grError);
  if (!pc::Machine::running()) return fail(grNotDetected);
  if (*driver == DETECT) {
    *driver = VGA;
    *mode = VGAHI;
  }
  // A failed call leaves its error code in *driver, so a retry with the same variable ends here
  // unless the caller sets it again.
  if (*driver != VGA) return fail(grNotDetected);
  if (*mode != VGAHI) return fail(grInvalidMode);
  // The file comes last, so an unsupported driver or mode is reported even when the file is
  // missing too.
  if (const int code = check_driver_file(driver_path(path)); code != grOk) return fail(code);

  pc::Machine& machine = pc::Machine::get();
  machine.vga.set_mode(pc::VideoMode::vga16);  // clears the screen, default palette
  machine.vga.touch();
  settings() = Settings{};
  graphics_machine = &machine;
  set_result(grOk);
}

void closegraph() {
  // Outside graphics mode the video mode is left alone, and grNoInitGraph from screen() remains as
  // the result.
  if (pc::Vga* vga = bgi::screen()) {
    vga->set_mode(pc::VideoMode::text);
    vga->touch();
    bgi::set_result(grOk);
  }
  // Forgotten on both paths, so drawing is refused until the next initgraph, even if something
  // else selects vga16.
  bgi::graphics_machine = nullptr;
}

int graphresult() {
  const int code = bgi::last_result;
  bgi::last_result = grOk;
  return code;
}

// The messages are string literals: the caller must not free them, and they stay valid after later
// calls.
const char* grapherrormsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not initialized (use initgraph)";
    case grNotDetected:
      return "No graphics hardware found for this driver";
    case grFileNotFound:
      return "Graphics driver file EGAVGA.BGI not found";
    case grInvalidDriver:
      return "Not a valid graphics driver file";
    case grNoLoadMem:
      return "Not enough memory to load the graphics driver";
    case grNoScanMem:
      return "Out of memory in scan fill";
    case grNoFloodMem:
      return "Out of memory in flood fill";
    case grFontNotFound:
      return "Font file not found";
    case grNoFontMem:
      return "Not enough memory to load the font";
    case grInvalidMode:
      return "Graphics mode not supported by this driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics input/output error";
    case grInvalidFont:
      return "Not a valid font file";
    case grInvalidFontNum:
      return "Not a valid font number";
    case grInvalidVersion:
      return "Driver file version does not match";
    default:
      return "Unknown graphics error";
  }
}
