/*
 * Launches a program in its own process group and later collects its status by polling. `pid_` and
 * `exit_code_` carry the state: once the code is set the process is reaped, and later calls only
 * return it or do nothing.
 */
#include "platform/host/testing/child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace e2e {

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& out_path, const std::string& err_path, int keep_fd) {
  const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // If either file cannot be opened nothing is launched, and `pid_` stays -1.
  if (out >= 0 && err >= 0) {
    Launch what;
    what.argv = argv;
    what.env = env;
    what.out = out;
    what.err = err;
    what.keep_fd = keep_fd;
    what.own_group = true;
    pid_ = launch(what);
  }
  if (out >= 0) ::close(out);
  if (err >= 0) ::close(err);
}

Child::~Child() {
  stop();
}

std::optional<int> Child::wait_for(std::chrono::milliseconds limit) {
  if (exit_code_ || pid_ <= 0) return exit_code_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_code_;
    }
    // Tested after waitpid, so a zero limit still looks once.
    if (r < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Child::stop() {
  // This guard matters: kill() with a pid of -1 would signal every process we may signal, and a
  // reaped pid may belong to another process.
  if (pid_ <= 0 || exit_code_) return;
  ::kill(-pid_, SIGTERM);
  ::kill(pid_, SIGTERM);
  if (!wait_for(std::chrono::seconds(3))) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    wait_for(std::chrono::seconds(3));
  }
}

}  // namespace e2e
