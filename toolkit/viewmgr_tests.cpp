// The view manager's dispatch: presses, holds, releases, abandons, enter and leave, keys.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/toolkit_test_support.h"
#include "toolkit/viewmgr.h"

namespace {

using namespace tktest;

// Feeds scripted mouse and key events to one view manager with two recording objects and compares
// the exact messages that arrive. Look empties the queue, makes one polling pass and delivers what
// it queued, so an expectation built on it covers a single look at the input. Tests that run
// CMgrLoop script their events beforehand, since the loop returns only when one of them ends it.
// Further handlers queue more messages, open an inner loop or count clicks. In button values 0x10
// marks a press and 0x80 a release, so the left button gives 0x11 and 0x81.
constexpr uint8_t kLeft = 1, kRight = 2;
// Scan code and character of the keys the tests type.
constexpr uint8_t kScanA = 0x1E, kScanB = 0x30, kScanF12 = 0x86;

// Counts the highlights that actually drew.
class Counted : public ScrObj {
 public:
  using ScrObj::ScrObj;
  int highlights = 0;
  // Counts calls for which the base class reports drawing, so a test can tell a new highlight from
  // a repeated request.
  int CHighLiteOutLine() override {
    const int drew = ScrObj::CHighLiteOutLine();
    if (drew) ++highlights;
    return drew;
  }
};

class Dispatch : public ToolkitTest {
 protected:
  Dispatch() {
    vm.CRegObject(&a);
    vm.CRegObject(&b);
    // This look also records the position as seen, so a test that does not move the mouse gets no
    // enter or leave message.
    m.move(300, 200);  // start on empty space
    Look(vm);
  }
  // The caller is null because the view manager passes null for the messages it makes from input.
  static Got Msg(WORD id, int act, int buttons = 0, int key = 0) {
    return {id, act, buttons, key, nullptr};
  }
  using Gots = std::vector<Got>;

  ViewMgr vm{0, 0, 319, 239};
  // a spans x 50 to 80 and b 100 to 130, both y 50 to 70; x 81 to 99 between them is empty. The
  // last argument is the id found in the messages.
  Counted a{50, 50, 80, 70, Record, 1};
  Counted b{100, 50, 130, 70, Record, 2};
};

TEST_F(Dispatch, ClickWithHoldRepeat) {
  m.move(60, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_OVER)});
  m.press(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)});
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)}) << "held: reported on every idle pass";
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)});
  m.release(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x81)});
  EXPECT_EQ(Look(vm), Gots{});
}

TEST_F(Dispatch, WithoutHoldRepeatHeldReportsFollowMoves) {
  ViewMgr::CSetHoldRepeat(0);
  m.move(60, 60);
  Look(vm);
  m.press(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)});
  // The press itself does not store lastHeldX and lastHeldY; the first held look does, so one more
  // report comes before silence.
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)}) << "the first held look is a new position";
  EXPECT_EQ(Look(vm), Gots{});
  m.move(61, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)});
  EXPECT_EQ(Look(vm), Gots{});
}

TEST_F(Dispatch, PressMovedOffAndReleasedAwayIsAbandoned) {
  m.move(60, 60);
  Look(vm);
  m.press(kLeft);
  Look(vm);
  m.move(200, 200);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_LEFT)});
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_LEFT)}) << "on every idle pass while off";
  // This is over b, but the object under the mouse is not looked up again during a hold, so a
  // remains WorkObj.
  m.move(110, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_LEFT)}) << "the press stays with its object";
  m.release(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_ABANDON)});
}

TEST_F(Dispatch, ASecondButtonAbandonsThePressAndPressesAnew) {
  m.move(60, 60);
  Look(vm);
  m.press(kLeft);
  Look(vm);
  m.press(kRight);
  EXPECT_EQ(Look(vm), (Gots{Msg(1, ACT_ABANDON), Msg(1, 0, 0x13)}));
  m.release(kRight);
  // Letting go of one of two buttons is no release: the state goes from 3 to 1, which is not 0, so
  // the left button is pressed anew.
  EXPECT_EQ(Look(vm), (Gots{Msg(1, ACT_ABANDON), Msg(1, 0, 0x11)}));
  m.release(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x81)});
}

