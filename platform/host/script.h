#pragma once
// The headless host's input script: one step a line, as the headless contract describes it.
// Parsing is all done before the program starts, so that a bad line stops the run at once,
// naming the line, instead of after half the steps have run.
//
// Comments: a line whose first non-blank is `#`, or `#` after a blank in the arguments of the
// steps that take no text. `key #` is the key '#', and `type` takes the rest of its line as it
// stands, `#` included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/key_names.h"

namespace pc {

struct Step {
  enum class Kind { move, down, up, click, drag, key, type, wait, shot, pixel };
  Kind kind = Kind::move;
  int line = 0;  // 1-based line in the script, for messages
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool has_position = false;  // click with X Y
  uint8_t button = 0;         // 1 left, 2 right, 4 middle
  std::vector<BiosKey> keys;  // key: one; type: one per character
  int count = 0;              // wait: ticks
  std::string file;           // shot
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Step> steps;
  std::optional<ScriptError> error;  // the first bad line; steps are then incomplete
};

Script parse_script(std::string_view text);

}  // namespace pc
