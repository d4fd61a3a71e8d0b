#pragma once
// mgrdemo's objects, texts and colours, for the program and its tests.
#include <cstdint>

namespace mgrdemo {

struct Rect {
  int x1, y1, x2, y2;
};

// The grid: 22 buttons in row 0 (identifiers 1 to 22), 23 in row 1 (23 to 45), the first of
// row 1 under the small button.
constexpr int kGridButtons = 45, kRow0Buttons = 22;
constexpr Rect GridButton(int id) {
  if (id <= kRow0Buttons) return {13 + 14 * (id - 1), 1, 23 + 14 * (id - 1), 10};
  if (id == kRow0Buttons + 1) return {1, 14, 9, 24};
  const int k = id - kRow0Buttons - 2;
  return {13 + 14 * k, 14, 23 + 14 * k, 24};
}

enum : uint16_t {
  kChainId = 1,       // opens the chain of dialogs
  kMemoryId = 2,      // shows the free memory
  kDialogTestId = 3,  // makes a dialog and destroys it unopened
  kQuitId = 45,       // asks whether to quit
  kTallId = 100,      // clears the drawing area
  kDrawingId = 300,
  kWorkAreaId = 21000,
  kSlaveId = 22000,
  kBeepId = 30000,
  kTwoToneId = 30010,
};

constexpr Rect kBeep = {1, 114, 319, 124};
constexpr Rect kTwoTone = {1, 0, 9, 9};
constexpr Rect kWorkArea = {0, 33, 318, 113};
constexpr Rect kSlave = {0, 125, 319, 144};
constexpr Rect kDrawing = {20, 34, 317, 112};
constexpr Rect kTall = {2, 35, 18, 111};

// The drawing area hears this from the tall button: clear yourself.
constexpr int16_t kActClear = 2001;

// Texts: where they go, the background box's width.
constexpr int kTextFg = 29, kTextBg = 181;
constexpr int kExitTextX = 0, kExitTextY = 200, kExitTextColour = 61;
constexpr char kExitText[] = "Press a key to exit.";
constexpr int kButtonIdX = 0, kButtonIdY = 210;  // "My ID: %d" of a clicked button
constexpr int kWorkIdX = 0, kWorkIdY = 216, kWorkIdClearWidth = 55;
constexpr int kSpinner2X = 56, kSpinner2Y = 216, kSpinner2Width = 6;
constexpr int kSpinner1X = 68, kSpinner1Y = 216, kSpinner1Width = 12;
constexpr int kSlaveIdX = 80, kSlaveIdY = 216;  // "my ID: %u" of the spinner's argument
constexpr int kMemoryX = 0, kMemoryY = 224;
constexpr int kPositionX = 0, kPositionY = 232, kPositionWidth = 120;
constexpr int kActionX = 232, kActionY = 214, kActionWidth = 18;  // Beep: the action of a message
constexpr int kLetterY = 232, kLetterFieldWidth = 18, kLetterWidth = 6;
constexpr int kLeftLetterX = 232, kRightLetterX = 238, kMiddleLetterX = 244;
constexpr char kSpinnerSteps[] = "-\\|/";
constexpr char kQuitQuestion[] = " Really QUIT!?? ";

// Colours of the drawing area and the grid.
constexpr int kDrawingOutline = 181, kLeftInk = 13, kRightInk = 0, kDoubleClickOutline = 77;

// The chain of dialogs: the first at (50, 50), 50 pixels square, each next one 5 pixels down
// and right, three at most.
constexpr int kChainX = 50, kChainY = 50, kChainSize = 50, kChainStep = 5, kChainDepth = 3;
constexpr char kNextCaption[] = " Next ";

// Tones.
constexpr unsigned kBeepHz = 500, kBeepMs = 20;
constexpr unsigned kTwoToneHz1 = 500, kTwoToneHz2 = 550, kTwoToneMs = 20, kTwoTonePauseMs = 300;
constexpr unsigned kExitDelayMs = 200;

}  // namespace mgrdemo
