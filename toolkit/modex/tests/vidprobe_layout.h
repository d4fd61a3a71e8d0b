#pragma once
// What the video interface's test program draws, shared with the test that checks it.

namespace vidprobe {

struct Box {
  int x1, y1, x2, y2;           // the outline, corners inclusive
  int outline_role, fill_role;  // entries of DefColors
};
constexpr int kInset = 10;  // the filled box inside each outline
constexpr Box kBoxes[] = {{10, 10, 100, 60, 5, 2}, {120, 10, 210, 60, 4, 3}};
constexpr int kScreenBottom = 220;  // the background fill stops above the status line

constexpr const char* kText = "Mode X video interface";
constexpr int kTextX1 = 10, kTextX2 = 310, kTextY1 = 70, kTextY2 = 110;

constexpr unsigned kToneHz = 880, kToneMs = 50;

}  // namespace vidprobe
