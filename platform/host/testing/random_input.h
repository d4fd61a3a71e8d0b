#pragma once
// What the random-input tests of the programs share: seeded choices, a script grown to a number
// of script lines, the run's seed and length from the environment, and the reports that the
// sanitizers (or the C library) leave on standard error.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/host/testing/e2e.h"

namespace e2e {

// Choices from a fixed seed, so that a failing run can be made again from its seed alone.
class RandomChoices {
 public:
  explicit RandomChoices(uint32_t seed) : rng_(seed) {}

  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::mt19937 rng_;
};

// Steps from next(lines so far) until the script has `lines` lines at least, as the headless
// host counts steps (a gesture of several lines counts them all).
template <typename Next>
std::string ScriptOfLines(int lines, Next next) {
  std::string script;
  for (int so_far = 0; so_far < lines;) {
    const std::string step = next(so_far);
    script += step;
    for (char c : step) so_far += c == '\n';
  }
  return script;
}

// An integer from the environment (a seed, a length), or `otherwise` when it is unset or empty.
inline int EnvInt(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

// The first sign of a report in what the run wrote to standard error, or "" when there is none.
inline std::string SanitizerReport(const Run& run) {
  for (const char* sign : {"Sanitizer", "runtime error", "double free", "corrupted"})
    if (run.err.find(sign) != std::string::npos) return sign;
  return "";
}

}  // namespace e2e
