#pragma once
// A working directory for design made by a test, with the graphics driver file of the run tree
// in it (design looks for it in the current directory when there is no quennet.ini), and what
// its end-to-end tests share: where the controls are, the script steps of the file dialog, and
// reading texts and pictures back.
#include <string>
#include <vector>

#include "platform/host/testing/e2e.h"
#include "platform/pc/testing/scratch_dir.h"

namespace design_test {

// The standard colours after v_ResetColors, by role.
enum : int {
  kBackground = 7,
  kText = 9,
  kLight = 15,
  kDark = 8,
  kHighlight = 12,
  kOutline = 4,
};

struct Rect {
  int x1, y1, x2, y2;
  int cx() const { return (x1 + x2) / 2; }
  int cy() const { return (y1 + y2) / 2; }
};

constexpr Rect kQuit = {2, 2, 36, 12};
constexpr Rect kNewObject = {40, 2, 126, 12};
constexpr Rect kType = {128, 2, 184, 12};
constexpr Rect kOperations = {190, 2, 280, 12};
constexpr Rect kOperation = {282, 2, 392, 12};
constexpr Rect kTest = {398, 2, 434, 12};
constexpr Rect kTestMode = {436, 2, 464, 12};
constexpr Rect kSave = {470, 2, 506, 12};
constexpr Rect kLoad = {510, 2, 546, 12};
constexpr Rect kSnap = {4, 268, 104, 278};
constexpr Rect kSnapBox = {106, 268, 116, 278};
constexpr Rect kGrid = {120, 268, 194, 278};
constexpr Rect kCanvas = {0, 20, 320, 260};
constexpr Rect kFileDialog = {200, 200, 400, 274};
constexpr Rect kFileNameBox = {204, 230, 394, 244};
// The New Object dialog's buttons: ScrObj, Button, ChkBox, StrBox, Cancel.
constexpr Rect Choice(int k) {
  return {44, 19 + 13 * (k - 1), 116, 29 + 13 * (k - 1)};
}
// The Operations dialog and its buttons, in this order.
constexpr Rect kOperationsDialog = {180, 15, 296, 128};
enum Operation : int {
  kMove = 1,
  kResize,
  kDelete,
  kCut,
  kCopy,
  kPaste,
  kInfo,
  kNoOperation,  // "Cancel"
};
constexpr Rect OperChoice(int k) {
  return {184, 19 + 13 * (k - 1), 292, 29 + 13 * (k - 1)};
}
// The object info dialog: the boxes of the five texts (0 ID_Name, 1 Handler, 2 Name,
// 3 Comment1, 4 Comment2), of the rectangle, and its buttons.
constexpr Rect kInfoDialog = {200, 200, 464, 316};
constexpr Rect InfoText(int i) {
  return {284, 204 + 16 * i, 460, 216 + 16 * i};
}
constexpr Rect kInfoX1 = {232, 284, 260, 296}, kInfoY1 = {296, 284, 324, 296},
               kInfoX2 = {232, 300, 260, 312}, kInfoY2 = {296, 300, 324, 312};
constexpr Rect kInfoOk = {408, 284, 460, 296}, kInfoCancel = {408, 300, 460, 312};
// Rows of the status lines.
constexpr int kHintRow = 390, kPositionRow = 400, kRectRow = 410, kHeartbeatRow = 430;

// Where the tests park the mouse: over nothing, its cursor over nothing drawn.
constexpr int kParkX = 639, kParkY = 300;

// A fresh directory with EGAVGA.BGI, removed with the object (unless E2E_KEEP is set).
class DesignDir : public pc::testing::ScratchDir {
 public:
  DesignDir();
};
// Runs design there with the mouse parked first.
e2e::Run RunDesign(const DesignDir& dir, const std::string& script, e2e::Options options = {});

std::string Park();
// A click in the middle of the control, then the mouse parked (its cursor off the caption).
std::string Click(const Rect& r);
// A left click at (x, y), then the mouse parked. A press on the canvas starts the canvas's own
// loop, which takes the press on to the object under the mouse: a plain click reaches it, as a
// quick click in the window does.
std::string ClickAt(int x, int y);
// Chooses the operation in the Operations dialog and clicks the operation button, which arms
// it (or, for Paste, pastes).
std::string Operate(Operation operation);
// Types the text into a text box of a dialog after erasing `erase` characters: the box edits
// while the mouse is over it, with the cursor at the end of its text.
std::string TypeInto(const Rect& box, const std::string& text, int erase = 0);
// Opens Save's or Load's file-name dialog, types the name over `erase` characters already in
// the box, and confirms it with Enter.
std::string SaveAs(const std::string& name, int erase = 0);
std::string LoadFrom(const std::string& name, int erase = 0);
// A left-button drag on the screen, then the mouse parked again.
std::string Drag(int x1, int y1, int x2, int y2, const std::string& button = "left");

// The lines Save writes for an object, its texts before them, its rectangle in canvas
// coordinates.
std::string ObjectLines(const std::string& type, int x1, int y1, int x2, int y2, long id,
                        const std::string& texts = "");
// DOS text: every "\n" as "\r\n".
std::string Dos(const std::string& text);
e2e::Image Shot(const e2e::Run& run, const std::string& name);

// Whether the text is drawn at (x, y) in the 8x8 font, fg on bg, character cells only.
bool TextAt(const e2e::Image& s, int x, int y, const std::string& text, int fg = kText,
            int bg = kBackground);
// Where a button draws its caption.
int CaptionX(const Rect& r, const std::string& caption);
int CaptionY(const Rect& r);
bool SameRegion(const e2e::Image& a, const e2e::Image& b, const Rect& r);
int Count(const e2e::Image& s, const Rect& r, int colour);

}  // namespace design_test