// The press finds no object and leaves WorkObj null, so neither the hold nor the release has a
// target.
TEST_F(Dispatch, PressOnEmptySpaceSendsNothing) {
  m.press(kLeft);
  EXPECT_EQ(Look(vm), Gots{});
  EXPECT_EQ(Look(vm), Gots{});
  m.release(kLeft);
  EXPECT_EQ(Look(vm), Gots{});
}

TEST_F(Dispatch, EnterMoveLeaveAndComeBack) {
  m.move(60, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_OVER)});
  m.move(61, 61);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_OVER)}) << "every movement over it";
  EXPECT_EQ(Look(vm), Gots{}) << "no movement, nothing";
  // Two movements over a sent ACT_OVER twice, yet the outline was drawn once.
  EXPECT_EQ(a.highlights, 1);
  // The point 65,50 lies on the top edge of a, so it shows the outline colour.
  EXPECT_EQ(Pixel(65, 50), HighColour());

  m.move(90, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_LEFT)});
  EXPECT_EQ(Pixel(65, 50), Outline());
  m.move(91, 60);
  EXPECT_EQ(Look(vm), Gots{}) << "left once";
  EXPECT_EQ(vm.Current, &a) << "Current keeps the object that was left";

  m.move(60, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_OVER)});
  EXPECT_EQ(a.highlights, 2);

  m.move(110, 60);
  // One look queues both messages, the leave before the enter.
  EXPECT_EQ(Look(vm), (Gots{Msg(1, ACT_LEFT), Msg(2, ACT_OVER)})) << "straight from a to b";
  EXPECT_EQ(ScrObj::HighLite, &b);
}

TEST_F(Dispatch, KeysGoToTheObjectUnderTheMouseOrTheFocusObject) {
  m.key(kScanA, 'a');
  EXPECT_EQ(Look(vm), Gots{}) << "nothing under the mouse: dropped";

  m.move(60, 60);
  Look(vm);
  m.key(kScanA, 'a');
  m.key(0x3B, 0);  // F1, an extended key
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_KEY, 0, 'a')}) << "one key per idle pass";
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_KEY, 0, KEY_F1)});

  // Focus holds the mouse and keys on WorkObj, which is a at this point; the empty space at
  // 200,200 then makes no difference.
  ViewMgr::CSetObjectFocus(1);
  m.move(200, 200);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_OVER)}) << "every movement goes to the focus object";
  m.key(kScanB, 'b');
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_KEY, 0, 'b')});
  m.press(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x11)});
  m.release(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(1, 0, 0x81)}) << "released on the focus object, wherever";
}

TEST_F(Dispatch, F12EndsTheLoopAndIsNeverDelivered) {
  m.move(60, 60);
  Look(vm);
  // The key is queued before the loop starts, as nothing else would end it.
  m.key(kScanF12, 0);
  Received().clear();
  EXPECT_EQ(vm.CMgrLoop(), 0);
  EXPECT_EQ(ReceivedBut5(), Gots{});
  EXPECT_EQ(CurrentMgr, nullptr);
}

// What a back end's pass hooks see: a mark for every pass, and the keys in the order read.
std::vector<int>& HookLog() {
  static std::vector<int> log;
  return log;
}
// ReadKey yields no negative code, so a pass mark cannot be mistaken for a key.
constexpr int kPassMark = -1;

TEST_F(Dispatch, BackEndHooksSeeEveryPassAndEveryKeyBeforeItIsHandled) {
  vi_PassHook = [] { HookLog().push_back(kPassMark); };
  vi_KeyHook = [](int key) { HookLog().push_back(key); };
  HookLog().clear();
  m.move(60, 60);
  Look(vm);
  m.key(kScanA, 'a');
  m.key(0x3C, 0);  // F2
  m.key(kScanF12, 0);
  HookLog().clear();
  Received().clear();
  vm.CMgrLoop();
  // The hooks are global, so they are cleared before the checks and do not reach into later tests.
  vi_PassHook = nullptr;
  vi_KeyHook = nullptr;

  // Each key's own pass, then the pass that delivers its message; F12 stops the loop.
  EXPECT_EQ(HookLog(), (std::vector<int>{kPassMark, 'a', kPassMark, kPassMark, KEY_F2, kPassMark,
                                         kPassMark, KEY_F12}));
  EXPECT_EQ(ReceivedBut5(), (Gots{Msg(1, ACT_KEY, 0, 'a'), Msg(1, ACT_KEY, 0, KEY_F2)}))
      << "the hook takes no key away";
}

