// The DOS layer in a directory of many long host names (sprite_frame_NNNNNN.pbm, each shown by
// an alias): how long dorvick takes to list a small library there, and kelvane's Load dialog to
// open on it, against the same in a directory of no other names.
//
//   long_names_bench [--runs N] [--names 10000,100000] [--tool DIR]
//
// --tool takes the programs from another run tree's tool folder (an older build, for the
// figures before a change). The directories are made once and left alone for longer than the
// DOS layer's recent-change margin before the runs, as a directory of sprites that nobody is
// writing; "changed" runs dorvick right after a file was created and removed there, so that
// every path it resolves reads the directory again.
//
// dorvick: the median wall time of a run. The Load dialog: kelvane headless, the median of a run
// that clicks Load and closes the dialog, less the median of one that does not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/sprites/testing/sprite_bytes.h"
#include "platform/host/testing/process.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
namespace slb = sprite_bytes;
using Clock = std::chrono::steady_clock;

struct Options {
  int runs = 5;
  std::vector<int> names = {10000, 100000};
  fs::path tool = RUN_TOOL;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--runs") {
      o.runs = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--tool") {
      o.tool = fs::absolute(value);  // the runs start in other directories
    } else if (flag == "--names") {
      o.names.clear();
      std::stringstream list(value);
      for (std::string n; std::getline(list, n, ',');) o.names.push_back(std::atoi(n.c_str()));
    } else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      std::exit(2);
    }
  }
  return o;
}

// One headless run in `dir`, in milliseconds of wall time; exits the benchmark when it fails.
double RunMs(const std::vector<std::string>& argv, const fs::path& dir, const std::string& script,
             int want_code) {
  e2e::Launch what;
  what.argv = argv;
  // No watchdog: the older builds take minutes over the larger directories.
  what.env = {{"PC_HOST", "headless"}, {"PC_SETTLE_MS", "100000000"}};
  what.unset = {"PC_TRACE", "PC_DRIVES"};
  if (script.empty())
    what.unset.push_back("PC_SCRIPT");
  else
    what.env["PC_SCRIPT"] = script;
  what.dir = dir.string();
  what.err = 2;
  const auto start = Clock::now();
  const pid_t pid = e2e::launch(what);
  const int code = pid > 0 ? e2e::wait_exit(pid) : -1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (code != want_code) {
    std::fprintf(stderr, "%s in %s ended with %d\n", argv[0].c_str(), dir.c_str(), code);
    std::exit(1);
  }
  return ms;
}

template <typename Run>
double Median(int runs, Run run) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) ms.push_back(run());
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// A directory of `count` long names of small sprite files and a library of ten sprites.
fs::path MakeDir(const fs::path& parent, int count) {
  const fs::path dir = parent / ("n" + std::to_string(count));
  fs::create_directory(dir);
  const std::string pbm = slb::Bitmap(1, 1, 5);
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "sprite_frame_%06d.pbm", i);
    std::ofstream(dir / name, std::ios::binary) << pbm;
  }
  std::string records;
  for (int i = 0; i < 10; ++i) records += slb::Record("S" + std::to_string(i), pbm);
  std::ofstream(dir / "LIB.SLB", std::ios::binary) << slb::Lib(10, records);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  const std::string dorvick = (o.tool / "dorvick").string(),
                    kelvane = (o.tool / "kelvane").string();
  const pc::testing::ScratchDir scratch("lnbench");
  const fs::path quiet = scratch.host("scripts");
  fs::create_directory(quiet);
  const std::string no_dialog = (quiet / "none.txt").string();
  std::ofstream(no_dialog) << "move 319 236\nkey F12\n";
  const std::string with_dialog = (quiet / "dialog.txt").string();
  std::ofstream(with_dialog) << "move 319 236\nclick left 9 213\nkey F12\nkey F12\n";

  std::vector<int> counts = {0};
  counts.insert(counts.end(), o.names.begin(), o.names.end());
  std::vector<fs::path> dirs;
  for (int n : counts) dirs.push_back(MakeDir(scratch.path(), n));
  std::this_thread::sleep_for(std::chrono::nanoseconds(pc::DosDisk::kRecentNs) +
                              std::chrono::milliseconds(500));

  std::printf("programs from %s; median of %d runs\n\n", o.tool.c_str(), o.runs);
  std::printf("%8s %12s %14s %14s %18s\n", "names", "dorvick ms", "over usual", "changed: over",
              "Load dialog ms");
  double usual = 0;
  for (size_t k = 0; k < counts.size(); ++k) {
    const fs::path& dir = dirs[k];
    const double listed = Median(o.runs, [&] { return RunMs({dorvick, "LIB.SLB"}, dir, "", 0); });
    const double without = Median(o.runs, [&] { return RunMs({kelvane}, dir, no_dialog, 0); });
    const double with = Median(o.runs, [&] { return RunMs({kelvane}, dir, with_dialog, 0); });
    // Last: the directory is recent from here on.
    const double changed = Median(o.runs, [&] {
      std::ofstream(dir / "touched.tmp") << "";
      fs::remove(dir / "touched.tmp");
      return RunMs({dorvick, "LIB.SLB"}, dir, "", 0);
    });
    if (k == 0) usual = listed;
    std::printf("%8d %12.1f %14.1f %14.1f %18.1f\n", counts[k], listed, listed - usual,
                changed - usual, with - without);
    std::fflush(stdout);
  }
  std::printf(
      "\nover usual: dorvick's time above its time in a directory of no other names; changed: "
      "the same right after a change to the directory\n");
  return 0;
}
