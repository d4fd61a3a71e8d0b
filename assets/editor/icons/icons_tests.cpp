// The tool icons: the art parser and its faults, the art against the buttons it is painted on,
// and (with the library writer) the compiler and the built ICONS.SLB read back as the editor
// reads it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/editor/icons/icon_art.h"
#include "editor/sprites/sprlist.h"
#include "platform/host/testing/e2e.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"

namespace {

// Reads in binary, so carriage returns and bitmap bytes arrive unchanged. A file that can't be
// opened gives an empty string, which shows up as a failure in the checks that follow.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A parse fault is recorded with EXPECT, as ASSERT can't be used in a function that returns a
// value. The caller then goes on with the icons read before the fault.
std::vector<IconArt> TheArt() {
  std::vector<IconArt> icons;
  std::string error;
  EXPECT_TRUE(ParseIconArt(ReadHostFile(ICON_ART_FILE), icons, error)) << error;
  return icons;
}

// The buttons each icon is painted on (the main screen's rectangles, inclusive).
struct ButtonRect {
  const char* icon;
  int x1, y1, x2, y2;
};
// Matched to the art by name, so the order here is free. Both corners belong to the outline:
// "load" spans x 1 to 18, which leaves 2 to 17 for its 16 columns of pixels.
constexpr ButtonRect kButtons[] = {
    {"load", 1, 205, 18, 222},        {"save", 21, 205, 38, 222},
    {"pencil", 81, 205, 98, 222},     {"line", 101, 205, 118, 222},
    {"dosprmpt", 281, 205, 298, 222}, {"undo", 61, 205, 78, 222},
    {"clear", 161, 205, 178, 222},    {"circle", 121, 205, 138, 222},
    {"rect", 141, 205, 158, 222},     {"rotate_l", 201, 205, 218, 222},
    {"colorsc", 270, 185, 287, 202},  {"putarw", 281, 16, 290, 25},
    {"smrarrow", 310, 82, 318, 90},   {"rotate_r", 221, 205, 238, 222},
    {"fliph", 241, 205, 258, 222},    {"flipv", 261, 205, 278, 222},
    {"fill", 181, 205, 198, 222},     {"sprsize", 301, 205, 318, 222},
    {"smlarrow", 269, 82, 277, 90},   {"getarw", 269, 16, 278, 25},
    {"Animate", 41, 205, 58, 222},    {"Swapclrs", 300, 185, 317, 202},
};

// The literal count and the three spot checks pin the table itself, which OrderByPlan alone can't
// do because it takes kIconPlan as given.
TEST(IconArt, HoldsEveryPlannedIconAtItsSize) {
  const std::vector<IconArt> icons = TheArt();
  std::vector<const IconArt*> ordered;
  std::string error;
  ASSERT_TRUE(OrderByPlan(icons, ordered, error)) << error;
  ASSERT_EQ(ordered.size(), 22u);
  EXPECT_EQ(ordered[0]->name, "load");
  EXPECT_EQ(ordered[16]->name, "Animate");
  EXPECT_EQ(ordered[21]->name, "getarw");
}

// Placed as the editor centres an icon on its button, every visible pixel lies inside the
// button's outline, and every icon shows something.
TEST(IconArt, EveryIconSitsInsideItsButton) {
  const std::vector<IconArt> icons = TheArt();
  // With equal counts, distinct button names and the parser's unique icon names, finding an icon
  // for each button below also proves that no icon is left without a button.
  ASSERT_EQ(std::size(kButtons), icons.size());
  for (const ButtonRect& b : kButtons) {
    const IconArt* icon = nullptr;
    for (const IconArt& i : icons) {
      if (i.name == b.icon) icon = &i;
    }
    ASSERT_NE(icon, nullptr) << b.icon;
    const int columns = icon->width / 4;
    // The + 1 rounds an odd gap up. For "load" this gives 1 + (17 - 16 + 1) / 2 = 2, just inside
    // the outline. For "smrarrow" it gives 310 + (8 - 8 + 1) / 2 = 310, on the outline itself, so
    // that icon passes only if its first column is blank.
    const int x0 = b.x1 + (b.x2 - b.x1 - 4 * columns + 1) / 2;
    const int y0 = b.y1 + (b.y2 - b.y1 - icon->height + 1) / 2;
    int shown = 0;
    for (int y = 0; y < icon->height; ++y) {
      for (int x = 0; x < icon->width; ++x) {
        // Value 0 is not painted, so such a pixel may lie on the outline.
        if (icon->pixels[static_cast<size_t>(y) * icon->width + x] == 0) continue;
        ++shown;
        EXPECT_TRUE(x0 + x > b.x1 && x0 + x < b.x2 && y0 + y > b.y1 && y0 + y < b.y2)
            << b.icon << " pixel " << x << "," << y << " lands on or outside the outline";
      }
    }
    EXPECT_GT(shown, 8) << b.icon;
  }
}

TEST(IconArt, ParsesPixelsAndSkipsCommentsAndCarriageReturns) {
  std::vector<IconArt> icons;
  std::string error;
  ASSERT_TRUE(ParseIconArt("# a comment\r\n\r\nicon a 4x2\r\n.178\r\n9A..\r\n", icons, error))
      << error;
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].name, "a");
  EXPECT_EQ(icons[0].pixels, (std::vector<BYTE>{0, 1, 7, 8, 9, 10, 0, 0}));
}

