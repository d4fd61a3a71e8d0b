// Object lists, callbacks and the manager loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/manager.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using namespace tktest;

std::vector<ListNode*> Chain(const ObjList& list) {
  std::vector<ListNode*> out;
  for (ListNode* n = list.ObjHead; n; n = n->next) out.push_back(n);
  return out;
}

TEST(ObjLists, RemovalKeepsHeadTailAndCountRight) {
  // Given a, b, c registered in order, remove one and check the list that is left.
  struct Case {
    const char* name;
    int remove;
    std::vector<int> left;
  } cases[] = {{"head", 0, {1, 2}}, {"middle", 1, {0, 2}}, {"tail", 2, {0, 1}}};
  for (const Case& c : cases) {
    Object o[3] = {Object(nullptr, 10), Object(nullptr, 11), Object(nullptr, 12)};
    ObjList list;
    for (Object& obj : o) ASSERT_EQ(list.CRegObject(&obj), 1);
    list.Current = &o[c.remove];
    ASSERT_EQ(list.CUnRegObjByPtr(&o[c.remove]), 1) << c.name;
    std::vector<ListNode*> want;
    for (int i : c.left) want.push_back(&o[i]);
    EXPECT_EQ(Chain(list), want) << c.name;
    EXPECT_EQ(list.ObjHead, want.front()) << c.name;
    EXPECT_EQ(list.ObjTail, want.back()) << c.name;
    EXPECT_EQ(list.ObjTail->next, nullptr) << c.name;
    EXPECT_EQ(list.TotalObj, 2) << c.name;
    EXPECT_EQ(list.Current, nullptr) << c.name << ": the current node was removed";
    EXPECT_EQ(list.UnRegObj(&o[c.remove]), 0) << c.name << ": not there any more";
  }

  // A list of one: the same node is head, tail and Current, so removing it has to clear the lot.
  Object only(nullptr, 1);
  ObjList list(&only);
  EXPECT_EQ(list.TotalObj, 1);
  EXPECT_EQ(list.Current, &only);
  EXPECT_EQ(list.UnRegObj(&only), 1);
  EXPECT_EQ(list.ObjHead, nullptr);
  EXPECT_EQ(list.ObjTail, nullptr);
  EXPECT_EQ(list.TotalObj, 0);
  EXPECT_EQ(list.UnRegObj(nullptr), 0);
}

TEST(ObjLists, RegistrationRefusesDuplicatesButNotSharedIdentifiers) {
  Object first(nullptr, 7), second(nullptr, 7), other(nullptr, 8);
  ObjList list;
  EXPECT_EQ(list.CRegObject(&first), 1);
  EXPECT_EQ(list.CRegObject(&first), 0);
  EXPECT_EQ(list.TotalObj, 1);
  EXPECT_EQ(list.CRegObject(&second), 1);
  EXPECT_EQ(list.CRegObject(&other), 1);

  EXPECT_EQ(list.CGetObject(7), &first);
  EXPECT_EQ(list.CGetObject(9), nullptr);
  // Removal by identifier takes the first match from the head, so second, with the same 7, stays.
  EXPECT_EQ(list.CUnRegObjByID(7), 1);
  EXPECT_EQ(Chain(list), (std::vector<ListNode*>{&second, &other}));
  EXPECT_EQ(list.CUnRegObjByID(9), 0);
  EXPECT_EQ(list.TotalObj, 2);
}

// A manager whose ObjHandler counts passes and ends the loop after a limit, so that a
// callback that fails to stop it cannot hang the test.
class CountingMgr : public ObjMgr {
 public:
  int passes = 0;
  int limit = 50;
  void ObjHandler() override {
    if (++passes >= limit) stop = 1;
  }
};

std::string Calls;
std::vector<int16_t> Answers;  // what each callback answers, by its argument's ObjID

