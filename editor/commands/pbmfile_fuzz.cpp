// Fuzz target of the planar-bitmap loader: the input is a ".pbm" file on drive D:, loaded into
// a view slot that holds a sprite already. A file the slot can take must arrive byte for byte
// with the view box at its size; any other must leave the slot's bytes and name as they were
// (the sanitizers watch every read and write on the way, the grid's magnified redraw included).
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/commands/files.h"
#include "editor/sprites/testing/sprite_bytes.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/viewmgr.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Sprite(int cols, int rows, int first) {
  return sprite_bytes::AsBytes(sprite_bytes::Counting(cols, rows, static_cast<uint8_t>(first)));
}

struct Scratch {
  Scratch() : dir("pbmfuzz"), sprites(kSpriteBlockSize), work(kWorkBlockSize) {
    machine.machine().disk().map_drive('D', dir.str());
    VgaSetMode(1, 320);
    VgaSetDoubleBuffer(256);
    VgaTextInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
    SpriteBlock = sprites.data();
    for (int i = 0; i < 3; ++i) WorkBitmap[i] = work.data() + i * kWorkBitmapSize;
    box.buffer = SpriteBlock;
    grid.undo = SpriteBlock + 4 * kSpriteBufferSize;
    ViewSlot[0] = &box;
    box.strip = &strip;
    GridSlot[0] = &grid;
    box.CBindGrid(&grid);
    vm.CRegObject(&grid);
    vm.CRegObject(&box);
    quiet = std::fopen("/dev/null", "w");
  }
  ~Scratch() {
    if (quiet) std::fclose(quiet);
  }
  pc::testing::ScratchDir dir;
  pc::testing::TestMachine machine;
  std::vector<BYTE> sprites, work;
  ViewMgr vm{0, 0, 319, 239};
  ScrObj strip{0, 66, 65, 71, nullptr, 308};
  ViewBox box{0, 0, 65, 65, VIEWBOXHANDLER, 303};
  EditGrid grid{1, 73, 130, 202, GRIDHANDLER, 300};
  FILE* quiet = nullptr;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

bool Loadable(const Bytes& file) {
  if (file.size() < 2 || file.size() > kSpriteBufferSize) return false;
  const size_t cols = file[0], rows = file[1];
  return cols >= 1 && cols <= 16 && rows >= 1 && rows <= 64 && file.size() >= 2 + 4 * cols * rows;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  Bytes longer = Sprite(1, 2, 3);
  longer.resize(40, 9);
  return {Sprite(2, 8, 1), Sprite(16, 64, 5), Sprite(1, 1, 0), longer, {0, 0}, {17, 1}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch& s = scratch();
  const Bytes file(data, data + size);
  s.dir.put("fuzz.pbm", std::string(reinterpret_cast<const char*>(data), size));
  // The slot holds a sprite of its own before every load.
  const Bytes before = Sprite(4, 6, static_cast<int>(size));
  s.box.CLoad(before.data());
  SprCopyName(s.box.name, "OLD.PBM");
  while (ViewMgr::otoSender) s.vm.ObjHandler();
  const Bytes slot_before(s.box.buffer, s.box.buffer + kSpriteBufferSize);

  s.machine.key(0x39, ' ');  // what a refusal waits for
  FILE* const err = stderr;
  stderr = s.quiet;
  LOADPBM("D:\\FUZZ.PBM", 0);
  stderr = err;
  while (dos::kbhit()) dos::getch();
  while (ViewMgr::otoSender) s.vm.ObjHandler();

  if (Loadable(file)) {
    const size_t n = 2 + 4 * file[0] * file[1];
    if (std::memcmp(s.box.buffer, file.data(), n) != 0) std::abort();
    if (s.box.width != 4 * file[0] || s.box.height != file[1]) std::abort();
    if (std::strncmp(s.box.name, "D:\\FUZZ.PBM", kSprNameLen) != 0) std::abort();
  } else {
    if (std::memcmp(s.box.buffer, slot_before.data(), kSpriteBufferSize) != 0) std::abort();
    if (std::strncmp(s.box.name, "OLD.PBM", kSprNameLen) != 0) std::abort();
  }
  return 0;
}
