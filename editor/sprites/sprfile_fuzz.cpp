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
#include "platform/host/testing/fuzz_target.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/vidinter.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Scratch {
  Scratch() {
    char tmpl[] = "/tmp/sprfuzzXXXXXX";
    root = ::mkdtemp(tmpl);
    machine.machine().disk().map_drive('D', root.string());
    VgaSetMode(1, 320);
    VgaTextInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
    quiet = std::fopen("/dev/null", "w");
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (quiet) std::fclose(quiet);
  }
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

Bytes Word(int w) {
  return {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>((w >> 8) & 0xFF)};
}
void Add(Bytes& to, const Bytes& more) {
  to.insert(to.end(), more.begin(), more.end());
}
void AddRecord(Bytes& to, const char* name, int cols, int rows) {
  Add(to, Word(0xAECF));
  Add(to, Word(2 + 4 * cols * rows));
  Bytes name14(14, 0);
  for (int k = 0; name[k] != 0 && k < 14; ++k) name14[k] = static_cast<uint8_t>(name[k]);
  Add(to, name14);
  to.push_back(static_cast<uint8_t>(cols));
  to.push_back(static_cast<uint8_t>(rows));
  for (int k = 0; k < 4 * cols * rows; ++k) to.push_back(static_cast<uint8_t>(k * 7));
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  Bytes empty = Word(0xFE0A);
  Add(empty, Word(0));
  Bytes two = Word(0xFE0A);
  Add(two, Word(2));
  AddRecord(two, "a", 2, 8);
  AddRecord(two, "abcdefghijklmn", 1, 1);
  Bytes three = Word(0xFE0A);
  Add(three, Word(3));
  AddRecord(three, "load.pbm", 4, 16);
  AddRecord(three, "zero", 0, 5);
  AddRecord(three, "big", 16, 64);
  return {empty, two, three};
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