// ObjID serves twice, as the letter logged and as the index into Answers, so a test must fill
// Answers up to the highest ObjID it registers.
int16_t Cb(const Object* arg) {
  Calls += static_cast<char>('A' + arg->ObjID);
  return Answers[arg->ObjID];
}
// The same behaviour under another address: CRemoveInt finds nodes by function pointer, so
// callbacks that are to be removed separately need separate functions.
int16_t Cb2(const Object* arg) {
  return Cb(arg);
}
int16_t Cb3(const Object* arg) {
  return Cb(arg);
}

class Callbacks : public ToolkitTest {
 protected:
  Callbacks() { Calls.clear(); }
  Object arg[4] = {Object(nullptr, 0), Object(nullptr, 1), Object(nullptr, 2), Object(nullptr, 3)};
  CountingMgr mgr;
};

TEST_F(Callbacks, ResultsRemoveAndStop) {
  // Given global callbacks A, B and a private one C; B answers as each case says.
  struct Case {
    int16_t answer;
    int passes;         // passes the loop ran
    const char* calls;  // callbacks in the order they ran
    WORD globals_left;
  } cases[] = {
      {0, 3, "ABCABCABC", 2}, {-1, 3, "ABCACAC", 1},  {-2, 1, "ABC", 1},
      {-100, 1, "AB", 2},     {5, 3, "ABCABCABC", 2},
  };
  // B's -2 removes it and sets stop, but the pass goes on to C, giving ABC in one pass. With -100
  // the walk ends at B and C is skipped, giving AB, while both global nodes stay. An unlisted
  // answer such as 5 counts as staying.
  for (const Case& c : cases) {
    ResetToolkit();
    Calls.clear();
    Answers = {0, c.answer, 0};
    mgr.passes = 0;
    mgr.limit = 3;
    mgr.CRegInt(Cb, &arg[0], 0);
    mgr.CRegInt(Cb2, &arg[1], 0);
    mgr.CRegInt(Cb3, &arg[2], 1);
    EXPECT_EQ(mgr.CMgrLoop(), 0);
    EXPECT_EQ(mgr.passes, c.passes) << c.answer << ": ObjHandler runs in every pass";
    EXPECT_EQ(Calls, c.calls) << c.answer;
    EXPECT_EQ(ObjMgr::InterCList.TotalObj, c.globals_left) << c.answer;
    EXPECT_EQ(CurrentMgr, nullptr);
    // mgr lives through the cases, so its private node is taken out by hand; otherwise the next
    // case would run C twice in a pass.
    EXPECT_EQ(mgr.CUnRegInt(Cb3, 1), 1);
  }
}

TEST_F(Callbacks, MinusOneRemovesTheFirstRegistrationOfThatFunction) {
  Answers = {0, -1, 0, 0};
  mgr.CRegInt(Cb, &arg[0], 0);  // answers 0, but is the first node with Cb
  mgr.CRegInt(Cb, &arg[1], 0);  // answers -1
  mgr.CRegInt(Cb2, &arg[2], 0);
  mgr.limit = 1;
  mgr.CMgrLoop();
  EXPECT_EQ(Calls, "ABC");
  ASSERT_EQ(ObjMgr::InterCList.TotalObj, 2);
  auto* first = static_cast<InterCs*>(ObjMgr::InterCList.ObjHead);
  EXPECT_EQ(first->ObjIntCPtr, &arg[1]) << "A's registration went, B's stayed";
  EXPECT_EQ(mgr.CUnRegInt(Cb, 0), 1);
  EXPECT_EQ(mgr.CUnRegInt(Cb, 0), 0);
  EXPECT_EQ(mgr.CUnRegInt(Cb2, 1), 0) << "not in the private list";
}

TEST_F(Callbacks, AStopBeforeTheLoopIsForgotten) {
  mgr.CStopLoop();
  mgr.limit = 4;
  // CMgrLoop clears stop on entry; otherwise the loop would end here without a pass.
  mgr.CMgrLoop();
  EXPECT_EQ(mgr.passes, 4);
}

