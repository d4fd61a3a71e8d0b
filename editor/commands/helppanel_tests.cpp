// The help panel's content in-process, in the editor's own font: for help files of many shapes
// the panel shows exactly the lines it should, each where it belongs and cut to the panel, and
// nothing else changes on either page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/commands/helppanel.h"
#include "editor/state/state.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "toolkit/fileutil.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Pixels = std::vector<BYTE>;

// A line of the panel as it must show: where, and its text before the cut.
struct Line {
  int x, y;
  std::string text;
};

class HelpPanelTest : public tktest::ToolkitTest {
 protected:
  HelpPanelTest() {
    m.machine().disk().map_drive('D', dir_.str());
    VgaSetDoubleBuffer(256);
    ActivePage = VgaVisiblePage;
    const char* tree = std::getenv("RUN_TREE");
    font_ = pc::testing::ReadHostFile(std::string(tree ? tree : "") + "/tool/SMALTHIN.FNT");
    EXPECT_EQ(VgaRegisterFont(reinterpret_cast<const BYTE*>(font_.data()),
                              static_cast<unsigned>(font_.size())),
              1);
    VgaSetFont(2);
    DefColors[kInfoTextColour] = 11;
    saved_ = ProgDir;
    ProgDir = prog_;
  }
  ~HelpPanelTest() override { ProgDir = saved_; }

  // Both pages in a pattern of their own, so that any pixel drawn shows.
  void Paint() {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        VgaPutPixel(x, y, VgaVisiblePage, 100 + (x + y) % 50);
        VgaPutPixel(x, y, VgaHiddenPage, 150 + (x * y) % 50);
      }
  }
  static Pixels Page(WORD page) {
    Pixels p;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) p.push_back(static_cast<BYTE>(VgaGetPixel(x, y, page)));
    return p;
  }
  // The panel with the lines drawn as the panel draws a line: cut at its right edge.
  Pixels Expected(const std::vector<Line>& lines) {
    std::filesystem::remove(dir_.host("HELP.TXT"));
    Paint();
    DRAWHELPPANEL("-- Help --", 1, 0);  // without a help file: the frame and the title only
    for (const Line& l : lines) {
      std::string cut = l.text;
      while (V_STRPIXELLEN(cut.c_str()) > kHelpTextX + kHelpTextWidth - l.x) cut.pop_back();
      __PRINTMSG(l.x, l.y, DefColors[kTextColour], DefColors[kBackgroundColour],
                 V_STRPIXELLEN(cut.c_str()), cut.c_str());
    }
    return Page(VgaVisiblePage);
  }

  pc::testing::ScratchDir dir_{"helppanel"};
  std::string font_;
  char prog_[4] = "D:\\";
  char* saved_ = nullptr;
};

int Row(int k) {
  return HELPTEXTTOP() + 8 * k;
}

TEST_F(HelpPanelTest, ShowsExactlyTheLinesOfTheEntryCutToThePanel) {
  const std::string words(600, 'w');
  std::string many;
  std::vector<Line> first21;
  for (int i = 0; i < 30; ++i) {
    many += "line " + std::to_string(i) + "\n";
    if (i < 21) first21.push_back({30, Row(i), "line " + std::to_string(i)});
  }
  struct Case {
    const char* what;
    std::string file;
    WORD id;
    std::vector<Line> lines;
  } cases[] = {
      {"two lines, then the next entry",
       ".ID312\n.CMT a note\n.BEGIN\nfirst line\nsecond line\n~\n.ID313\n.BEGIN\nnot this\n~\n",
       312,
       {{30, Row(0), "first line"}, {30, Row(1), "second line"}}},
      {"no entry", ".ID313\n.BEGIN\nsave\n~\n", 312, {{35, Row(0), "No help available for this."}}},
      {"no begin line after the entry",
       ".ID313\n.BEGIN\nsave\n~\n.ID312\n.CMT\n~\n",
       312,
       {{35, Row(0), "Begin keyword missing. The help"}, {35, Row(1), "file may be corrupt."}}},
      {"the begin line of a later entry",
       ".ID312\n~\n.ID313\n.BEGIN\nlater\n~\n",
       312,
       {{30, Row(0), "later"}}},
      {"an empty entry", ".ID312\n.BEGIN\n~\n", 312, {}},
      {"no end line, the last without a line end",
       ".ID312\n.BEGIN\none\ntwo",
       312,
       {{30, Row(0), "one"}, {30, Row(1), "tw"}}},
      {"a line of a NUL first",
       ".ID312\n.BEGIN\n" + std::string(1, '\0') + "x\nshown\n~\n",
       312,
       {{30, Row(1), "shown"}}},
      // 511 characters a read: the first row holds 510 of them, the next the other 89.
      {"a line too long for the panel and for a read",
       ".ID312\n.BEGIN\n" + words + "\n~\n",
       312,
       {{30, Row(0), std::string(510, 'w')}, {30, Row(1), std::string(89, 'w')}}},
      {"more lines than the panel", ".ID312\n.BEGIN\n" + many + "~\n", 312, first21},
      {"the first identification line that begins so",
       ".ID3120\n.BEGIN\nfor 3120\n~\n",
       312,
       {{30, Row(0), "for 3120"}}},
      {"any case, and more after the number",
       ".id312 (load)\n.begin\nload\n~\n",
       312,
       {{30, Row(0), "load"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pixels want = Expected(c.lines);
    std::string dos;
    for (char ch : c.file) dos += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    dir_.put("HELP.TXT", dos);
    Paint();
    const Pixels hidden = Page(VgaHiddenPage);
    DRAWHELPPANEL("-- Help --", c.id, 0);
    EXPECT_TRUE(Page(VgaVisiblePage) == want) << "the panel as it must show";
    EXPECT_TRUE(Page(VgaHiddenPage) == hidden) << "the hidden page untouched";
  }
}

TEST_F(HelpPanelTest, TheInformationLinesFitThePanel) {
  int y = HELPTEXTTOP(), lines = 0;
  for (const char* const* line = InfoLines; *line; ++line) {
    if ((*line)[0] == '.') {
      y += 3;
      continue;
    }
    EXPECT_LE(V_STRPIXELLEN(*line), kHelpTextWidth) << *line;
    y += VgaFontHeight;
    ++lines;
  }
  EXPECT_GT(lines, 5);
  EXPECT_LE(y, HELPTEXTBOTTOM()) << "all of them above the button";
}

}  // namespace
