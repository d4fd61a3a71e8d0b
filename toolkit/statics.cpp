#include "toolkit/statics.h"

#include <vector>

namespace {

struct Entry {
  StaticsReset::Phase phase;
  void (*reset)();
};

// A function's static: registrations run during static initialisation, in any order of files.
std::vector<Entry>& Registered() {
  static std::vector<Entry> all;
  return all;
}

}  // namespace

StaticsReset::StaticsReset(Phase phase, void (*reset)()) {
  Registered().push_back({phase, reset});
}

void ResetToolkitStatics() {
  for (StaticsReset::Phase phase : {StaticsReset::release, StaticsReset::values}) {
    for (const Entry& e : Registered()) {
      if (e.phase == phase) e.reset();
    }
  }
}
