#pragma once
// A program run in the background by a test or the benchmark (the X server, a program in a
// window), with its output going to files. The destructor ends it if it still runs.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/testing/process.h"

namespace e2e {

class Child {
 public:
  // argv[0] is looked up in PATH. `env` is added to this process's environment. `keep_fd` is
  // a descriptor that the child inherits (the X server's -displayfd), or -1.
  Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
        const std::string& out_path, const std::string& err_path, int keep_fd = -1);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // The exit code (128 + signal when killed) once it ended within `limit`, else nothing.
  std::optional<int> wait_for(std::chrono::milliseconds limit);
  void stop();  // SIGTERM, then SIGKILL if it lingers, and reap

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
};

}  // namespace e2e
