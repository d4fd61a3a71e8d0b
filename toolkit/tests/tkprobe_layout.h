#pragma once
// Where the toolkit's test program puts its widgets; its end-to-end test reads the same.
namespace tkprobe {

struct Rect {
  int x1, y1, x2, y2;
};

constexpr Rect kAsk{20, 20, 80, 40};      // button: asks the yes/no question
constexpr Rect kPlain{100, 20, 160, 40};  // button that does nothing but look pressed
constexpr Rect kCheck1{20, 60, 34, 74};
constexpr Rect kCheck2{50, 60, 64, 74};
constexpr Rect kAnswer{200, 60, 300, 80};   // the question's requester shows the answer here
constexpr Rect kPattern{90, 96, 229, 164};  // stripes under where the question opens

constexpr int kYesColour = 40, kNoColour = 41;
constexpr const char* kQuestion = "Quit now?";

}  // namespace tkprobe
