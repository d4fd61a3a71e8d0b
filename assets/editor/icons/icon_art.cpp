/*
 * Turns text pixel art into planar bitmaps in three steps that a caller runs in order.
 * ParseIconArt reads the text into a list and stops at the first fault, OrderByPlan checks that
 * list against kIconPlan, and IconToPbm converts one icon at a time. The pointers that OrderByPlan
 * hands out point into the caller's list, so they hold only while that list is neither changed nor
 * destroyed. After a false return the output lists may be partly filled, and the error text is the
 * result to use.
 */
#include "assets/editor/icons/icon_art.h"

#include <cstdio>
#include <sstream>

#include "platform/modex/modex.h"

namespace {

// -1 for a character that is no pixel of the icon palette.
int PixelValue(char c) {
  switch (c) {
    case '.':
      return 0;
    case '1':
      return 1;
    case '7':
      return 7;
    case '8':
      return 8;
    case '9':
      return 9;
    case 'A':
      return 10;
    default:
      return -1;
  }
}

std::string At(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Exactly three conversions must succeed. The space before %c skips trailing blanks, so any other
// character after the height makes a fourth: "icon a 4x1 more" reads 'm' into tail, returns 4 and
// is refused.
bool ParseHeader(const std::string& line, IconArt& icon) {
  char name[64] = {};
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(line.c_str(), "icon %63s %dx%d %c", name, &w, &h, &tail) != 3) return false;
  icon.name = name;
  icon.width = w;
  icon.height = h;
  return true;
}

}  // namespace

bool ParseIconArt(const std::string& text, std::vector<IconArt>& icons, std::string& error) {
  icons.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  IconArt* open = nullptr;  // the icon whose rows are being read
  int rows = 0;
  // Needs `open` to be set. The line it names is where the shortage shows: the next header, or the
  // last line read when the text ends.
  auto unfinished = [&](int at) {
    error = At(at, "icon " + open->name + " has " + std::to_string(rows) + " rows, " +
                       std::to_string(open->height) + " expected");
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // No pixel character is an 'i', so a row of pixels can't be taken for a header.
    if (line.rfind("icon ", 0) == 0) {
      if (open && rows < open->height) return unfinished(number);
      IconArt icon;
      if (!ParseHeader(line, icon)) {
        error = At(number, "expected \"icon NAME WIDTHxHEIGHT\"");
        return false;
      }
      // A PBM is whole 4-pixel columns, and the editor's sprites are at most 64 x 64.
      if (icon.width <= 0 || icon.width > 64 || icon.width % 4 != 0 || icon.height <= 0 ||
          icon.height > 64) {
        error = At(number, "icon " + icon.name + ": size must be 4..64 (a multiple of 4) x 1..64");
        return false;
      }
      for (const IconArt& other : icons) {
        if (other.name == icon.name) {
          error = At(number, "icon " + icon.name + " appears twice");
          return false;
        }
      }
      icons.push_back(std::move(icon));
      // push_back may move the elements, so the pointer is taken afresh after every one. The
      // shortage check on the previous icon has to come before it.
      open = &icons.back();
      open->pixels.reserve(static_cast<size_t>(open->width) * open->height);
      rows = 0;
      continue;
    }
    if (!open || rows == open->height) {
      error = At(number, "pixel row outside an icon");
      return false;
    }
    if (static_cast<int>(line.size()) != open->width) {
      error = At(number, "icon " + open->name + ": row of " + std::to_string(line.size()) +
                             " pixels, " + std::to_string(open->width) + " expected");
      return false;
    }
    for (char c : line) {
      const int v = PixelValue(c);
      if (v < 0) {
        error = At(number, std::string("'") + c + "' is no icon pixel (. 1 7 8 9 A)");
        return false;
      }
      open->pixels.push_back(static_cast<BYTE>(v));
    }
    ++rows;
  }
  if (open && rows < open->height) return unfinished(number);
  if (icons.empty()) {
    error = "no icon in the art";
    return false;
  }
  return true;
}

std::vector<BYTE> IconToPbm(const IconArt& icon) {
  std::vector<BYTE> linear;
  linear.reserve(2 + icon.pixels.size());
  linear.push_back(static_cast<BYTE>(icon.width));
  linear.push_back(static_cast<BYTE>(icon.height));
  linear.insert(linear.end(), icon.pixels.begin(), icon.pixels.end());
  // Both forms have two header bytes and one byte a pixel, so the sizes match: 18 bytes for an 8 x
  // 2 icon.
  std::vector<BYTE> pbm(linear.size());
  VgaLinearToPbm(linear.data(), pbm.data());
  return pbm;
}

bool OrderByPlan(const std::vector<IconArt>& icons, std::vector<const IconArt*>& ordered,
                 std::string& error) {
  ordered.clear();
  for (const IconPlan& plan : kIconPlan) {
    const IconArt* found = nullptr;
    for (const IconArt& icon : icons) {
      if (icon.name == plan.name) found = &icon;
    }
    if (!found) {
      error = std::string("icon ") + plan.name + " is missing";
      return false;
    }
    if (found->width != plan.width || found->height != plan.height) {
      error = std::string("icon ") + plan.name + " is " + std::to_string(found->width) + "x" +
              std::to_string(found->height) + ", planned " + std::to_string(plan.width) + "x" +
              std::to_string(plan.height);
      return false;
    }
    ordered.push_back(found);
  }
  // Every planned icon has been found by now, so with the unique names that the parser ensures, a
  // differing count means that the art holds an extra icon. The scan only serves to name it.
  if (icons.size() != ordered.size()) {
    for (const IconArt& icon : icons) {
      bool planned = false;
      for (const IconPlan& plan : kIconPlan) planned = planned || icon.name == plan.name;
      if (!planned) {
        error = "icon " + icon.name + " is not one of the editor's icons";
        return false;
      }
    }
  }
  return true;
}
