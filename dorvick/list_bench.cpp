// How long dorvick takes to list a large library, against cat reading the same file, and how
// the time grows with the number of entries. Run it from the build tree: dorvick_bench [RUNS].

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/process.h"
#include "platform/pc/testing/scratch_dir.h"

namespace slb = sprite_bytes;

namespace {

namespace fs = std::filesystem;

// One run of the program with its output to /dev/null, in milliseconds of wall time.
double RunMs(const std::vector<std::string>& args, const fs::path& dir) {
  e2e::Launch what;
  what.argv = args;
  what.env = {{"PC_HOST", "headless"}};
  what.unset = {"PC_SCRIPT", "PC_TRACE", "PC_DRIVES", "PC_SETTLE_MS"};
  what.dir = dir.string();
  what.err = 2;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = e2e::launch(what);
  const int code = pid > 0 ? e2e::wait_exit(pid) : -1;
  const auto end = std::chrono::steady_clock::now();
  if (code != 0) {
    std::fprintf(stderr, "%s failed\n", args[0].c_str());
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double MedianMs(const std::vector<std::string>& args, const fs::path& dir, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) ms.push_back(RunMs(args, dir));
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// A library of n 8x8-pixel sprites.
std::string Library(int n) {
  std::string records;
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "S%05d.PBM", i);
    records += slb::Record(name, slb::Bitmap(2, 8, static_cast<char>(i)));
  }
  return slb::Lib(n, records);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const pc::testing::ScratchDir scratch("dvkbench");
  const fs::path& dir = scratch.path();
  std::printf("median of %d runs, output to /dev/null\n\n", runs);
  std::printf("%8s %10s %12s %10s %8s %18s\n", "entries", "file KB", "dorvick ms", "cat ms",
              "ratio", "dorvick us/entry");
  double base = 0;
  for (int n : {0, 2500, 5000, 10000}) {
    const std::string name = "l" + std::to_string(n) + ".slb";
    std::ofstream(dir / name, std::ios::binary) << Library(n);
    const double dorvick = MedianMs({DORVICK, name}, dir, runs);
    const double cat = MedianMs({"cat", name}, dir, runs);
    if (n == 0) base = dorvick;
    const double perEntry = n ? (dorvick - base) * 1000 / n : 0;
    std::printf("%8d %10.1f %12.2f %10.2f %8.1f %18.3f\n", n,
                static_cast<double>(fs::file_size(dir / name)) / 1024, dorvick, cat, dorvick / cat,
                perEntry);
  }
  std::printf("\nus/entry: time above the empty library's (start-up), per entry\n");
  return 0;
}
