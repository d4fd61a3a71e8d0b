// Fuzz target of zSprLib::ReadLib: whatever the file holds, every entry read holds exactly its
// Size of bytes, all read from the file, as a whole planar bitmap; and a library read without
// error writes back to a file that reads as the same entries.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dorvick/sprlib.h"
#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"

namespace slb = sprite_bytes;

namespace {

// The libraries read and written are in the scratch directory and go with it at the end.
pc::testing::ScratchMachine& scratch() {
  static pc::testing::ScratchMachine s{"dvfuzz"};
  return s;
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

// The reader's messages would flood the run's output: they go nowhere while it reads.
struct QuietStdout {
  QuietStdout() {
    std::fflush(stdout);
    saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
  }
  int saved;
};

std::string Entries(const zSprLib& lib) {
  std::string all;
  int16_t n = 0;
  for (const zSprData* e = lib.Head; e; e = e->Next, ++n) {
    Check(e->Data != nullptr, "an entry without data");
    Check(e->Size >= 2 && e->Size >= 2 + 4 * e->Data[0] * e->Data[1], "data short of its bitmap");
    all.append(e->Name, kSprNameLen);
    all.append(reinterpret_cast<const char*>(e->Data), e->Size);
  }
  Check(n == lib.SprCount, "SprCount differs from the entries");
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scratch().dir.put("fuzz.slb", std::string(reinterpret_cast<const char*>(data), size));
  QuietStdout quiet;
  zSprLib lib("FUZZ.SLB");
  const int16_t read = lib.ReadLib(1, 0);
  const std::string entries = Entries(lib);
  if (read >= 0) {
    Check(read == lib.SprCount, "the result differs from the entries read");
    std::snprintf(lib.FileName, sizeof lib.FileName, "FUZZBACK.SLB");
    Check(lib.WriteLib() == read, "WriteLib lost entries");
    zSprLib back("FUZZBACK.SLB");
    Check(back.ReadLib(1, 0) == read && Entries(back) == entries, "the round trip differs");
  }
  return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  const std::string files[] = {
      slb::Lib(2, slb::Record("a.pbm", slb::Bitmap(2, 8, 'a')) +
                      slb::Record("abcdefghijklmn", slb::Bitmap(1, 3, 'b'))),
      slb::Lib(3, slb::Record("one", slb::Bitmap(1, 1, 1))),
      slb::Lib(1, slb::Record("big", slb::Bitmap(16, 64, 7))),
      slb::Lib(0),
  };
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& f : files) seeds.emplace_back(f.begin(), f.end());
  return seeds;
}