// A handler that queues three messages to b when a key reaches it.
int16_t Fanout(Message* msg) {
  Record(msg);
  // Only a key fans out; the messages 200 to 202 would queue nothing more even if they came back
  // to this handler.
  if (msg->actId == ACT_KEY)
    for (int i = 0; i < 3; ++i)
      ViewMgr::CSendMsg(msg->ToObj->next ? static_cast<Object*>(msg->ToObj->next) : msg->ToObj,
                        200 + i, nullptr, 0, 0);
  return 0;
}

TEST_F(Dispatch, QueuedMessagesGoFirstOnePerPass) {
  a.CSetHandler(Fanout);
  m.move(60, 60);
  Look(vm);
  m.key(kScanA, 'a');
  m.key(kScanB, 'b');
  Received().clear();
  std::vector<size_t> counts;
  for (int pass = 0; pass < 6; ++pass) {
    vm.ObjHandler();
    counts.push_back(Received().size());
  }
  // Pass 1 reads 'a' and delivers nothing. Pass 2 delivers it, which queues three messages for b,
  // and passes 3 to 5 deliver those. Pass 6 finds the queue empty and reads 'b', so the count
  // stays at 4 until the next pass.
  EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 2, 3, 4, 4}));
  vm.ObjHandler();
  EXPECT_EQ(Received(), (Gots{Msg(1, ACT_KEY, 0, 'a'), Msg(2, 200), Msg(2, 201), Msg(2, 202),
                              Msg(1, ACT_KEY, 0, 'b')}));
}

TEST_F(Dispatch, MouseOnNoObjectMakesAHeldButtonAFreshPress) {
  m.move(60, 60);
  Look(vm);
  m.press(kLeft);
  Look(vm);
  m.move(110, 60);
  Look(vm);
  ViewMgr::CMakeMouseOnNoObject();
  // The hold on a ends without ACT_ABANDON, because WorkObj was cleared before the press was
  // looked at again.
  EXPECT_EQ(Look(vm), Gots{Msg(2, 0, 0x11)});
  m.release(kLeft);
  EXPECT_EQ(Look(vm), Gots{Msg(2, 0, 0x81)});
}

TEST_F(Dispatch, OverlapPrefersTheCurrentObjectThenTheFirstRegistered) {
  Counted c{70, 50, 110, 70, Record, 3};  // overlaps both a and b
  vm.CRegObject(&c);
  m.move(75, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(1, ACT_OVER)});
  m.move(105, 60);
  EXPECT_EQ(Look(vm), (Gots{Msg(1, ACT_LEFT), Msg(2, ACT_OVER)}));
  // At 95 only c is hit, which makes it Current. That is why 105, where b won before by its place
  // in the list, now stays with c.
  m.move(95, 60);
  EXPECT_EQ(Look(vm), (Gots{Msg(2, ACT_LEFT), Msg(3, ACT_OVER)}));
  m.move(105, 60);
  EXPECT_EQ(Look(vm), Gots{Msg(3, ACT_OVER)}) << "c is current";
  // c is a local and ends before vm does, so it is taken off the list here.
  vm.CUnRegObjByPtr(&c);
}

// Runs an inner loop when a key reaches it, as a handler that opens a dialog does, and notes
// what the screen underneath looked like once the inner loop had started.
ViewMgr* InnerLoop = nullptr;
ScrObj* HighLiteInInner = nullptr;
ObjMgr* RunningInInner = nullptr;
ObjMgr* RunningAfterInner = nullptr;
// Notes the state while the inner loop runs, because it has changed again by the time the test can
// check it.
int16_t NoteInner(const Object*) {
  HighLiteInInner = ScrObj::HighLite;
  RunningInInner = CurrentMgr;
  return -1;
}
int16_t OpensInnerLoop(Message* msg) {
  Record(msg);
  if (msg->actId != ACT_KEY) return 0;
  InnerLoop->CRegInt(NoteInner, nullptr, 0);
  // Does not return until the inner loop ends, so the outer loop's delivery of this key is still
  // under way meanwhile.
  InnerLoop->CMgrLoop();
  RunningAfterInner = CurrentMgr;
  return 0;
}

