#include "platform/pc/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>

namespace pc {

Trace::~Trace() {
  if (file_) std::fclose(file_);
}

void Trace::open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == path_ && file_) return;  // the host and the machine may both open PC_TRACE
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_ = path;
  if (path.empty()) return;
  // The first traced program starts the file afresh; the programs it starts inherit the
  // marker and append, so their lines land after their parent's instead of wiping them.
  const char* started = std::getenv("PC_TRACE_STARTED");
  const bool fresh = !(started && path == started);
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0), 0644);
  ::setenv("PC_TRACE_STARTED", path.c_str(), 1);
  if (fd < 0) return;
  file_ = fdopen(fd, "a");
  if (!file_) ::close(fd);
}

void Trace::line(const char* fmt, ...) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!file_) return;
  va_list args;
  va_start(args, fmt);
  std::vfprintf(file_, fmt, args);
  va_end(args);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace pc
