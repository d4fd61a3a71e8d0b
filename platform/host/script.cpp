/*
 * Turns the text of an input script into a list of steps, or into the steps before the first bad
 * line and an error for that line. parse_script cuts the text into lines, skips blank ones and
 * comments, and splits each other line into a verb and the rest. A fresh LineParser then fills one
 * Step from them, or leaves a message and returns false. Words and arguments are views into the
 * script text, so that text must stay alive while parsing runs; what a Step keeps is copied.
 */
#include "platform/host/script.h"

#include <charconv>
#include <limits>

namespace pc {
namespace {

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits the arguments on blanks; a word starting with '#' starts a comment.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && blank(s[i])) ++i;
    // Tested at the start of a word only, so "a#b" stays one argument while "a #b" ends after "a".
    if (i >= s.size() || s[i] == '#') break;
    size_t start = i;
    while (i < s.size() && !blank(s[i])) ++i;
    out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Accepts a whole word as a decimal number within lo to hi, both included. An empty word, a
// leading '+', trailing characters as in "12x" and a value too big for int all give nothing.
std::optional<int> number(std::string_view s, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<uint8_t> button(std::string_view s) {
  if (s == "left") return 1;
  if (s == "right") return 2;
  if (s == "middle") return 4;
  return std::nullopt;
}

// Writes into the caller's Step and error string through references, so both must outlive it.
// After a failure the Step may be partly filled and is not meant to be used.
class LineParser {
 public:
  LineParser(Step& step, std::string& error) : step_(step), error_(error) {}

  bool parse(std::string_view verb, std::string_view rest) {
    using K = Step::Kind;
    // type and key take the raw rest of the line, before words() could drop a '#' as a comment.
    if (verb == "type") return type(rest);
    if (verb == "key") return key(rest);
    std::vector<std::string_view> args = words(rest);
    if (verb == "move")
      return kind(K::move) && count(args, 2) && point(args, 0, step_.x1, step_.y1);
    if (verb == "down" || verb == "up") {
      return kind(verb == "down" ? K::down : K::up) && count(args, 1) && button_at(args, 0);
    }
    // Does not use count(), as one or three arguments are both valid: "click left" or "click left
    // 5 6".
    if (verb == "click") {
      if (!kind(K::click) || !(args.size() == 1 || args.size() == 3)) {
        return fail("click takes a button and an optional X Y");
      }
      step_.has_position = args.size() == 3;
      return button_at(args, 0) && (!step_.has_position || point(args, 1, step_.x1, step_.y1));
    }
    if (verb == "drag") {
      // The order of the && chain matters: count() must pass before button_at() and point() index
      // the arguments, which they do without a check of their own.
      return kind(K::drag) && count(args, 5) && button_at(args, 0) &&
             point(args, 1, step_.x1, step_.y1) && point(args, 3, step_.x2, step_.y2);
    }
    if (verb == "wait") {
      if (!kind(K::wait) || !count(args, 1)) return false;
      auto n = number(args[0], 0, 1000000);
      if (!n) return fail("wait needs a number of ticks, not \"" + std::string(args[0]) + "\"");
      step_.count = *n;
      return true;
    }
    if (verb == "shot") {
      if (!kind(K::shot) || !count(args, 1)) return false;
      step_.file = std::string(args[0]);
      return true;
    }
    if (verb == "pixel")
      return kind(K::pixel) && count(args, 2) && point(args, 0, step_.x1, step_.y1);
    return fail("unknown step \"" + std::string(verb) + "\"");
  }

 private:
  // Returns true in every case, so that it can open an && chain.
  bool kind(Step::Kind k) {
    step_.kind = k;
    return true;
  }
  // Returns false so that a caller can store the message and give up in one statement.
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool count(const std::vector<std::string_view>& args, size_t n) {
    if (args.size() == n) return true;
    return fail("expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", found " +
                std::to_string(args.size()));
  }
  bool point(const std::vector<std::string_view>& args, size_t at, int& x, int& y) {
    // Coordinates must fit 16 signed bits: -32768 to 32767 pass, 40000 is refused.
    constexpr int lo = std::numeric_limits<int16_t>::min(),
                  hi = std::numeric_limits<int16_t>::max();
    // Reads args[at] and args[at + 1], so the caller must have made sure that both exist.
    auto vx = number(args[at], lo, hi), vy = number(args[at + 1], lo, hi);
    if (!vx || !vy) {
      return fail("bad coordinates \"" + std::string(args[at]) + " " + std::string(args[at + 1]) +
                  "\"");
    }
    x = *vx;
    y = *vy;
    return true;
  }
  bool button_at(const std::vector<std::string_view>& args, size_t at) {
    auto b = button(args[at]);
    if (!b) return fail("unknown button \"" + std::string(args[at]) + "\" (left, right, middle)");
    step_.button = *b;
    return true;
  }
  bool key(std::string_view rest) {
    kind(Step::Kind::key);
    rest = trim(rest);
    // The first word is the key, even '#'; anything after it must be a comment.
    size_t end = 0;
    while (end < rest.size() && !blank(rest[end])) ++end;
    std::string_view name = rest.substr(0, end);
    if (name.empty()) return fail("key needs a key name");
    // words() drops a comment, so "key Ctrl+s # save" leaves nothing here, while "key a b" leaves
    // "b" and fails.
    if (!words(rest.substr(end)).empty()) return fail("key takes one key name");
    auto k = bios_key(name);
    if (!k) return fail("unknown key \"" + std::string(name) + "\"");
    step_.keys.push_back(*k);
    return true;
  }
  bool type(std::string_view rest) {
    kind(Step::Kind::type);
    // Further blanks are text: "type", two spaces and "a" types a space and then 'a'.
    if (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);  // the one separator
    while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    if (rest.empty()) return fail("type needs text");
    for (char c : rest) {
      // Tab is looked up by name because bios_key_of_char covers printable characters.
      auto k = c == '\t' ? bios_key("Tab") : bios_key_of_char(c);
      // Works on bytes, so a UTF-8 "é" fails at its first byte and is reported as 195. The cast
      // keeps that number positive where char is signed.
      if (!k) return fail("cannot type the character " + std::to_string(static_cast<uint8_t>(c)));
      step_.keys.push_back(*k);
    }
    return true;
  }

  Step& step_;
  std::string& error_;
};

}  // namespace

Script parse_script(std::string_view text) {
  Script script;
  int line_no = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // The last line may lack a newline; the text then becomes empty, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++line_no;

    std::string_view body = line;
    while (!body.empty() && blank(body.front())) body.remove_prefix(1);
    // The trimmed copy is used for this test alone: body keeps its trailing blanks, since a type
    // step must type them.
    if (trim(body).empty() || body.front() == '#') continue;
    size_t verb_end = 0;
    while (verb_end < body.size() && !blank(body[verb_end])) ++verb_end;

    Step step;
    step.line = line_no;
    std::string error;
    if (!LineParser(step, error).parse(body.substr(0, verb_end), body.substr(verb_end))) {
      // Stops at the first bad line, keeping the steps already parsed.
      script.error = ScriptError{line_no, error};
      return script;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace pc
