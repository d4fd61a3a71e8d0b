/*
 * Checks the scan code and character that bios_key gives for a key name, one parameterised test
 * per table row. Plain tests then cover the names it must refuse, the toolkit's numbering of keys
 * and the mapping to code page 437. The rows reach the test body through GetParam, and the cases
 * share no state.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/host/key_names.h"

namespace pc {
namespace {

struct KeyCase {
  const char* name;
  uint8_t scan, ch;
};

class BiosKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeys, GiveWhatAUsKeyboardsBiosGives) {
  const KeyCase& c = GetParam();
  auto key = bios_key(c.name);
  // Stops this case here when the name is refused, since the next lines dereference the optional.
  ASSERT_TRUE(key.has_value()) << c.name;
  EXPECT_EQ(key->scan, c.scan) << c.name;
  EXPECT_EQ(key->ch, c.ch) << c.name;
}

// Beyond plain keys, the rows fix some finer rules: a lone "+" is a key and not a prefix
// separator, lower-case names and prefixes work, Alt gives character 0 for either letter case, and
// Ctrl turns a letter into its place in the alphabet (Ctrl+Z is 26).
INSTANTIATE_TEST_SUITE_P(
    Table, BiosKeys,
    ::testing::Values(
        KeyCase{"Enter", 0x1C, 13}, KeyCase{"Esc", 0x01, 27}, KeyCase{"Backspace", 0x0E, 8},
        KeyCase{"Tab", 0x0F, 9}, KeyCase{"Shift+Tab", 0x0F, 0}, KeyCase{"Space", 0x39, ' '},
        KeyCase{"F1", 0x3B, 0}, KeyCase{"F10", 0x44, 0}, KeyCase{"F11", 0x85, 0},
        KeyCase{"F12", 0x86, 0}, KeyCase{"Shift+F1", 0x54, 0}, KeyCase{"Ctrl+F1", 0x5E, 0},
        KeyCase{"Alt+F1", 0x68, 0}, KeyCase{"Alt+F10", 0x71, 0}, KeyCase{"Ctrl+F12", 0x8A, 0},
        KeyCase{"Home", 0x47, 0}, KeyCase{"Up", 0x48, 0}, KeyCase{"PgUp", 0x49, 0},
        KeyCase{"Left", 0x4B, 0}, KeyCase{"Right", 0x4D, 0}, KeyCase{"End", 0x4F, 0},
        KeyCase{"Down", 0x50, 0}, KeyCase{"PgDn", 0x51, 0}, KeyCase{"Ins", 0x52, 0},
        KeyCase{"Del", 0x53, 0}, KeyCase{"Ctrl+Left", 0x73, 0}, KeyCase{"a", 0x1E, 'a'},
        KeyCase{"A", 0x1E, 'A'}, KeyCase{"Shift+a", 0x1E, 'A'}, KeyCase{"Shift+1", 0x02, '!'},
        KeyCase{"%", 0x06, '%'}, KeyCase{"+", 0x0D, '+'}, KeyCase{"#", 0x04, '#'},
        KeyCase{"Ctrl+a", 0x1E, 1}, KeyCase{"Ctrl+Z", 0x2C, 26}, KeyCase{"Ctrl+[", 0x1A, 27},
        KeyCase{"Alt+x", 0x2D, 0}, KeyCase{"Alt+X", 0x2D, 0}, KeyCase{"Alt+1", 0x78, 0},
        KeyCase{"Alt+0", 0x81, 0}, KeyCase{"Ctrl+Enter", 0x1C, 10}, KeyCase{"enter", 0x1C, 13},
        KeyCase{"ctrl+shift+s", 0x1F, 19}),
    [](const ::testing::TestParamInfo<KeyCase>& param) {
      // Test names allow only letters, digits and '_'.
      std::string name;
      for (const char* c = param.param.name; *c; ++c) {
        // Other characters become '_' and their code, so "Shift+1" turns into "Shift_431"; the
        // index added below keeps the names unique.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? std::string(1, *c)
                                                             : "_" + std::to_string(int{*c});
      }
      return name + "_" + std::to_string(param.index);
    });

TEST(BiosKeys, RefuseWhatTheBiosHasNoCodeFor) {
  // Covers an empty name, prefixes with no key after them, a trailing '+', and two characters that
  // form no key name.
  for (const char* name : {"", "F13", "Foo", "Ctrl+", "Shift+", "Ctrl+1", "Enter+", "ab", "é"}) {
    EXPECT_FALSE(bios_key(name).has_value()) << '"' << name << '"';
  }
}

// F12 has scan code 86h, which is 134, so it reads as 255 + 134 = 389. Esc and 'a' have a
// character and keep it unchanged.
TEST(BiosKeys, ToolkitSeesExtendedKeysAs255PlusScan) {
  struct {
    const char* name;
    int code;
  } cases[] = {{"F1", 314}, {"F12", 389}, {"Left", 330}, {"Del", 338}, {"a", 'a'}, {"Esc", 27}};
  for (const auto& c : cases) EXPECT_EQ(toolkit_key(*bios_key(c.name)), c.code) << c.name;
}

TEST(BiosKeys, LayoutCharactersMapToCodePage437) {
  EXPECT_EQ(cp437_of(U'a'), 'a');
  EXPECT_EQ(cp437_of(U'\u00e4'), 0x84);  // a umlaut
  EXPECT_EQ(cp437_of(U'\u00df'), 0xE1);  // sharp s
  EXPECT_EQ(cp437_of(U'\u20ac'), 0);     // the euro sign has no CP437 code
  // A control character gives 0 too, although it is ASCII.
  EXPECT_EQ(cp437_of(U'\n'), 0);
}

}  // namespace
}  // namespace pc
