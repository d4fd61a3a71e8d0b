// How long dorvick takes to list a large library, against cat reading the same file, and how
// the time grows with the number of entries. Run it from the build tree: dorvick_bench [RUNS].
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dorvick/slb_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run of the program with its output to /dev/null, in milliseconds of wall time.
double RunMs(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = {"PC_HOST=headless"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PC_", 0) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
    waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  fs::current_path(old);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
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
  char tmpl[] = "/tmp/dvkbenchXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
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
  fs::remove_all(dir);
  return 0;
}
