#pragma once
// The trace of a run: one line per event (mode, tone, spawn, shot, pixel, timeout, exit), written
// to the file that PC_TRACE names, or nowhere. Tests read it; keep the line forms stable.
#include <cstdio>
#include <mutex>
#include <string>

namespace pc {

class Trace {
 public:
  ~Trace();
  // Starts the file afresh; empty: nowhere. Opening the path already open changes nothing.
  void open(const std::string& path);
  bool enabled() const { return file_ != nullptr; }
  // One line, printf-style, flushed at once so that a killed process leaves a complete trace.
  void line(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::mutex mutex_;
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace pc
