// Screen objects and messages: the pool, the queue, outlines and hit tests.
#include <gtest/gtest.h>

#include "toolkit/object.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/viewmgr.h"

namespace {

using namespace tktest;

// Exercises messages and screen objects together, with Record as the handler that logs what each
// object receives. Messages are queued with CSendMsg or CShowObject, Deliver then runs the queue
// through a ViewMgr, and Received is compared with the expected order. Drawing is checked by
// reading pixels back. The pool tests call FreshPool first, because the pool counters are
// program-wide statics.
class Objects : public ToolkitTest {
 protected:
  // As at the start of a run: nothing handed out yet.
  void FreshPool() {
    // Only the counters are cleared, so no pool record may be in use here: it would be handed out
    // a second time.
    Message::Index = 0;
    Message::nCache = 0;
  }
  static Message* New() { return new Message(nullptr, 0, nullptr, 0, 0); }
};

TEST_F(Objects, PoolHandsOutInOrderAndReusesTheLatestFreedFirst) {
  ASSERT_NE(Message::CachePool, nullptr) << "allocated before main";
  FreshPool();
  Message* a = New();
  Message* b = New();
  Message* c = New();
  EXPECT_EQ(a, &Message::CachePool[0]);
  EXPECT_EQ(b, &Message::CachePool[1]);
  EXPECT_EQ(c, &Message::CachePool[2]);
  EXPECT_EQ(a->isCacheItem, 1);

  delete b;
  // Freed after b, so a lies on top of Cache and is the first to be reused. Both come from Cache,
  // which is why Index stays at 3.
  delete a;
  Message* again0 = New();
  Message* again1 = New();
  EXPECT_EQ(again0, &Message::CachePool[0]);
  EXPECT_EQ(again1, &Message::CachePool[1]);
  EXPECT_EQ(Message::Index, 3);
  delete again0;
  delete again1;
  delete c;
}

TEST_F(Objects, The101stMessageComesFromTheHeapAndGoesBackThere) {
  FreshPool();
  std::vector<Message*> alive;
  // Uses up all the pool records while Cache is still empty, so the next allocation has only the
  // heap left.
  for (int i = 0; i < 100; ++i) alive.push_back(New());
  Message* extra = New();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->isCacheItem, 0);
  EXPECT_EQ(Message::cacheOn, 0);
  EXPECT_TRUE(extra < Message::CachePool || extra >= Message::CachePool + 100);

  delete extra;
  EXPECT_EQ(Message::nCache, 0) << "a heap record never goes on Cache";
  for (Message* msg : alive) delete msg;
  EXPECT_EQ(Message::nCache, 100);
  EXPECT_EQ(New(), alive.back()) << "the one freed last";
  // This is the record New has just returned at the same address, so it is not freed twice.
  delete alive.back();
}

TEST_F(Objects, QueueIsFirstInFirstOutAndIgnoresNullReceivers) {
  ScrObj a(0, 0, 10, 10, Record, 1), b(20, 0, 30, 10, Record, 2);
  ViewMgr::CSendMsg(nullptr, 7, nullptr, 0, 0);
  EXPECT_EQ(ViewMgr::otoSender, nullptr);

  ViewMgr::CSendMsg(&a, 7, &b, 0x81, 0);
  ViewMgr::CSendMsg(&b, 4, nullptr, 0, KEY_F1);
  // The chain along `next`: a, then b.
  a.next = &b;
  // Walks from a to b, so action 9 is queued once for each, behind the two messages already
  // waiting.
  ViewMgr::CLinkSendMsg(&a, 9, nullptr, 0, 0);
  a.next = nullptr;

  ViewMgr vm;
  Deliver(vm);
  EXPECT_EQ(Received(), (std::vector<Got>{{1, 7, 0x81, 0, &b},
                                          {2, 4, 0, KEY_F1, nullptr},
                                          {1, 9, 0, 0, nullptr},
                                          {2, 9, 0, 0, nullptr}}));
  EXPECT_EQ(ViewMgr::otoTail, nullptr);
}

TEST_F(Objects, DestroyingAnObjectTakesItsQueuedMessagesOff) {
  ScrObj keep(0, 0, 10, 10, Record, 1);
  auto* doomed = new ScrObj(20, 0, 30, 10, Record, 2);
  ViewMgr::CSendMsg(doomed, 7, nullptr, 0, 0);
  ViewMgr::CSendMsg(&keep, 8, nullptr, 0, 0);
  // The doomed object now owns both the first and the last message, so the purge has to move
  // otoSender and otoTail as well as unlink records.
  ViewMgr::CSendMsg(doomed, 9, nullptr, 0, 0);
  delete doomed;

  ViewMgr vm;
  Deliver(vm);
  EXPECT_EQ(Received(), (std::vector<Got>{{1, 8, 0, 0, nullptr}}));
}

