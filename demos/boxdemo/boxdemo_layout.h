#pragma once
// The objects of boxdemo's and boxdemo2's main screens, for the programs and their tests.
#include <cstdint>

namespace boxdemo {

struct Rect {
  int x1, y1, x2, y2;
};

// Identifiers; the handlers find the "Quit" check box by its own.
enum : uint16_t {
  kMemoryId = 10,
  kQuitId = 20,
  kQuitCheckId = 30,  // on: "Quit" ends at once, without the question
  kChangeColorId = 40,
  kCheckId = 8512,
};

constexpr Rect kMemory = {10, 10, 200, 20};
constexpr Rect kQuit = {10, 24, 46, 34};
constexpr Rect kQuitCheck = {49, 24, 59, 34};
constexpr Rect kCheck = {203, 38, 213, 48};
constexpr Rect kChangeColor = {204, 10, 308, 20};

struct TextBox {
  Rect rect;
  uint16_t id;
  const char* text;
};
// boxdemo's five text boxes in registration order; boxdemo2 has the fourth only.
constexpr TextBox kTextBoxes[5] = {
    {{10, 38, 200, 47}, 11230, "abcdefghijklmnopqrstuvwxyz"},
    {{10, 52, 40, 62}, 14571, "string box #2"},
    {{10, 66, 300, 76}, 19845, "string box #3"},
    {{10, 80, 250, 90}, 18234, "Yet another string box."},
    {{10, 94, 300, 104}, 1845, "I am not a string box!!! ha!!!"},
};
constexpr int kBoxdemo2TextBox = 3;

constexpr char kMemoryCaption[] = "Memory";
constexpr char kQuitCaption[] = "Quit";
constexpr char kChangeColorCaption[] = "Change Color";
constexpr char kQuitQuestion[] = " Really quit!? ";

// "Change Color": a short tone, then this set for the first six system colours, and back.
constexpr unsigned kChangeToneHz = 500, kChangeToneMs = 10;
constexpr uint16_t kFixedColours[6] = {88, 128, 90, 85, 184, 103};

}  // namespace boxdemo
