/*
 * Turns SDL's key presses and typed text into key and Ctrl-Break events and hands them to the
 * callback post_. A press comes to key_down, which posts Ctrl-Break, a named key or a Ctrl or Alt
 * character; a plain character is left for text, which decodes SDL's UTF-8. swallow_text_ ties the
 * two together, so key_down must see a press before text gets the characters it produced.
 */
#include "platform/host/sdl_keys.h"

#include "platform/host/key_names.h"

namespace pc {

namespace {

// The named keys SDL reports by scan code; printable keys come as text.
const char* key_name(SDL_Scancode sc, bool num_lock) {
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return "Enter";
    case SDL_SCANCODE_ESCAPE:
      return "Esc";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_F1:
      return "F1";
    case SDL_SCANCODE_F2:
      return "F2";
    case SDL_SCANCODE_F3:
      return "F3";
    case SDL_SCANCODE_F4:
      return "F4";
    case SDL_SCANCODE_F5:
      return "F5";
    case SDL_SCANCODE_F6:
      return "F6";
    case SDL_SCANCODE_F7:
      return "F7";
    case SDL_SCANCODE_F8:
      return "F8";
    case SDL_SCANCODE_F9:
      return "F9";
    case SDL_SCANCODE_F10:
      return "F10";
    case SDL_SCANCODE_F11:
      return "F11";
    case SDL_SCANCODE_F12:
      return "F12";
    case SDL_SCANCODE_HOME:
      return "Home";
    case SDL_SCANCODE_END:
      return "End";
    case SDL_SCANCODE_PAGEUP:
      return "PgUp";
    case SDL_SCANCODE_PAGEDOWN:
      return "PgDn";
    case SDL_SCANCODE_UP:
      return "Up";
    case SDL_SCANCODE_DOWN:
      return "Down";
    case SDL_SCANCODE_LEFT:
      return "Left";
    case SDL_SCANCODE_RIGHT:
      return "Right";
    case SDL_SCANCODE_INSERT:
      return "Ins";
    case SDL_SCANCODE_DELETE:
      return "Del";
    default:
      break;
  }
  // The keys above mean the same with or without Num Lock; from here on the keypad's meaning
  // depends on it.
  if (num_lock) return nullptr;  // the keypad types digits, which come as text
  switch (sc) {
    case SDL_SCANCODE_KP_7:
      return "Home";
    case SDL_SCANCODE_KP_1:
      return "End";
    case SDL_SCANCODE_KP_9:
      return "PgUp";
    case SDL_SCANCODE_KP_3:
      return "PgDn";
    case SDL_SCANCODE_KP_8:
      return "Up";
    case SDL_SCANCODE_KP_2:
      return "Down";
    case SDL_SCANCODE_KP_4:
      return "Left";
    case SDL_SCANCODE_KP_6:
      return "Right";
    case SDL_SCANCODE_KP_0:
      return "Ins";
    case SDL_SCANCODE_KP_PERIOD:
      return "Del";
    default:
      return nullptr;
  }
}

}  // namespace

void SdlKeys::post_key(const std::string& name) {
  auto k = bios_key(name);
  // A name bios_key does not know posts nothing, and the caller is not told.
  if (!k) return;
  InputEvent e;
  e.kind = InputEvent::Kind::key;
  e.scan = k->scan;
  e.ch = k->ch;
  post_(e);
}

void SdlKeys::key_down(const SDL_KeyboardEvent& k) {
  // Cleared on every press, so that one swallowed combination does not mute the typing after it.
  swallow_text_ = false;
  const Uint16 mod = k.keysym.mod;
  const bool ctrl = mod & KMOD_CTRL;
  // Only the left Alt: the right one is AltGr on most layouts, which types characters.
  const bool alt = mod & KMOD_LALT;
  const bool shift = mod & KMOD_SHIFT;
  const SDL_Scancode sc = k.keysym.scancode;
  if (ctrl &&
      (sc == SDL_SCANCODE_PAUSE || sc == SDL_SCANCODE_CANCEL || k.keysym.sym == SDLK_PAUSE)) {
    InputEvent e;
    e.kind = InputEvent::Kind::ctrl_break;
    post_(e);
    return;
  }
  // The order is fixed: with all three held, F1 becomes "Alt+Ctrl+Shift+F1".
  std::string prefix =
      std::string(alt ? "Alt+" : "") + (ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "");
  if (const char* name = key_name(sc, mod & KMOD_NUM)) {
    post_key(prefix + name);
    return;
  }
  // Ctrl and Alt combinations come from the key itself; their text, if any, is not typed.
  const SDL_Keycode sym = k.keysym.sym;
  if ((ctrl || alt) && sym >= ' ' && sym < 127) {
    post_key(prefix + static_cast<char>(sym));
    // Set even when post_key found no such key: the combination then types nothing at all.
    swallow_text_ = true;
  }
}

void SdlKeys::text(const char* utf8) {
  if (swallow_text_) return;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    char32_t cp = *s;
    // The lead byte gives the number of bytes to follow, and the mask strips its length bits. For
    // C3 A9, more is 1, cp becomes 3, and 3 << 6 | 29h gives E9h. A sequence cut short ends at the
    // first byte that does not continue it, the closing zero included, so the loop does not run
    // past the end.
    int more = cp < 0x80 ? 0 : cp < 0xE0 ? 1 : cp < 0xF0 ? 2 : 3;
    if (more) cp &= 0x3F >> more;
    ++s;
    for (; more > 0 && (*s & 0xC0) == 0x80; --more, ++s) cp = cp << 6 | (*s & 0x3F);
    const uint8_t c = cp437_of(cp);
    if (c == 0) continue;
    InputEvent e;
    e.kind = InputEvent::Kind::key;
    // From 80h up there is no key to look up: the event carries the character, and its scan code
    // stays as InputEvent sets it.
    if (c < 0x80) {
      auto key = bios_key_of_char(static_cast<char>(c));
      if (!key) continue;
      e.scan = key->scan;
    }
    e.ch = c;
    post_(e);
  }
}

}  // namespace pc
