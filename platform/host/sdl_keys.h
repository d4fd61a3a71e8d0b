#pragma once
// The window's key map: what SDL reports of the keyboard, as the keys a US keyboard's BIOS puts
// in its buffer. Named keys (Enter, F1, the arrows, the keypad without Num Lock) come by scan
// code, with Shift, Ctrl and the left Alt (the right one is AltGr on most layouts); printable
// characters come as the keyboard layout types them, in code page 437; Ctrl and Alt with a
// character key come from the key itself, and the text SDL then sends as well is not typed
// twice. Ctrl+Break (Ctrl+Pause) is the PC's Ctrl-Break.
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/pc/host.h"

namespace pc {

class SdlKeys {
 public:
  using Post = std::function<void(const InputEvent&)>;
  explicit SdlKeys(Post post) : post_(std::move(post)) {}
  void key_down(const SDL_KeyboardEvent& key);
  void text(const char* utf8);
  // The window's own keys, by name (the close box is F12).
  void post_key(const std::string& name);

 private:
  Post post_;
  bool swallow_text_ = false;  // the text of a Ctrl or Alt combination, already posted
};

}  // namespace pc
