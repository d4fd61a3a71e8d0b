#pragma once
// The window host's latency log (PC_LATENCY_LOG): a line "event T" for each input event it
// received and "present T" for each frame it showed, T in microseconds of the steady clock.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {

struct LatencyLog {
  std::vector<uint64_t> events, presents;
};

inline LatencyLog read_latency_log(const std::string& path) {
  LatencyLog log;
  std::ifstream in(path);
  for (std::string kind; in >> kind;) {
    unsigned long long t = 0;
    in >> t;
    (kind == "event" ? log.events : log.presents).push_back(t);
  }
  return log;
}

}  // namespace e2e