TEST(IconArt, RefusesFaultyArtNamingTheLine) {
  struct Case {
    const char* art;
    const char* message;
  } cases[] = {
      {"icon a 6x1\n......\n", "line 1: icon a: size must be"},
      {"icon a 0x1\n", "line 1: icon a: size must be"},
      {"icon a 68x1\n", "line 1: icon a: size must be"},
      {"icon a 4x65\n", "line 1: icon a: size must be"},
      {"icon a\n", "line 1: expected \"icon NAME WIDTHxHEIGHT\""},
      {"icon a 4x1 more\n....\n", "line 1: expected"},
      {"icon a 4x2\n....\n...\n", "line 3: icon a: row of 3 pixels, 4 expected"},
      {"icon a 4x1\n.2..\n", "line 2: '2' is no icon pixel"},
      {"icon a 4x1\n.a..\n", "line 2: 'a' is no icon pixel"},
      {"icon a 4x1\n. ..\n", "line 2: ' ' is no icon pixel"},
      {"icon a 4x2\n....\nicon b 4x1\n....\n", "line 3: icon a has 1 rows, 2 expected"},
      {"icon a 4x2\n....\n", "line 2: icon a has 1 rows, 2 expected"},
      {"icon a 4x1\n....\n....\n", "line 3: pixel row outside an icon"},
      {"....\n", "line 1: pixel row outside an icon"},
      {"icon a 4x1\n....\nicon a 4x1\n....\n", "line 3: icon a appears twice"},
      {"# nothing\n", "no icon in the art"},
  };
  for (const Case& c : cases) {
    std::vector<IconArt> icons;
    std::string error;
    EXPECT_FALSE(ParseIconArt(c.art, icons, error)) << c.art;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.art << " gave: " << error;
  }
}

// A list that OrderByPlan accepts, with every pixel set to 1. Each case below takes a new one and
// spoils a single thing, so the error it gets can have no other cause.
std::vector<IconArt> PlannedIcons() {
  std::vector<IconArt> icons;
  for (const IconPlan& plan : kIconPlan) {
    IconArt icon;
    icon.name = plan.name;
    icon.width = plan.width;
    icon.height = plan.height;
    icon.pixels.assign(static_cast<size_t>(plan.width) * plan.height, 1);
    icons.push_back(icon);
  }
  return icons;
}

TEST(IconArt, OrderByPlanRefusesMissingMisSizedAndUnknownIcons) {
  std::vector<const IconArt*> ordered;
  std::string error;

  std::vector<IconArt> icons = PlannedIcons();
  // The indexes in these cases follow kIconPlan: 16 is Animate, 18 is smrarrow and 20 is putarw.
  icons.erase(icons.begin() + 20);  // putarw
  EXPECT_FALSE(OrderByPlan(icons, ordered, error));
  EXPECT_EQ(error, "icon putarw is missing");

  icons = PlannedIcons();
  icons[18].height = 8;  // smrarrow
  EXPECT_FALSE(OrderByPlan(icons, ordered, error));
  EXPECT_EQ(error, "icon smrarrow is 8x8, planned 8x7");

  icons = PlannedIcons();
  // Names are compared with case. The list still holds 22 icons, but the walk over the plan comes
  // before the search for unknown names, so the error is "missing" and not "not one of the
  // editor's icons".
  icons[16].name = "animate";  // the editor's table spells it Animate
  EXPECT_FALSE(OrderByPlan(icons, ordered, error));
  EXPECT_EQ(error, "icon Animate is missing");

  icons = PlannedIcons();
  // All 22 planned icons are found here, so only the count, 23 against 22, gives the extra one
  // away.
  icons.push_back(icons[0]);
  icons.back().name = "extra";
  EXPECT_FALSE(OrderByPlan(icons, ordered, error));
  EXPECT_EQ(error, "icon extra is not one of the editor's icons");
}

// Pixel (x, y) of a PBM lies at 2 + (x mod 4) x P + y x columns + x div 4.
TEST(IconArt, PbmIsPlanar) {
  IconArt icon;
  icon.width = 8;
  icon.height = 2;
  // Every pixel gets its own value, 1 to 16, so a swapped pair can't go unnoticed. Pixel (5, 1)
  // has the value 14 and belongs at 2 + 1 x 4 + 1 x 2 + 1 = 9.
  for (int i = 0; i < 16; ++i) icon.pixels.push_back(static_cast<BYTE>(i + 1));
  const std::vector<BYTE> pbm = IconToPbm(icon);
  ASSERT_EQ(pbm.size(), 2u + 16u);
  const int columns = 2, planeSize = 4;
  EXPECT_EQ(pbm[0], columns);
  EXPECT_EQ(pbm[1], 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(pbm[2 + (x % 4) * planeSize + y * columns + x / 4], y * 8 + x + 1) << x << "," << y;
    }
  }
}

