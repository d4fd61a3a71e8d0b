/*
 * Starts test programs as child processes and turns their end into one number. The environment,
 * arguments and program path are prepared in the parent, then the child wires its descriptors and
 * folder and execs. The pid that comes back is the caller's to reap with wait_exit.
 */
#include "platform/host/testing/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace e2e {

// The first executable match wins. With PATH "/a:/b" the entries start at 0 and 3, and the next
// start, 6, is past the size of 5 and ends the loop.
std::string find_in_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= all.size()) {
    size_t end = all.find(':', at);
    if (end == std::string::npos) end = all.size();
    std::string candidate = all.substr(at, end - at) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

std::vector<std::string> merged_environment(const std::map<std::string, std::string>& ours,
                                            const std::vector<std::string>& unset) {
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    // Splits at the first '=', so a value may itself contain one; an entry without any is dropped.
    if (eq) all[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
  }
  // Removal comes before our own values, so a name in both lists ends up set.
  for (const std::string& name : unset) all.erase(name);
  for (const auto& [k, v] : ours) all[k] = v;
  std::vector<std::string> out;
  for (const auto& [k, v] : all) out.push_back(k + "=" + v);
  return out;
}

pid_t launch(const Launch& what) {
  // Everything the child needs is made before the fork: after it only async-signal-safe calls.
  std::vector<std::string> env = merged_environment(what.env, what.unset);
  std::vector<std::string> args = what.argv;
  if (args.empty()) return -1;
  const std::string exe = args[0].find('/') == std::string::npos ? find_in_path(args[0]) : args[0];
  std::vector<char*> envp, argv;
  // These pointers reach into the strings of env and args, which must not change or go away before
  // execve.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  // Returns in the parent with the child's pid, and also with -1 when the fork failed.
  if (pid != 0) return pid;
  if (what.own_group) ::setpgid(0, 0);
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(what.in >= 0 ? what.in : null, 0);
  ::dup2(what.out >= 0 ? what.out : null, 1);
  ::dup2(what.err >= 0 ? what.err : null, 2);
  // Clears close-on-exec, without which execve could close the descriptor.
  if (what.keep_fd >= 0) ::fcntl(what.keep_fd, F_SETFD, 0);
  if (!what.dir.empty() && ::chdir(what.dir.c_str()) != 0) {
    std::fprintf(stderr, "cannot enter %s: %s\n", what.dir.c_str(), std::strerror(errno));
    ::_exit(127);
  }
  ::execve(exe.empty() ? args[0].c_str() : exe.c_str(), argv.data(), envp.data());
  std::fprintf(stderr, "cannot run %s: %s\n", args[0].c_str(), std::strerror(errno));
  ::_exit(127);
}

int wait_exit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal handler may interrupt the wait; only other errors give up.
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGABRT, 6 on Linux, gives 134.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace e2e
