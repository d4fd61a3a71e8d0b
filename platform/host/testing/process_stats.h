#pragma once
// What the benchmarks read about a running program from /proc: its processor time (all its
// threads, the window library's and the GL driver's among them), its memory, its libraries.
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

// Processor time of all the process's threads in seconds, to the nanosecond (schedstat).
inline double cpu_seconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  double total = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) total += static_cast<double>(ns) / 1e9;
  }
  return total;
}

// A field of /proc/PID/status in KiB (VmRSS: resident now, VmHWM: the most it ever was).
inline long status_kib(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) != 0) continue;
    std::istringstream value(line.substr(field.size() + 1));
    long kib = -1;
    value >> kib;
    return kib;
  }
  return -1;
}

// Whether a library whose file name contains `part` is mapped into the process.
inline bool maps_library(pid_t pid, const std::string& part) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(in, line);) {
    const size_t slash = line.rfind('/');
    if (slash != std::string::npos && line.find(part, slash) != std::string::npos) return true;
  }
  return false;
}

inline uint64_t steady_now_us() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace e2e
