// Fuzz target of the editor's library reader: the input is a library file on drive D:. Every
// sprite read must hold the bytes its header describes (the sanitizers see a read past its
// buffer), and writing the list and reading it back must give the same sprites.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprlist.h"
#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/vidinter.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Scratch {
  Scratch() : dir("sprfuzz"), root(dir.path()) {
    machine.machine().disk().map_drive('D', root.string());
    VgaSetMode(1, 320);
    VgaTextInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
    quiet = std::fopen("/dev/null", "w");
  }
  ~Scratch() {
    if (quiet) std::fclose(quiet);
  }
  pc::testing::ScratchDir dir;
  std::filesystem::path root;
  pc::testing::TestMachine machine;
  FILE* quiet = nullptr;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// The reader's console messages would flood the log: stdio's stderr goes to /dev/null while it
// runs (the sanitizers write their reports to the descriptor, not through it).
int16_t QuietRead(SprList& list) {
  FILE* const err = stderr;
  stderr = scratch().quiet;
  const int16_t got = list.ReadLib();
  stderr = err;
  return got;
}

// The sprites of a list in order: each node's data, as many bytes as its header says.
std::vector<Bytes> Sprites(const SprList& list) {
  std::vector<Bytes> out;
  int nodes = 0;
  for (const SprNode* n = list.head; n != nullptr; n = n->next, ++nodes)
    if (n->data != nullptr) out.emplace_back(n->data, n->data + PbmSize(n->data));
  if (nodes != list.count) std::abort();
  return out;
}

// A record of a cols x rows bitmap whose bytes follow a pattern of their own.
std::string Sprite(const char* name, int cols, int rows) {
  std::string pbm{static_cast<char>(cols), static_cast<char>(rows)};
  for (int k = 0; k < 4 * cols * rows; ++k) pbm.push_back(static_cast<char>(k * 7));
  return sprite_bytes::Record(name, pbm);
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  using sprite_bytes::AsBytes;
  using sprite_bytes::Lib;
  return {
      AsBytes(Lib(0)), AsBytes(Lib(2, Sprite("a", 2, 8) + Sprite("abcdefghijklmn", 1, 1))),
      AsBytes(Lib(3, Sprite("load.pbm", 4, 16) + Sprite("zero", 0, 5) + Sprite("big", 16, 64)))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch& s = scratch();
  {
    std::ofstream out(s.root / "fuzz.slb", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SprList list;
  list.SetFileName("D:\\FUZZ.SLB");
  QuietRead(list);
  const std::vector<Bytes> read = Sprites(list);

  list.SetFileName("D:\\BACK.SLB");
  if (list.WriteLib() != static_cast<int16_t>(read.size())) std::abort();
  SprList back;
  back.SetFileName("D:\\BACK.SLB");
  QuietRead(back);
  if (Sprites(back) != read) std::abort();
  return 0;
}
