#pragma once
// The editor's tool icons as text pixel art, and their planned names and sizes.
//
// The art file holds one section per icon: a line "icon NAME WIDTHxHEIGHT", then HEIGHT rows of
// WIDTH characters, one per pixel. Blank lines and lines starting with '#' are skipped anywhere.
// Pixels: '.' is 0 (transparent when painted masked); '1', '7', '8', '9' and 'A' are the values
// 1, 7, 8, 9 and 10, the only ones that the editor recolours into system colours at start-up.
#include <string>
#include <vector>

#include "platform/pc/types.h"

struct IconArt {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<BYTE> pixels;  // row by row, width x height
};

// Parses the whole art file. On a fault returns false with `error` naming the line.
bool ParseIconArt(const std::string& text, std::vector<IconArt>& icons, std::string& error);

// The PBM of an icon (its width is a multiple of 4, checked by the parser).
std::vector<BYTE> IconToPbm(const IconArt& icon);

struct IconPlan {
  const char* name;  // as the editor looks it up, without ".pbm"
  int width;
  int height;
};

// In the order of the editor's icon table. Sized to sit centred inside their buttons: 16 x 16
// fills the inside of an 18 x 18 tool button; 8 x 8 that of the 10 x 10 put/get buttons; the
// 9 x 9 scroll buttons have 7 x 7 inside, so their icons are 8 x 7 with the first column blank.
inline constexpr int kIconCount = 22;
inline constexpr IconPlan kIconPlan[kIconCount] = {
    {"load", 16, 16},    {"save", 16, 16},     {"undo", 16, 16},     {"dosprmpt", 16, 16},
    {"pencil", 16, 16},  {"circle", 16, 16},   {"line", 16, 16},     {"rect", 16, 16},
    {"clear", 16, 16},   {"colorsc", 16, 16},  {"rotate_l", 16, 16}, {"rotate_r", 16, 16},
    {"fliph", 16, 16},   {"flipv", 16, 16},    {"fill", 16, 16},     {"sprsize", 16, 16},
    {"Animate", 16, 16}, {"Swapclrs", 16, 16}, {"smrarrow", 8, 7},   {"smlarrow", 8, 7},
    {"putarw", 8, 8},    {"getarw", 8, 8},
};

// Checks that the art holds exactly the planned icons at their planned sizes and returns them
// in table order. On a fault returns false with `error` saying which icon.
bool OrderByPlan(const std::vector<IconArt>& icons, std::vector<const IconArt*>& ordered,
                 std::string& error);
