// Running other programs. The two DOS programs the suite starts stand for the user's own tools:
// C:\COMMAND.COM is the user's shell and C:\BOOT\Q.EXE the user's text editor; any other path is
// a DOS path to a host program. Arguments go to the child as its argv, never through a shell's
// command line, so no file name can turn into a command.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/dos_service.h"

extern char** environ;

namespace {

std::string normalised(const char* dos_path) {
  std::string s = pc::names::upper(dos_path);
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return s;
}

std::string env_or(std::initializer_list<const char*> names, const char* fallback) {
  for (const char* n : names) {
    const char* v = std::getenv(n);
    if (v && *v) return v;
  }
  return fallback;
}

// "code --wait" or "emacs -nw": a setting may carry options; split on blanks, no shell.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = s.find_first_not_of(" \t", at)) != std::string::npos) {
    const size_t end = std::min(s.find_first_of(" \t", at), s.size());
    out.push_back(s.substr(at, end - at));
    at = end;
  }
  return out;
}

// Runs argv[0] (searched on PATH when `search`), waits for it, returns its exit code. Like
// system(), the caller ignores the terminal's interrupt keys while the child has them.
int run(const std::vector<std::string>& args, bool search) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int error = search ? ::posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ)
                           : ::posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  int result = -1;
  if (error != 0) {
    errno = error;
  } else {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  return result;
}

}  // namespace

namespace dos {

int spawnv(int mode, const char* path, char* const argv[]) {
  pc::dos_enter();
  if (mode != P_WAIT || !path) {
    errno = EINVAL;
    return -1;
  }
  std::vector<std::string> given;  // the arguments after arg0
  if (argv && argv[0]) {
    for (char* const* a = argv + 1; *a; ++a) given.emplace_back(*a);
  }
  if (pc::Machine::running()) {
    std::string line = path;
    for (const std::string& a : given) line += " " + a;
    pc::Machine::get().trace.line("spawn %s", line.c_str());
  }

  const std::string program = normalised(path);
  std::vector<std::string> args;
  bool search = true;
  if (program == "C:\\COMMAND.COM") {
    args = words(env_or({"SHELL"}, "/bin/sh"));
    args.insert(args.end(), given.begin(), given.end());
  } else if (program == "C:\\BOOT\\Q.EXE") {
    args = words(env_or({"VISUAL", "EDITOR"}, "vi"));
    for (const std::string& file : given) {
      pc::DosPath p;
      if (!pc::dos_disk().resolve(file.c_str(), pc::DosDisk::Want::may_be_new, p)) return -1;
      args.push_back(p.host);
    }
  } else {
    pc::DosPath p;
    if (!pc::dos_disk().resolve(path, pc::DosDisk::Want::existing, p)) return -1;
    struct stat st;
    if (::stat(p.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      errno = ENOENT;
      return -1;
    }
    args.push_back(p.host);
    args.insert(args.end(), given.begin(), given.end());
    search = false;
  }
  if (args.empty()) {
    errno = ENOENT;
    return -1;
  }

  if (pc::Machine::running()) {
    const pc::PlatformWork platform_work;
    pc::Machine::get().host().child_running(true);
  }
  const int result = run(args, search);
  const int error = errno;
  if (pc::Machine::running()) {
    {
      const pc::PlatformWork platform_work;
      pc::Machine::get().host().child_running(false);
    }
    pc::dos_changed();  // the child may have changed any file
  }
  errno = error;
  return result;
}

int spawnl(int mode, const char* path, const char* arg0, ...) {
  std::vector<char*> argv{const_cast<char*>(arg0)};
  if (arg0) {
    va_list ap;
    va_start(ap, arg0);
    while (const char* a = va_arg(ap, const char*)) argv.push_back(const_cast<char*>(a));
    va_end(ap);
  }
  argv.push_back(nullptr);
  return spawnv(mode, path, argv.data());
}

}  // namespace dos
