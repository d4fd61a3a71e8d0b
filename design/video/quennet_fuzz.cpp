// Fuzz target of the driver directory's reader: the input is "quennet.ini". The path stays in
// its 128 characters (an exact-size buffer, so the sanitizers see a write past it) and never
// ends in a line end.
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "design/video/quennet.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"

namespace {

pc::testing::ScratchMachine& scratch() {
  static pc::testing::ScratchMachine s{"qnfuzz"};
  return s;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  return {bytes("C:\\TOOL\r\n"), bytes("D:\\BGI"), bytes(std::string(130, 'x') + "\r\n"),
          bytes(std::string("\0\r\n\r\n", 5))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scratch().dir.put("quennet.ini", std::string(reinterpret_cast<const char*>(data), size));
  auto path = std::make_unique<char[]>(128);
  ReadQuennetPath(path.get());
  const size_t n = strnlen(path.get(), 128);
  if (n == 128) std::abort();
  if (n > 0 && path[n - 1] == '\n') std::abort();
  return 0;
}
