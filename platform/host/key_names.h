#pragma once
// The key names of the input script and the window's keys, turned into the (scan code,
// character) pairs that a US keyboard's BIOS puts into its buffer.
//
//   bios_key("Enter")   -> 1Ch, 13
//   bios_key("Ctrl+s")  -> 1Fh, 19
//   bios_key("Alt+F4")  -> 6Bh, 0
//   bios_key("%")       -> 06h, '%'
//
// Names: a printable character, or `Enter`, `Esc`, `Backspace`, `Tab`, `Space`, `F1`-`F12`,
// `Home`, `End`, `PgUp`, `PgDn`, `Up`, `Down`, `Left`, `Right`, `Ins`, `Del`, each with optional
// `Shift+`, `Ctrl+`, `Alt+` prefixes. A combination the BIOS has no code for (Ctrl+1) gives
// nothing, as the BIOS swallows it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

struct BiosKey {
  uint8_t scan = 0;
  uint8_t ch = 0;  // 0 for an extended key
  bool operator==(const BiosKey&) const = default;
};

std::optional<BiosKey> bios_key(std::string_view name);

// A printable ASCII character as typed on a US keyboard (Shift where the character needs it).
std::optional<BiosKey> bios_key_of_char(char c);

// What the toolkit reads for a key: the character, or 255 + scan code for an extended key
// (F1 = 314, Left = 330).
constexpr int toolkit_key(BiosKey k) {
  return k.ch != 0 ? k.ch : 255 + k.scan;
}

// The code page 437 character of a Unicode code point that a keyboard layout may type
// (ASCII and the accented letters and signs of CP437), or 0 when the PC has none.
uint8_t cp437_of(char32_t code_point);

}  // namespace pc
