#pragma once
// The window host's latency log, for the benchmark (PC_LATENCY_LOG=FILE): "event US" for each
// mouse motion the window receives and "present US" for each picture it puts on screen, in
// microseconds of the steady clock. Without the variable it writes nothing.
//
// The events are written out with the present, not each as it comes, so that the benchmark
// does not measure its own log with a fast mouse; every present is flushed, since a reader
// waits for the pictures that follow a click or a timer with no input after them.
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pc {

class LatencyLog {
 public:
  LatencyLog() {
    const char* path = std::getenv("PC_LATENCY_LOG");
    if (!path || !*path) return;
    file_ = std::fopen(path, "w");
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  }
  ~LatencyLog() {
    if (file_) std::fclose(file_);
  }
  LatencyLog(const LatencyLog&) = delete;
  LatencyLog& operator=(const LatencyLog&) = delete;

  void event() { line("event"); }
  void present() {
    line("present");
    if (file_) std::fflush(file_);
  }

 private:
  void line(const char* what) {
    if (!file_) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(file_, "%s %llu\n", what, static_cast<unsigned long long>(us.count()));
  }

  std::FILE* file_ = nullptr;
};

}  // namespace pc
