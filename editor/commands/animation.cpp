// The animation preview: the Animate button and the loop that plays the library.
#include "editor/commands/animation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "editor/commands/animclock.h"
#include "editor/commands/painticon.h"
#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprlist.h"
#include "editor/state/state.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/modex/vidmodex.h"
#include "toolkit/statics.h"
#include "toolkit/vidinter.h"
#include "toolkit/viewmgr.h"

int16_t AnimDelay = 50;
int16_t AnimStep = 1;

namespace {

constexpr int kPlaySlot = 1;  // view box 304
constexpr bool kMasked = true;
constexpr int16_t kMaxDelayToAdd = 950;  // + adds only below it: the delay stays within 958
// A frame is flipped up to this much before its time: the retrace at its time still shows it
// when a sleep wakes a little late.
constexpr int64_t kLeadUs = 2000;

// The cleared background put under each frame: as large as the largest frame, and every frame
// played fits a view slot.
BYTE Blank[kSpriteBufferSize];

const StaticsReset kReset(StaticsReset::values, [] {
  AnimDelay = 50;
  AnimStep = 1;
});

// A key's code; an extended key reads as 0 and then its scan code, which is what counts.
int ReadCode() {
  const int code = dos::getch();
  return code == 0 ? dos::getch() : code;
}

void DiscardKeys() {
  while (dos::kbhit()) dos::getch();
}

// The next node from the play position that holds a sprite to play, round from the head; the
// position moves past it. Null when the library holds none.
const BYTE* NextFrame(SprList& lib) {
  for (int16_t seen = 0; seen <= lib.count; ++seen) {
    if (lib.playPos == nullptr) lib.playPos = lib.head;
    if (lib.playPos == nullptr) return nullptr;
    const SprNode* node = lib.playPos;
    lib.playPos = node->next;
    if (const BYTE* sprite = SlotSprite(node)) return sprite;
  }
  return nullptr;
}

void PutFrame(const BYTE* sprite, int x, int y, bool masked) {
  if (masked) {
    VgaPutBitmap(x, y, ActivePage, Blank);
    VgaPutBitmapMasked(x, y, ActivePage, sprite);
  } else {
    VgaPutBitmap(x, y, ActivePage, sprite);
  }
  VgaPageFlip(0, 0);
  ActivePage = VgaHiddenPage;
}

}  // namespace

bool ANIMKEY(int code, int16_t& delay, int16_t& step) {
  switch (code) {
    case 'H':
    case 'h':
      delay = 25;
      break;
    case 'E':
    case 'e':
      delay = 100;
      break;
    case '+':
    case '=':
      if (delay < kMaxDelayToAdd) delay = static_cast<int16_t>(delay + step);
      break;
    case '-':
      if (delay >= step) delay = static_cast<int16_t>(delay - step);
      break;
    case 27:
    case 'Q':
    case 'q':
      return true;
    default:
      if (code >= '1' && code <= '9') step = static_cast<int16_t>(code - '0');
      break;
  }
  return false;
}

void ANIMSTATUS(int delay, int step) {
  char text[48];
  std::snprintf(text, sizeof text, "[+,-] %dms [1-9] %d H=25 E=100 [Q]", delay, step);
  // On both pages, so that it stays in place while they flip.
  ActivePage = VgaVisiblePage;
  __PRINTMSG(kStatusX, kStatusY, DefColors[kTextColour], DefColors[kBackgroundColour], kStatusWidth,
             text);
  ActivePage = VgaHiddenPage;
  __PRINTMSG(kStatusX, kStatusY, DefColors[kTextColour], DefColors[kBackgroundColour], kStatusWidth,
             text);
}

void Animate(SprList& lib, int x, int y, bool masked) {
  if (lib.count < 2) return;
  int width = 0, height = 0, frames = 0;
  for (lib.playPos = lib.head; lib.playPos != nullptr; lib.playPos = lib.playPos->next) {
    const BYTE* sprite = SlotSprite(lib.playPos);
    if (sprite == nullptr) continue;
    width = std::max(width, 4 * sprite[0]);
    height = std::max(height, static_cast<int>(sprite[1]));
    ++frames;
  }
  if (masked && frames > 0) {
    VgaFillRect(x, y, x + width, y + height, ActivePage, 0);
    VgaGetBitmap(x, y, width / 4, height, ActivePage, Blank);
  }
  ANIMSTATUS(AnimDelay, AnimStep);
  DiscardKeys();

  AnimClock clock;
  int64_t shown = clock.Now();  // when the frame on the screen was due
  for (bool quit = false; !quit;) {
    if (frames > 0) {
      PutFrame(NextFrame(lib), x, y, masked);
      clock.Flipped();
    }
    for (;;) {
      // Without a frame to play the run only waits for its keys.
      const int64_t due = frames > 0 ? shown + int64_t{AnimDelay} * 1000 : INT64_MAX;
      if (clock.WaitUntil(due == INT64_MAX ? due : due - kLeadUs)) {
        // Behind its time (a delay shorter than a refresh), the next frame counts from now.
        shown = std::max(due, clock.Now());
        break;
      }
      quit = ANIMKEY(ReadCode(), AnimDelay, AnimStep);
      ANIMSTATUS(AnimDelay, AnimStep);
      if (quit) break;
    }
  }
  DiscardKeys();
}

void RUNANIMATION() {
  ViewBox* box = ViewSlot[kPlaySlot];
  VgaMouseHide();
  box->CClrContext(0);
  // Both pages hold the same picture, so that the flips change nothing but the frames.
  VgaCopyRect(0, 0, 320, 240, 0, 0, VgaVisiblePage, VgaHiddenPage, 320, 320);
  Animate(PanelLib, box->x1() + 1, box->y1() + 1, kMasked);
  ActivePage = VgaVisiblePage;
  ViewMgr::CSendMsg(box, ACT_DRAWN, nullptr, 0, 0);
}

int16_t ANIMATE(Message* msg) {
  if (BUTTONFEEDBACK(msg, kLeftButtonOnly) == kClickDone) RUNANIMATION();
  return 0;
}
