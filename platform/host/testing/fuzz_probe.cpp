// A fuzz target for the driver's own test. At its first input it moves into a scratch folder of
// its own and writes every input there, as the targets that read files do; with
// FUZZ_PROBE_ABORT set, the input "crash" ends it as a fault would.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/testing/fuzz_target.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

struct Scratch {
  pc::testing::ScratchDir dir{"fzprobe"};
  pc::testing::ScratchDir::Enter here{dir};
};

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  const std::string seeds[] = {"fine", "crash"};
  std::vector<std::vector<uint8_t>> out;
  for (const auto& s : seeds) out.emplace_back(s.begin(), s.end());
  return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  const std::string input(reinterpret_cast<const char*>(data), size);
  scratch.dir.put("input", input);
  if (std::getenv("FUZZ_PROBE_ABORT") && input == "crash") std::abort();
  return 0;
}
