// A small mutation fuzzer for our file readers: it runs a target's LLVMFuzzerTestOneInput on
// its seed inputs and on random mutations of them for a bounded time. Built with the
// sanitizers, a read past the data, a leak or undefined behaviour ends the run with the input
// that caused it in fuzz-input.bin in the directory the run started in; a run without a fault
// leaves nothing there. The same targets also build with libFuzzer.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/host/testing/fuzz_target.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Where each input is written before it runs, so that a crash leaves it behind: the start
// directory, named in full, as a target may change the current directory while it runs.
std::string input_path;

void keep_input(const Bytes& input) {
  if (FILE* f = std::fopen(input_path.c_str(), "wb")) {
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
}

void run_one(const Bytes& input) {
  // An exact-size heap copy: reading one byte past it is caught by the address sanitizer.
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(input.empty() ? 1 : input.size()));
  if (!input.empty()) std::memcpy(copy, input.data(), input.size());
  LLVMFuzzerTestOneInput(copy, input.size());
  std::free(copy);
}

// Values that readers of sizes and counts get wrong.
constexpr uint8_t kInteresting[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x0F, 0x10, 0x11, 0x3F, 0x40,
                                    0x41, 0x7F, 0x80, 0x81, 0xFE, 0xFF, 0x0A, 0xCF, 0xAE};

Bytes mutate(const Bytes& base, const std::vector<Bytes>& seeds, std::mt19937& rng) {
  Bytes out = base;
  auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  const int steps = 1 + static_cast<int>(rng() % 4);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 8) {
      case 0:  // flip a bit
        if (!out.empty()) out[pick(out.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:  // an interesting byte
        if (!out.empty()) out[pick(out.size())] = kInteresting[pick(sizeof kInteresting)];
        break;
      case 2:  // a random byte
        if (!out.empty()) out[pick(out.size())] = static_cast<uint8_t>(rng());
        break;
      case 3:  // cut the tail
        out.resize(pick(out.size() + 1));
        break;
      case 4: {  // insert bytes
        const size_t at = pick(out.size() + 1), n = 1 + pick(16);
        out.insert(out.begin() + static_cast<long>(at), n, static_cast<uint8_t>(rng()));
        break;
      }
      case 5: {  // erase bytes
        if (out.empty()) break;
        const size_t at = pick(out.size()), n = 1 + pick(std::min<size_t>(16, out.size() - at));
        out.erase(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(at + n));
        break;
      }
      case 6: {  // a 16-bit little-endian word
        if (out.size() < 2) break;
        const size_t at = pick(out.size() - 1);
        const uint16_t v =
            static_cast<uint16_t>(rng() % 3 == 0 ? rng() : kInteresting[pick(sizeof kInteresting)]);
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
        break;
      }
      default: {  // splice in part of another seed
        const Bytes& other = seeds[pick(seeds.size())];
        if (other.empty()) break;
        const size_t from = pick(other.size()), n = 1 + pick(other.size() - from);
        const size_t at = pick(out.size() + 1);
        out.insert(out.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                   other.begin() + static_cast<long>(from + n));
        break;
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 2;
  unsigned seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--seed") == 0)
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  if (const char* env = std::getenv("FUZZ_SECONDS")) seconds = std::atof(env);
  input_path = (std::filesystem::current_path() / "fuzz-input.bin").string();
  std::printf("fuzz: %.0f s, seed %u (rerun with --seed %u)\n", seconds, seed, seed);
  std::fflush(stdout);

  std::vector<Bytes> seeds = FuzzSeeds();
  seeds.push_back({});
  for (const Bytes& s : seeds) {
    keep_input(s);
    run_one(s);
  }

  std::mt19937 rng(seed);
  std::vector<Bytes> pool = seeds;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 64; ++i, ++runs) {
      Bytes input = mutate(pool[rng() % pool.size()], seeds, rng);
      keep_input(input);
      run_one(input);
      // Keep some mutants, so that mutations build on each other.
      if (rng() % 16 == 0) {
        if (pool.size() < 256)
          pool.push_back(std::move(input));
        else
          pool[seeds.size() + rng() % (pool.size() - seeds.size())] = std::move(input);
      }
    }
  }
  std::remove(input_path.c_str());
  std::printf("fuzz: %ld runs, no fault\n", runs);
  return 0;
}
