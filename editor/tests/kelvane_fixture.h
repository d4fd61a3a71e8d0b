#pragma once
// A program directory for kelvane made by a test: the program itself (a hard link, so that its
// own directory is this one), the font of the run tree, and an ini file, palette and icon
// library that the test writes, so that every colour and icon pixel on the screen is known.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/testing/e2e.h"

namespace kelvane_test {

// The system colours of the test ini: entries 0..11. Entry 7 (the left colour) is also what
// icon value 1 becomes, so an icon recoloured twice shows (8 -> 10 -> entry 11).
constexpr std::array<int, 12> kColors = {20, 21, 22, 23, 24, 25, 26, 8, 28, 10, 30, 31};
constexpr int kBackground = 20, kText = 21, kLight = 22, kDark = 23, kOutline = 25;
constexpr int kLeftStrip = 8, kRightStrip = 31;

// A planar bitmap from linear pixels.
std::vector<uint8_t> Pbm(int columns, int rows, const std::vector<uint8_t>& pixels);
// The pixel (x, y) of a planar bitmap.
uint8_t PbmPixel(const std::vector<uint8_t>& pbm, int x, int y);

struct Record {
  std::string name;
  std::vector<uint8_t> data;
  int size = -1;  // the header's Size; -1: the data's length
};
std::vector<uint8_t> SlbFile(const std::vector<Record>& records);

// The 22 test icons in icon-table order (name without ".pbm"), each with file values
// 0, 1, 2, 7, 8, 9, 10 in a pattern of its own.
extern const char* const kIconNames[22];
std::vector<uint8_t> TestIcon(int index);
std::vector<Record> TestIcons();
// What an icon file value shows as after the recolouring.
int Recolored(int value);

struct ProgramDir {
  std::string dir;      // with a trailing slash
  std::string program;  // dir + "kelvane"
};
// `palette_name` is written into the ini as it stands (a leading ']' means "beside the
// program"); TEST.PAL is always written beside the program.
ProgramDir MakeProgramDir(const std::vector<uint8_t>& icons_slb,
                          const std::string& palette_name = "]TEST.PAL");
// The test ini: `palette_name` as the palette line, then kColors.
std::string IniText(const std::string& palette_name);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::string& path);
// The test palette: entry i is (i % 64, 3i % 64, 7i % 64).
std::vector<uint8_t> TestPalette();

// Runs the program with the mouse parked on no object before the script.
e2e::Run RunKelvane(const ProgramDir& p, const std::string& script, e2e::Options options = {});

}  // namespace kelvane_test