// The outer manager runs an inner loop from its first pass, as a dialog's handler would.
class OuterMgr : public CountingMgr {
 public:
  CountingMgr* inner = nullptr;
  std::string seen_in_inner;
  void ObjHandler() override {
    // The base handler below raises passes, so this holds in the first pass alone. The log is
    // handed over and cleared here, which leaves Calls with what ran after the inner loop.
    if (passes == 0) {
      inner->CMgrLoop();
      seen_in_inner = Calls;
      Calls.clear();
    }
    CountingMgr::ObjHandler();
  }
};

TEST_F(Callbacks, InnerLoopRunsGlobalsButPausesTheOuterPrivates) {
  Answers = {0, 0, 0, 0};
  OuterMgr outer;
  CountingMgr inner;
  outer.inner = &inner;
  inner.limit = 2;
  outer.limit = 2;
  outer.CRegInt(Cb, &arg[0], 0);
  outer.CRegInt(Cb, &arg[1], 1);  // the outer manager's own
  inner.CRegInt(Cb, &arg[2], 1);  // the inner manager's own

  // Outer pass 1 logs A and B; the two inner passes log A and C each, since CMgrLoop walks the
  // private list of its own manager. B returns in outer pass 2.
  outer.CMgrLoop();
  EXPECT_EQ(outer.seen_in_inner, "ABACAC") << "outer pass 1, then the inner loop's two passes";
  EXPECT_EQ(Calls, "AB");
  EXPECT_EQ(CurrentMgr, nullptr);
}

ObjMgr* InnerOfTest = nullptr;
int16_t StopInInner(const Object*) {
  Calls += 'S';
  // The stop of -2 acts on CurrentMgr, so the callback waits until the inner manager is the
  // running one; in the outer loop it answers 0 and stays.
  return CurrentMgr == InnerOfTest ? -2 : 0;
}

TEST_F(Callbacks, AStopInsideTheInnerLoopStopsOnlyThatLoop) {
  OuterMgr outer;
  CountingMgr inner;
  outer.inner = &inner;
  InnerOfTest = &inner;
  outer.limit = 3;
  outer.CRegInt(StopInInner, nullptr, 0);
  outer.CMgrLoop();
  // The inner loop ends after the pass that stopped it. CMgrLoop then puts the outer manager back
  // in CurrentMgr, and as the callback did not set that one's stop, it runs to its limit of 3.
  EXPECT_EQ(inner.passes, 1);
  EXPECT_EQ(outer.passes, 3);
  EXPECT_EQ(outer.seen_in_inner, "SS") << "outer pass 1, then removed in the inner loop";
  EXPECT_EQ(ObjMgr::InterCList.TotalObj, 0);
}

TEST_F(Callbacks, ACallbackRegisteredDuringAPassRunsInThatPass) {
  // Functions of a local struct cannot use the test's automatic variables, hence the static target
  // and order.
  static ObjMgr* target;
  static std::string order;
  order.clear();
  target = &mgr;
  struct Local {
    static int16_t Last(const Object*) {
      order += 'L';
      return -1;
    }
    static int16_t Adder(const Object*) {
      order += 'R';
      target->CRegInt(Last, nullptr, 0);
      return -1;
    }
  };
  mgr.CRegInt(Local::Adder, nullptr, 0);
  // Cb has to follow Adder: the walk has already read Cb as the next node when Last is appended,
  // and gets to Last through it. The three callbacks answer -1, so pass 2 has nothing to call.
  mgr.CRegInt(Cb, &arg[0], 0);
  Answers = {-1};
  mgr.limit = 2;
  mgr.CMgrLoop();
  EXPECT_EQ(order, "RL");
  EXPECT_EQ(ObjMgr::InterCList.TotalObj, 0);
}

TEST_F(Callbacks, AManagerFreesItsPrivateCallbacks) {
  auto* temp = new CountingMgr;
  EXPECT_EQ(temp->CRegInt(Cb, &arg[0], 1), 1);
  EXPECT_EQ(temp->CRegInt(Cb, &arg[0], 1), 1) << "the same function again is its own node";
  EXPECT_EQ(temp->PrivateInterCList.TotalObj, 2);
  delete temp;  // the sanitizer build reports a leak if the nodes stay
}

}  // namespace
