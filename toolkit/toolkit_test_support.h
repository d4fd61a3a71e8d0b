#pragma once
// For the toolkit's unit tests: a fresh machine in the 320x240 Mode X screen, a clean toolkit
// state, and a handler that records every message it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/modex/modex.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/dialog.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/statics.h"
#include "toolkit/viewmgr.h"

namespace tktest {

struct Got {
  WORD id;
  int act;
  int buttons;
  int key;
  const Object* caller;
  bool operator==(const Got&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Got& g) {
  return os << "{id " << g.id << " act " << g.act << " mb 0x" << std::hex << g.buttons << std::dec
            << " key " << g.key << "}";
}

inline std::vector<Got>& Received() {
  static std::vector<Got> got;
  return got;
}

inline int16_t Record(Message* m) {
  Received().push_back({m->ToObj->ObjID, m->actId, m->mouButton, m->keyDown, m->Caller});
  return 0;
}

// The same without the "object drawn" messages, which every CShowObject sends.
inline std::vector<Got> ReceivedBut5() {
  std::vector<Got> out;
  for (const Got& g : Received())
    if (g.act != ACT_DRAWN) out.push_back(g);
  return out;
}

// A proportional font: 'A' advances 8 pixels, 'B' 5, 'C' 1.
inline const std::vector<BYTE>& TestFont() {
  static const std::vector<BYTE> font = {'A', 0, 2, 0, 0x7F, 0x7F, 8, 0x0F, 0x0F, 5, 1, 1, 1};
  return font;
}

inline void ResetToolkit() {
  ResetToolkitStatics();
  Received().clear();
}

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    VgaSetMode(1, 320);
    VgaTextInit();
    VgaMouseInit();
    ActivePage = VgaVisiblePage;
    v_ResetColors();
    ResetToolkit();
  }
  ~ToolkitTest() override {
    if (Timer::IsInstalled()) Timer::CRemoveTimer();
    ResetToolkit();
  }

  // A pixel of the drawing page, with the software cursor out of the way.
  int Pixel(int x, int y) {
    vi_MouseHide();
    return VgaGetPixel(x, y, ActivePage);
  }
  std::vector<int> Area(int x1, int y1, int x2, int y2) {
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(Pixel(x, y));
    return out;
  }
  void UseTestFont() {
    VgaRegisterFont(TestFont().data(), static_cast<unsigned>(TestFont().size()));
    VgaSetFont(2);
  }
  // Delivers every queued message through `vm`, one per pass.
  void Deliver(ViewMgr& vm) {
    while (ViewMgr::otoSender) vm.ObjHandler();
  }
  // One idle pass (keyboard and mouse), then what it queued; returns what was received.
  std::vector<Got> Look(ViewMgr& vm) {
    Received().clear();
    Deliver(vm);
    Received().clear();
    vm.ObjHandler();
    Deliver(vm);
    return Received();
  }
  std::vector<unsigned>& Speaker() { return m.host.speaker_freqs; }

  pc::testing::TestMachine m;
};

// Colours after v_ResetColors.
inline int Background() {
  return DefColors[0];
}
inline int TextColour() {
  return DefColors[1];
}
inline int Light() {
  return DefColors[2];
}
inline int Dark() {
  return DefColors[3];
}
inline int HighColour() {
  return DefColors[4];
}
inline int Outline() {
  return DefColors[5];
}

}  // namespace tktest
