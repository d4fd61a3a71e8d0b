// The programs' main: picks the host, boots the emulated PC on it and runs the DOS program's
// dos_main with argv[0] the DOS path of the running executable.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/machine.h"
#ifdef PC_WITH_SDL
#include "platform/host/sdl_host.h"
#endif

namespace {

std::string executable_path() {
  char* real = ::realpath("/proc/self/exe", nullptr);
  std::string path = real ? real : "";
  std::free(real);
  return path;
}

// PC_DRIVES="D=/mnt/art;E=/tmp": further drive letters on host directories.
bool map_drives(pc::DosDisk& disk, const char* program) {
  const char* spec = std::getenv("PC_DRIVES");
  std::string bad;
  if (!spec || disk.map_drives(spec, &bad)) return true;
  std::fprintf(stderr, "%s: PC_DRIVES: \"%s\" is not LETTER=DIRECTORY\n", program, bad.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string exe = executable_path();
  const std::string name = exe.empty() ? std::string(argc > 0 ? argv[0] : "program")
                                       : std::filesystem::path(exe).filename().string();
  const char* host_env = std::getenv("PC_HOST");
#ifdef PC_CONSOLE_PROGRAM
  // A console program writes to the terminal it was started from: no window unless asked for.
  const std::string host_name = host_env && *host_env ? host_env : "headless";
#else
  const std::string host_name = host_env ? host_env : "";
#endif

  // Hosts live until the process ends: the machine and exit handlers may still call them.
  pc::Host* host = nullptr;
  pc::HeadlessHost* headless = nullptr;
#ifdef PC_WITH_SDL
  pc::SdlHost* window = nullptr;
#endif
  if (host_name == "headless") {
    headless = pc::make_headless_host(name.c_str()).release();
    host = headless;
  } else if (host_name.empty() || host_name == "sdl") {
#ifdef PC_WITH_SDL
    const char* renderer_env = std::getenv("PC_RENDERER");
    const auto renderer = pc::renderer_named(renderer_env);
    if (!renderer) {
      std::fprintf(stderr, "%s: PC_RENDERER=%s: unknown renderer (software or gl)\n", name.c_str(),
                   renderer_env);
      return 2;
    }
    window = pc::make_sdl_host(name, *renderer).release();
    host = window;
#else
    std::fprintf(stderr, "%s: this build has no window; run it with PC_HOST=headless\n",
                 name.c_str());
    return 1;
#endif
  } else {
    std::fprintf(stderr, "%s: PC_HOST=%s: unknown host (headless or sdl)\n", name.c_str(),
                 host_name.c_str());
    return 2;
  }

  pc::Machine& machine = pc::Machine::boot(*host);
  const char* trace = std::getenv("PC_TRACE");
  machine.trace.open(trace ? trace : "");
  if (!map_drives(machine.disk(), name.c_str())) return 2;
  if (headless) headless->attach(machine);
#ifdef PC_WITH_SDL
  if (window) window->attach(machine);
#endif

  // The program finds its own files next to argv[0], so it gets the DOS path of itself.
  std::string dos_self = exe.empty() ? name : machine.disk().dos_path_of(exe);
  std::vector<char*> args(argv, argv + argc);
  if (args.empty()) args.push_back(nullptr);
  args[0] = dos_self.data();
  args.push_back(nullptr);
  // The free memory counts what the program allocates, not what its host was set up with.
  pc::start_memory_count();
  return dos_main(argc > 0 ? argc : 1, args.data());
}