TEST_F(Objects, HitTests) {
  // Given the rectangle (10, 20)-(30, 40), and the mouse where each case puts it.
  ScrObj box(10, 20, 30, 40);
  struct Case {
    int x, y;
    bool in, on;
  } cases[] = {
      {10, 20, true, true},   {30, 40, true, true},   {30, 20, true, true},  {10, 40, true, true},
      {9, 30, false, true},   {2, 7, false, true},    {1, 30, false, false}, {20, 6, false, false},
      {31, 30, false, false}, {20, 41, false, false},
  };
  for (const Case& c : cases) {
    // The two tests read different positions: CMouseInMe uses objMouseX and objMouseY, CMouseOnMe
    // asks vi_MouseX and vi_MouseY. Both are set so that one case checks both. The point (2, 7) is
    // the last one accepted, being 10 - 8 and 20 - 13; (1, 30) and (20, 6) lie one pixel beyond.
    objMouseX = static_cast<int16_t>(c.x);
    objMouseY = static_cast<int16_t>(c.y);
    VgaMouseX = c.x;
    VgaMouseY = c.y;
    EXPECT_EQ(box.CMouseInMe(), c.in) << c.x << "," << c.y;
    EXPECT_EQ(box.CMouseOnMe(), c.on) << c.x << "," << c.y;
  }

  // The corners are stored as given, not sorted. No x is both at least 10 and at most 5, so such a
  // rectangle contains no point.
  ScrObj reversed(10, 10, 5, 5);
  EXPECT_EQ(reversed.x1(), 10);
  EXPECT_EQ(reversed.y2(), 5);
  for (int x = 3; x <= 12; ++x) {
    objMouseX = objMouseY = static_cast<int16_t>(x);
    EXPECT_FALSE(reversed.CMouseInMe()) << x;
  }
}

TEST_F(Objects, ShowDrawsTheOutlineAndQueuesOneDrawnMessage) {
  ScrObj box(10, 20, 30, 40, Record, 3);
  // A filler colour under the whole box shows which pixels CShowObject really touches.
  vi_Fill(10, 20, 30, 40, 9);
  box.CShowObject();
  EXPECT_EQ(Pixel(10, 20), Outline());
  EXPECT_EQ(Pixel(30, 40), Outline());
  EXPECT_EQ(Pixel(20, 20), Outline());
  EXPECT_EQ(Pixel(20, 30), 9) << "the inside is left alone";

  ViewMgr vm;
  Deliver(vm);
  EXPECT_EQ(Received(), (std::vector<Got>{{3, ACT_DRAWN, 0, 0, nullptr}}));

  box.CClrContext(11);
  // The fill runs from (11, 21) to (29, 39), so these two corners and the outline pixel beside
  // them pin down its edges.
  EXPECT_EQ(Pixel(11, 21), 11);
  EXPECT_EQ(Pixel(29, 39), 11);
  EXPECT_EQ(Pixel(10, 21), Outline());
}

TEST_F(Objects, OneHighlightAtATime) {
  ScrObj a(10, 10, 20, 20), b(40, 10, 50, 20);
  EXPECT_EQ(a.CRestoreOutLine(), 0) << "not highlighted";
  EXPECT_EQ(Pixel(10, 10), 0) << "and nothing drawn";

  EXPECT_EQ(a.CHighLiteOutLine(), HighColour());
  EXPECT_EQ(Pixel(15, 10), HighColour());
  // Paints over the highlight so that a second drawing would show up as a changed pixel.
  vi_Fill(10, 10, 20, 20, 9);
  EXPECT_EQ(a.CHighLiteOutLine(), 0) << "already highlighted";
  EXPECT_EQ(Pixel(15, 10), 9) << "and nothing drawn";

  b.CHighLiteOutLine();
  EXPECT_EQ(Pixel(15, 10), Outline()) << "a restored first";
  EXPECT_EQ(Pixel(45, 10), HighColour());
  EXPECT_EQ(ScrObj::HighLite, &b);

  {
    ScrObj c(60, 10, 70, 20);
    // Takes the highlight from b. When c is destroyed at the end of the block the pointer becomes
    // null; it does not go back to b.
    c.CHighLiteOutLine();
  }
  EXPECT_EQ(ScrObj::HighLite, nullptr) << "the highlighted object is gone";
}

TEST_F(Objects, AssignmentCopiesIdentityButNeverTheLink) {
  ScrObj a(1, 2, 3, 4, Record, 5), b(7, 8, 9, 10);
  ScrObj other;
  // Linked before the assignment, so the last check would catch a copy that replaced next with the
  // null link of a.
  b.next = &other;
  b = a;
  EXPECT_EQ(b.ObjID, 5);
  EXPECT_EQ(b.sHandler, &Record);
  EXPECT_EQ(b.x1(), 1);
  EXPECT_EQ(b.y2(), 4);
  EXPECT_EQ(b.next, &other);
}

}  // namespace
