/*
 * Turns key names such as "Ctrl+F5" and single characters into the scan code and character pairs
 * the BIOS reports, and Unicode code points into code page 437 bytes. A name first loses its
 * modifier prefixes; what is left is looked up as one character or as a named key, and the
 * modifiers then pick the form. The tables are constant, so calls share no changing state and may
 * come in any order. Unknown input gives an empty optional, or 0 from the code page lookup.
 */
#include "platform/host/key_names.h"

#include <array>
#include <cctype>
#include <string>

namespace pc {
namespace {

// The printable keys of a US keyboard: scan code, unshifted and shifted character.
struct CharKey {
  uint8_t scan;
  char plain, shifted;
};
// No character stands in two rows, so the first match in find_char is the only one.
constexpr std::array<CharKey, 48> kCharKeys{{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
}};

// Named keys: plain, Shift, Ctrl and Alt forms as (scan, ch); scan 0 means the BIOS has none.
struct NamedKey {
  const char* name;
  BiosKey plain, shift, ctrl, alt;
};
constexpr BiosKey kNone{0, 0};
// The size must equal the number of rows: a missing row would leave a null name, which find_named
// would turn into a string_view.
constexpr std::array<NamedKey, 26> kNamedKeys{{
    {"Enter", {0x1C, 13}, {0x1C, 13}, {0x1C, 10}, {0x1C, 0}},
    {"Esc", {0x01, 27}, {0x01, 27}, {0x01, 27}, {0x01, 0}},
    {"Backspace", {0x0E, 8}, {0x0E, 8}, {0x0E, 127}, {0x0E, 0}},
    {"Tab", {0x0F, 9}, {0x0F, 0}, {0x94, 0}, {0xA5, 0}},
    {"Space", {0x39, ' '}, {0x39, ' '}, {0x39, ' '}, {0x39, ' '}},
    {"F1", {0x3B, 0}, {0x54, 0}, {0x5E, 0}, {0x68, 0}},
    {"F2", {0x3C, 0}, {0x55, 0}, {0x5F, 0}, {0x69, 0}},
    {"F3", {0x3D, 0}, {0x56, 0}, {0x60, 0}, {0x6A, 0}},
    {"F4", {0x3E, 0}, {0x57, 0}, {0x61, 0}, {0x6B, 0}},
    {"F5", {0x3F, 0}, {0x58, 0}, {0x62, 0}, {0x6C, 0}},
    {"F6", {0x40, 0}, {0x59, 0}, {0x63, 0}, {0x6D, 0}},
    {"F7", {0x41, 0}, {0x5A, 0}, {0x64, 0}, {0x6E, 0}},
    {"F8", {0x42, 0}, {0x5B, 0}, {0x65, 0}, {0x6F, 0}},
    {"F9", {0x43, 0}, {0x5C, 0}, {0x66, 0}, {0x70, 0}},
    {"F10", {0x44, 0}, {0x5D, 0}, {0x67, 0}, {0x71, 0}},
    {"F11", {0x85, 0}, {0x87, 0}, {0x89, 0}, {0x8B, 0}},
    {"F12", {0x86, 0}, {0x88, 0}, {0x8A, 0}, {0x8C, 0}},
    // The grey cursor keys: Shift does not change them.
    {"Home", {0x47, 0}, {0x47, 0}, {0x77, 0}, {0x97, 0}},
    {"End", {0x4F, 0}, {0x4F, 0}, {0x75, 0}, {0x9F, 0}},
    {"PgUp", {0x49, 0}, {0x49, 0}, {0x84, 0}, {0x99, 0}},
    {"PgDn", {0x51, 0}, {0x51, 0}, {0x76, 0}, {0xA1, 0}},
    {"Up", {0x48, 0}, {0x48, 0}, {0x8D, 0}, {0x98, 0}},
    {"Down", {0x50, 0}, {0x50, 0}, {0x91, 0}, {0xA0, 0}},
    {"Left", {0x4B, 0}, {0x4B, 0}, {0x73, 0}, {0x9B, 0}},
    {"Right", {0x4D, 0}, {0x4D, 0}, {0x74, 0}, {0x9D, 0}},
    {"Ins", {0x52, 0}, {0x52, 0}, {0x92, 0}, {0xA2, 0}},
}};
constexpr NamedKey kDel{"Del", {0x53, 0}, {0x53, 0}, {0x93, 0}, {0xA3, 0}};

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

const NamedKey* find_named(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (same_name(name, k.name)) return &k;
  }
  return same_name(name, kDel.name) ? &kDel : nullptr;
}

// Matches case exactly, but both characters of a key lead to the same row: 'a' and 'A' both give
// scan 0x1E. The caller decides which character to report.
const CharKey* find_char(char c) {
  for (const CharKey& k : kCharKeys) {
    if (k.plain == c || k.shifted == c) return &k;
  }
  return nullptr;
}

// Works from the unshifted character, so Ctrl+^ equals Ctrl+6. Letters keep their low five bits:
// 'a' is 0x61, which gives 1, and 'z' gives 26.
std::optional<BiosKey> ctrl_char(const CharKey& k) {
  if (std::isalpha(static_cast<unsigned char>(k.plain))) {
    return BiosKey{k.scan, static_cast<uint8_t>(k.plain & 31)};
  }
  switch (k.plain) {
    case '[':
      return BiosKey{k.scan, 0x1B};
    case ']':
      return BiosKey{k.scan, 0x1D};
    case '\\':
      return BiosKey{k.scan, 0x1C};
    case '-':
      return BiosKey{k.scan, 0x1F};
    case '6':
      return BiosKey{k.scan, 0x1E};
    case '2':
      // The character is 0 here, but the scan code is not, so bios_key does not take this for
      // kNone.
      return BiosKey{k.scan, 0};
    case ' ':
      return BiosKey{k.scan, ' '};
    default:
      return std::nullopt;
  }
}

std::optional<BiosKey> alt_char(const CharKey& k) {
  if (k.plain == ' ') return BiosKey{k.scan, ' '};
  // The digit row has codes of its own: Alt+1..Alt+0 are 78h..81h, then Alt+- and Alt+=.
  if (k.scan >= 0x02 && k.scan <= 0x0D) return BiosKey{static_cast<uint8_t>(k.scan + 0x76), 0};
  // Other keys keep their scan code and report character 0.
  return BiosKey{k.scan, 0};
}

// Shortens `name` only when it returns true, so the caller can try one prefix after another on the
// same view.
bool strip_prefix(std::string_view& name, std::string_view prefix) {
  // A prefix needs a key after it: "Ctrl++" is Ctrl with '+', "Ctrl+" alone is no key.
  if (name.size() <= prefix.size() || !same_name(name.substr(0, prefix.size()), prefix))
    return false;
  name.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<BiosKey> bios_key_of_char(char c) {
  const CharKey* k = find_char(c);
  if (!k) return std::nullopt;
  return BiosKey{k->scan, static_cast<uint8_t>(c)};
}

// Modifiers may come in any order, in any case and more than once. Where several are given, Alt
// wins over Ctrl and Ctrl over Shift: "Shift+Ctrl+F1" gives scan 0x5E.
std::optional<BiosKey> bios_key(std::string_view name) {
  bool shift = false, ctrl = false, alt = false;
  for (;;) {
    if (strip_prefix(name, "Shift+")) {
      shift = true;
    } else if (strip_prefix(name, "Ctrl+")) {
      ctrl = true;
    } else if (strip_prefix(name, "Alt+")) {
      alt = true;
    } else {
      break;
    }
  }
  if (name.empty()) return std::nullopt;

  std::optional<BiosKey> key;
  // A single character is looked up as a printable key, so "Alt++" finds the '=' key and gives
  // scan 0x83.
  if (name.size() == 1) {
    const CharKey* k = find_char(name[0]);
    if (!k) return std::nullopt;
    if (alt) {
      key = alt_char(*k);
    } else if (ctrl) {
      key = ctrl_char(*k);
    } else {
      char c = name[0];
      // Without Shift the character stays as written: "A" gives 'A', and so does "Shift+a".
      if (shift && k->plain != ' ') c = k->shifted;
      key = BiosKey{k->scan, static_cast<uint8_t>(c)};
    }
  } else {
    const NamedKey* k = find_named(name);
    if (!k) return std::nullopt;
    key = alt ? k->alt : ctrl ? k->ctrl : shift ? k->shift : k->plain;
  }
  // ctrl_char may have left `key` empty, so that is tested before the comparison.
  if (key && *key == kNone) return std::nullopt;
  return key;
}

// Returns 0 for a code point without a mapping here, which includes control characters and 0x7F.
uint8_t cp437_of(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
  // Position is meaning: entry i is the code point of byte 0x80 + i, up to 0xAF. For example 0xE9
  // is entry 2 and gives 0x82, so entries must not be reordered.
  static constexpr char32_t kHigh[48] = {
      0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0,   0xE5,   0xE7,  0xEA, 0xEB, 0xE8, 0xEF,
      0xEE, 0xEC, 0xC4, 0xC5, 0xC9, 0xE6,   0xC6,   0xF4,  0xF6, 0xF2, 0xFB, 0xF9,
      0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5,   0x20A7, 0x192, 0xE1, 0xED, 0xF3, 0xFA,
      0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x2310, 0xAC,   0xBD,  0xBC, 0xA1, 0xAB, 0xBB,
  };
  for (int i = 0; i < 48; ++i) {
    if (kHigh[i] == cp) return static_cast<uint8_t>(0x80 + i);
  }
  // These bytes lie outside the table's run. The cases are code points and the results are bytes:
  // 0xDF gives byte 0xE1, while code point 0xE1 was already matched above as 0xA0.
  switch (cp) {
    case 0xDF:
      return 0xE1;  // sharp s
    case 0xB5:
      return 0xE6;  // micro
    case 0xB1:
      return 0xF1;  // plus-minus
    case 0xF7:
      return 0xF6;  // division
    case 0xB0:
      return 0xF8;  // degree
    case 0xB7:
      return 0xFA;  // middle dot
    case 0xB2:
      return 0xFD;  // superscript two
    default:
      return 0;
  }
}

}  // namespace pc