TEST_F(Dispatch, AnInnerLoopRestoresTheOutlineOfTheObjectUnderTheMouse) {
  ViewMgr inner(150, 100, 250, 200);
  InnerLoop = &inner;
  a.CSetHandler(OpensInnerLoop);
  m.move(60, 60);
  Look(vm);
  ASSERT_EQ(ScrObj::HighLite, &a);
  // The order matters: 'a' reaches the handler, the inner loop takes the first F12 and the outer
  // loop the second.
  m.key(kScanA, 'a');  // opens the inner loop
  m.key(kScanF12, 0);  // ends it
  m.key(kScanF12, 0);  // ends the outer one
  vm.CMgrLoop();
  EXPECT_EQ(HighLiteInInner, nullptr);
  EXPECT_EQ(Pixel(65, 50), Outline());
  EXPECT_EQ(RunningInInner, static_cast<ObjMgr*>(&inner));
  EXPECT_EQ(RunningAfterInner, static_cast<ObjMgr*>(&vm)) << "the outer loop runs again";
  EXPECT_EQ(CurrentMgr, nullptr);
}

// Counts clicks the way mgrdemo's grid does.
int16_t Clicks(Message* msg) {
  // Counts at the release, when both timers have stopped, and carries the count in the buttons
  // field of Got.
  if (msg->actId == 0 && msg->mouButton == 0x81)
    Received().push_back({msg->ToObj->ObjID, 0, ViewMgr::CAddClick(msg), 0, nullptr});
  return 0;
}

TEST_F(Dispatch, AddClickCountsQuickClicksOnTheSameObject) {
  // Without the hook Timer::ticks would stand still and m.ticks would not lengthen a span.
  Timer::CInstallTimer(1, 0xFFFF);
  a.CSetHandler(Clicks);
  b.CSetHandler(Clicks);
  auto click = [&](int x) {
    m.move(x, 60);
    Look(vm);
    m.press(kLeft);
    Look(vm);
    m.release(kLeft);
    // Clicks records nothing but releases, so the first entry is this click; at() throws if none
    // arrived.
    return Look(vm).at(0).buttons;
  };
  EXPECT_EQ(click(60), 1);
  m.ticks(3);
  EXPECT_EQ(click(61), 2);
  EXPECT_EQ(click(110), 1) << "another object";
  // Since the click that began the count 12 ticks pass, which is not below 10, so a new count
  // begins at 1.
  m.ticks(12);
  EXPECT_EQ(click(111), 1) << "too slow";
}

// A slave manager over part of the screen, run from a handler of the main screen.
TEST_F(Dispatch, APressOutsideASlaveEndsItsLoopAndReachesTheOuterManager) {
  ViewMgr slave(150, 100, 250, 200, nullptr, nullptr, 9, 1);
  Counted inside{160, 110, 180, 130, Record, 5};
  slave.CRegObject(&inside);

  // A full click inside the slave, then a press at 60,60, outside it and over a. That press ends
  // the loop, so no F12 is needed.
  m.move(170, 120);
  m.press(kLeft);
  m.release(kLeft);
  m.move(60, 60);
  m.press(kLeft);
  Received().clear();
  slave.CMgrLoop();
  Gots presses;
  for (const Got& g : Received())
    if (g.act == 0) presses.push_back(g);
  EXPECT_EQ(presses, (Gots{Msg(5, 0, 0x11), Msg(5, 0, 0x81)})) << "the slave's own click";

  Received().clear();
  // The button is still held and ButtonDown still 0, so this pass sees a fresh press and finds a
  // under the mouse.
  vm.ObjHandler();
  Deliver(vm);
  EXPECT_EQ(Received(), Gots{Msg(1, 0, 0x11)}) << "the outer manager's fresh press";
}

}  // namespace
