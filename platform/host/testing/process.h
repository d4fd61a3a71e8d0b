#pragma once
// Starting a program of the tests or benchmarks as a process of its own: one place that merges
// the environment, wires the standard streams and execs. e2e::run, e2e::Child and the benchmarks
// start their programs through it.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct Launch {
  std::vector<std::string> argv;           // argv[0] is looked up in PATH when it has no '/'
  std::map<std::string, std::string> env;  // added to (or replacing in) this process's
  std::vector<std::string> unset;          // names taken out of the inherited environment
  std::string dir;                         // the child's working directory; empty: ours
  int in = -1, out = -1, err = -1;         // descriptors for 0, 1 and 2; -1: /dev/null
  int keep_fd = -1;                        // a descriptor the child inherits, or -1
  bool own_group = false;                  // a process group of its own, ended as one
};

// Forks and execs; the pid, or -1 when it cannot fork. A program that cannot be started ends
// the child with 127 after saying why on its standard error.
pid_t launch(const Launch& what);

// This process's environment with `ours` put in and `unset` taken out, as NAME=value.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& ours,
                                            const std::vector<std::string>& unset = {});

// Waits for the child; its exit code, 128 + the signal when one ended it.
int wait_exit(pid_t pid);

// Finds an executable in PATH; empty when there is none.
std::string find_in_path(const std::string& name);

}  // namespace e2e
