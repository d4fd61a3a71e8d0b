#pragma once
// Where the main screen's pieces are, as the tests look for them.
namespace kelvane_test {

struct Rect {
  int x1, y1, x2, y2;
};

// The tool icons' buttons, in icon-table order.
constexpr Rect kIconButtons[22] = {
    {1, 205, 18, 222},    {21, 205, 38, 222},   {61, 205, 78, 222},   {281, 205, 298, 222},
    {81, 205, 98, 222},   {121, 205, 138, 222}, {101, 205, 118, 222}, {141, 205, 158, 222},
    {161, 205, 178, 222}, {270, 185, 287, 202}, {201, 205, 218, 222}, {221, 205, 238, 222},
    {241, 205, 258, 222}, {261, 205, 278, 222}, {181, 205, 198, 222}, {301, 205, 318, 222},
    {41, 205, 58, 222},   {300, 185, 317, 202}, {310, 82, 318, 90},   {269, 82, 277, 90},
    {281, 16, 290, 25},   {269, 16, 278, 25}};

// View slots 0..3, left to right, and their strips.
constexpr Rect kViews[4] = {{0, 0, 65, 65}, {66, 0, 131, 65}, {135, 0, 200, 65}, {201, 0, 266, 65}};
constexpr Rect kStrips[4] = {
    {0, 66, 65, 71}, {66, 66, 131, 71}, {135, 66, 200, 71}, {201, 66, 266, 71}};
constexpr Rect kGrids[2] = {{1, 73, 130, 202}, {136, 73, 265, 202}};
constexpr Rect kTextButtons[6] = {{297, 2, 318, 11},    {269, 2, 290, 11},  {225, 226, 253, 236},
                                  {290, 226, 318, 236}, {297, 16, 318, 25}, {257, 226, 285, 236}};
constexpr Rect kColorSelector = {269, 94, 318, 159};
constexpr Rect kPaletteButton = {270, 162, 317, 181};
constexpr Rect kThumbnails[9] = {{268, 29, 285, 46}, {268, 46, 285, 63}, {268, 63, 285, 80},
                                 {285, 29, 302, 46}, {285, 46, 302, 63}, {285, 63, 302, 80},
                                 {302, 29, 319, 46}, {302, 46, 319, 63}, {302, 63, 319, 80}};
constexpr Rect kStatusLine = {0, 225, 219, 232};

struct Point {
  int x, y;
};

constexpr int kUndoX = 69, kUndoY = 213;  // the undo button's middle
constexpr int kShellX = 289, kShellY = 213;
constexpr int kHelpX = 271, kHelpY = 231;

// Button middles.
constexpr Point kLoad = {9, 213}, kSave = {29, 213}, kResize = {309, 213}, kUndo = {69, 213};
constexpr Point kPencil = {89, 213}, kLine = {109, 213}, kCircle = {129, 213},
                kRectangle = {149, 213}, kClear = {169, 213}, kFill = {189, 213},
                kRotateLeft = {209, 213}, kRotateRight = {229, 213}, kFlipH = {249, 213},
                kFlipV = {269, 213}, kPick = {278, 193}, kSwapColors = {308, 193},
                kPaletteMiddle = {293, 171}, kInfo = {239, 231}, kQuit = {304, 231};

// The colour selector's cells (3 x 4 pixels from (270, 95)): the top-left pixel of colour n's
// cell, and a point inside it.
constexpr Point SelectorCell(int n) {
  return {270 + 3 * (n % 16), 95 + 4 * (n / 16)};
}
constexpr Point InSelectorCell(int n) {
  return {SelectorCell(n).x + 1, SelectorCell(n).y + 1};
}
// The palette button's swatches: the left and right colour's, 16 x 5 inside their frames, with
// the number above each.
constexpr Rect kLeftSwatch = {273, 173, 288, 177}, kRightSwatch = {296, 173, 311, 177};
constexpr Rect kLeftNumber = {272, 163, 289, 170}, kRightNumber = {295, 163, 312, 170};

// The library panel's buttons, and the middle of thumbnail k (numbered down the columns).
constexpr Point kLibInsert = {279, 6}, kLibDelete = {307, 6}, kLibGet = {273, 20},
                kLibPut = {285, 20}, kLibLoadSave = {307, 20}, kScrollBack = {273, 86},
                kScrollForward = {314, 86}, kAnimate = {49, 213};
constexpr Point ThumbMiddle(int k) {
  return {(kThumbnails[k].x1 + kThumbnails[k].x2) / 2, (kThumbnails[k].y1 + kThumbnails[k].y2) / 2};
}

// The file dialog: its frame, the middle of row k (of ten), the buttons, the text box, the
// scroll bar and its arrows.
constexpr Rect kFileDialog = {60, 56, 203, 232};
constexpr Point FileRow(int k) {
  return {120, 111 + 10 * k};
}
constexpr Rect kFileRowText = {73, 107, 175, 115};  // row 0's inside; row k is 10k lower
constexpr Rect FileRowText(int k) {
  return {kFileRowText.x1, kFileRowText.y1 + 10 * k, kFileRowText.x2, kFileRowText.y2 + 10 * k};
}
constexpr Point kFileOk = {96, 217}, kFileCancel = {154, 217}, kFileBox = {124, 98};
constexpr Rect kFileScrollBar = {180, 119, 189, 192};
constexpr Point kFileUp = {184, 111}, kFileDown = {184, 199};
constexpr Rect kFileTitle = {65, 61, 199, 73};
constexpr Point kFileNowhere = {196, 85};  // inside the dialog, on none of its objects
// The yes/no question of a 90-pixel question or shorter, and messages at the top left.
constexpr Rect kQuestion = {110, 110, 209, 150};
constexpr Rect kTopMessage = {0, 0, 219, 7};

// The area selection: the buttons, and the frame and preview over the left grid and slot 0.
constexpr Rect kAreaDialog = {136, 164, 303, 236};
constexpr Point kAreaLeft = {148, 210}, kAreaUp = {160, 194}, kAreaRight = {172, 210},
                kAreaDown = {160, 226}, kWidthMinus = {200, 194}, kWidthPlus = {248, 194},
                kHeightMinus = {200, 210}, kHeightPlus = {248, 210}, kAreaOk = {278, 194},
                kAreaCancel = {278, 210};
constexpr Rect kAreaFrame = {1, 73, 129, 201};

// The palette editor: its buttons, and the row of each component's slider (0 red, 1 green,
// 2 blue) with the place on it that sets value v: the bar starts one pixel inside its outline.
constexpr Point kPalOk = {218, 154}, kPalPut = {166, 154}, kPalSwap = {166, 170},
                kPalSave = {166, 186}, kPalLoad = {218, 186};
constexpr int kPalRowY[3] = {94, 110, 126};
constexpr Point PalSliderAt(int c, int v) {
  return {160 + v, kPalRowY[c]};
}

// The middle of cell (col, row) of a 32 x 32 sprite's grid (cell 4).
constexpr int CellX(int grid, int col) {
  return kGrids[grid].x1 + 1 + 4 * col + 2;
}
constexpr int CellY(int row) {
  return kGrids[0].y1 + 1 + 4 * row + 2;
}

}  // namespace kelvane_test