// Without RUN_TREE the path is "/tool", since a std::string can't be built from a null pointer.
std::string RunTool() {
  const char* tree = std::getenv("RUN_TREE");
  return std::string(tree ? tree : "") + "/tool";
}

// The built library, read back as the editor reads it at start-up.
TEST(IconsSlb, ReadsBackWithEveryIconAsPlanned) {
  pc::testing::TestMachine machine;
  // The library is opened by a DOS path, so the host folder has to be mapped to a drive before
  // ReadLib runs.
  machine.machine().disk().map_drive('R', RunTool());
  SprList lib;
  lib.SetFileName("R:\\ICONS.SLB");
  ASSERT_EQ(lib.ReadLib(), 22);

  const std::vector<IconArt> art = TheArt();
  std::vector<const IconArt*> ordered;
  std::string error;
  ASSERT_TRUE(OrderByPlan(art, ordered, error)) << error;

  const std::set<BYTE> allowed = {0, 1, 7, 8, 9, 10};
  int i = 0;
  for (SprNode* node = lib.head; node; node = node->next, ++i) {
    // Stops the walk before a surplus record could index past the end of kIconPlan and `ordered`.
    ASSERT_LT(i, 22);
    const IconPlan& plan = kIconPlan[i];
    const std::string name = std::string(plan.name) + ".pbm";
    // strnlen bounds the read to the field, so a name that fills it without a terminating null is
    // still read correctly.
    EXPECT_EQ(std::string(node->name, strnlen(node->name, kSprNameLen)), name);
    // Getting this very node's data back shows that no other record answers to the same name.
    EXPECT_EQ(lib.DataByName(name.c_str()), node->data) << name;
    ASSERT_NE(node->data, nullptr) << name;
    EXPECT_EQ(node->data[0] * 4, plan.width) << name;
    EXPECT_EQ(node->data[1], plan.height) << name;
    // The header counts columns of 4 pixels, so a 16 x 16 icon has 4 of them and takes 2 + 4 x 4 x
    // 16 = 258 bytes.
    const unsigned size = 2u + 4u * node->data[0] * node->data[1];
    for (unsigned k = 2; k < size; ++k) {
      EXPECT_TRUE(allowed.count(node->data[k]))
          << name << " byte " << k << " is " << int(node->data[k]);
    }
    // Record i must equal the i-th planned icon, converted afresh from the art, so a library built
    // from older art fails here.
    const std::vector<BYTE> expected = IconToPbm(*ordered[i]);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), node->data)) << name;
  }
  EXPECT_EQ(i, 22);
}

// Every record's Size is the size its PBM header gives, and nothing follows the last record.
TEST(IconsSlb, RecordSizesMatchTheirBitmaps) {
  const std::string file = ReadHostFile(RunTool() + "/ICONS.SLB");
  auto byte = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(file[at]));
  };
  // Words are stored low byte first. The shift binds tighter than the |, so only the high byte is
  // moved.
  auto word = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(word(0), 0xFE0Au);
  EXPECT_EQ(word(2), 22u);
  size_t at = 4;
  for (int i = 0; i < 22; ++i) {
    // A record has 18 bytes before its bitmap, and the bitmap starts with its columns and height
    // at 18 and 19. All 20 bytes must be there before any of them is read.
    ASSERT_LE(at + 20, file.size()) << "record " << i;
    EXPECT_EQ(word(at), 0xAECFu) << "record " << i;
    const unsigned size = word(at + 2);
    EXPECT_EQ(size, 2u + 4u * byte(at + 18) * byte(at + 19)) << kIconPlan[i].name;
    // The step uses the stored size, so a wrong one puts the next record's first word out of
    // place. A 16 x 16 icon moves it on by 18 + 258 = 276 bytes.
    at += 18 + size;
  }
  EXPECT_EQ(at, file.size());
}

// The compiler as the build runs it: faulty art stops the build with the reason and leaves no
// library behind.
TEST(IconCompile, RefusesFaultyArtAndWritesNothing) {
  const std::string good = ReadHostFile(ICON_ART_FILE);
  struct Case {
    std::string art;
    std::string out;
    std::string message;
  } cases[] = {
      {"icon load 16x16\n.\n", "OUT.SLB", "icon_compile: ART.TXT: line 2: icon load: row of 1"},
      {"icon load 16x1\n................\n", "OUT.SLB", "icon_compile: ART.TXT: icon load is 16x1"},
      {"", "OUT.SLB", "icon_compile: ART.TXT: no icon in the art"},
      {good, "Q:\\OUT.SLB", "icon_compile: cannot write Q:\\OUT.SLB"},  // no drive Q
  };
  for (const Case& c : cases) {
    // A new folder for each case, so a library found there can only come from that run.
    const pc::testing::ScratchDir scratch("icons");
    const std::filesystem::path& dir = scratch.path();
    scratch.put("ART.TXT", c.art);
    e2e::Options options;
    options.dir = dir.string();
    options.args = {c.out, "ART.TXT"};
    const e2e::Run run = e2e::run(ICON_COMPILE, "", options);
    EXPECT_EQ(run.exit_code, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.slb")) << c.message;
  }
}

}  // namespace
