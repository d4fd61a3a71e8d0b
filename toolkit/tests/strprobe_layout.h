#pragma once
// Where the text boxes' test program puts its widgets; its end-to-end test reads the same.
namespace strprobe {

struct Rect {
  int x1, y1, x2, y2;
};

constexpr Rect kName{20, 20, 200, 40};       // box 1: no text at first
constexpr Rect kGreeting{20, 60, 200, 80};   // box 2: the caller's "Hello"
constexpr Rect kLong{20, 170, 200, 190};     // box 3: a caller's text of 300 characters
constexpr Rect kReport{220, 200, 300, 220};  // button: prints what every box holds

constexpr const char* kGreetingText = "Hello";
constexpr int kLongLength = 300;
// The long text: 'a' to 'z' over and over.
constexpr char LongChar(int i) {
  return static_cast<char>('a' + i % 26);
}

}  // namespace strprobe
