// Fuzz target of the help panel's reader: the input is an id (its first two bytes) and a help
// file (the rest). Whatever the file holds, the panel's content stays inside the panel's text
// place: nothing outside the panel changes, its frame stays whole, no text reaches the rows of
// its button or the column before its right edge, and the hidden page (the screen saved under
// the panel) is never touched. The first byte's low bit picks the 8- or the 14-pixel font.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/commands/helppanel.h"
#include "editor/state/state.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"

namespace {

struct Scratch {
  Scratch() : dir("helpfuzz") {
    machine.machine().disk().map_drive('D', dir.str());
    VgaSetMode(1, 320);
    VgaSetDoubleBuffer(256);
    VgaTextInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
    ProgDir = prog;
  }
  pc::testing::ScratchDir dir;
  pc::testing::TestMachine machine;
  char prog[4] = "D:\\";
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

BYTE Pattern(int x, int y, WORD page) {
  return static_cast<BYTE>(page == VgaVisiblePage ? 100 + (x + y) % 50 : 150 + (x * y) % 50);
}

bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

// The panel's frame as it is drawn: the fill, the light ring, the dark ring a pixel further down
// and right; -1 where none of them reaches.
int FrameColour(int x, int y) {
  if (((x == 26 || x == 295) && y >= 21) || ((y == 21 || y == 220) && x >= 26)) return DefColors[3];
  if (x > 294 || y > 219) return -1;
  if (x == 25 || x == 294 || y == 20 || y == 219) return DefColors[2];
  return DefColors[0];
}

std::string Entry(const std::string& id, const std::string& body) {
  return ".ID" + id + "\r\n.CMT\r\n.BEGIN\r\n" + body + "~\r\n";
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  auto seed = [](uint16_t id, const std::string& file) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
  };
  std::string many;
  for (int i = 0; i < 40; ++i) many += "line\r\n";
  return {seed(312, Entry("312", "LOAD\r\n\r\nLoads a sprite.\r\n") + Entry("313", "x\r\n")),
          seed(313, Entry("3130", "prefix\r\n") + ".ID313\r\n~\r\n"),
          seed(347, ".id347 quit\r\n.begin\r\n" + std::string(700, 'W') + "\r\n"),
          seed(1, std::string(3, '\0') + "\n.ID1\n.BEGIN\n\n\n\n"), seed(300, Entry("300", many))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch& s = scratch();
  const WORD id = size >= 2 ? static_cast<WORD>(data[0] | data[1] << 8) : 0;
  const size_t skip = size >= 2 ? 2 : size;
  s.dir.put("HELP.TXT", std::string(reinterpret_cast<const char*>(data) + skip, size - skip));
  VgaSetFont(size > 0 && (data[0] & 1) ? 1 : 0);
  for (WORD page : {VgaVisiblePage, VgaHiddenPage})
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) VgaPutPixel(x, y, page, Pattern(x, y, page));

  DRAWHELPPANEL("-- Help --", id, 0);

  const int bottom = HELPTEXTBOTTOM();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      if (VgaGetPixel(x, y, VgaHiddenPage) != Pattern(x, y, VgaHiddenPage)) std::abort();
      const int v = VgaGetPixel(x, y, VgaVisiblePage);
      if (!Inside(x, y, 25, 20, 295, 220)) {
        if (v != Pattern(x, y, VgaVisiblePage)) std::abort();
      } else if (!Inside(x, y, 27, 22, 293, 218)) {
        const int want = FrameColour(x, y);
        if (v != (want >= 0 ? want : Pattern(x, y, VgaVisiblePage))) std::abort();
      } else if ((y >= bottom || x >= kHelpTextX + kHelpTextWidth + 1) && v != DefColors[0]) {
        std::abort();  // text where the panel's button goes, or past its right edge
      }
    }
  return 0;
}
