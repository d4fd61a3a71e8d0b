// Creating designed objects in their slots, and snapping.
#include <gtest/gtest.h>

#include <cstring>

#include "design/canvas.h"
#include "design/design_test_support.h"

namespace {

// The base constructor resets the toolkit's state before this body runs, so the type set here
// still holds when the test starts.
class Canvas : public design_testing::DesignTest {
 protected:
  Canvas() { NewObjType = kTypeButton; }
};

// Makes a writable heap copy with new[]. The slot given it by CSetInfo holds the pointer until
// CreateObject calls CFreeTexts on that slot.
char* Text(const char* s) {
  char* t = new char[std::strlen(s) + 1];
  std::strcpy(t, s);
  return t;
}

TEST_F(Canvas, DrawnObjectsAreOrderedAndAtLeastFourPixelsDescribedOnesAsGiven) {
  struct Case {
    Placement how;
    int16_t x1, y1, x2, y2;
    bool made;
    int16_t rx1, ry1, rx2, ry2;
  };
  // The limit is on the difference of the corners: 10 to 14 gives 4 and passes, 10 to 13 gives 3
  // and is dropped. Rows that make nothing leave the expected corners at zero, and the loop skips
  // them.
  const Case cases[] = {
      {Placement::kDrawn, 12, 32, 52, 72, true, 12, 32, 52, 72},
      {Placement::kDrawn, 52, 72, 12, 32, true, 12, 32, 52, 72},
      {Placement::kDrawn, 10, 30, 14, 34, true, 10, 30, 14, 34},
      {Placement::kDrawn, 10, 30, 13, 70, false},
      {Placement::kDrawn, 10, 30, 50, 33, false},
      {Placement::kDescribed, 10, 30, 11, 31, true, 10, 30, 11, 31},
      {Placement::kDescribed, 5, 25, 5, 25, true, 5, 25, 5, 25},
      {Placement::kDescribed, 52, 72, 12, 32, true, 52, 72, 12, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    // Every case expects slot 0, so the previous case's object must be gone first. The type is
    // chosen again after the reset, as in the constructor.
    ResetToolkitStatics();
    NewObjType = kTypeButton;
    // CreateObject reports only -1 or a slot index, so -2 would show that it never wrote the
    // result.
    int made = -2;
    const WORD id = CreateObject(c.x1, c.y1, c.x2, c.y2, 0, &made, c.how);
    EXPECT_EQ(made, c.made ? 0 : -1);
    EXPECT_EQ(id, c.made ? 300 : 0);
    if (!c.made) {
      EXPECT_EQ(editMgr.TotalObj, 0);
      continue;
    }
    const ScrObj* obj = ObjSlots[0].ObjPtr;
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->identify(), ID_BUTTON);
    EXPECT_EQ((std::array<int, 4>{obj->x1(), obj->y1(), obj->x2(), obj->y2()}),
              (std::array<int, 4>{c.rx1, c.ry1, c.rx2, c.ry2}));
    EXPECT_EQ(editMgr.ObjHead, obj);
  }
}

TEST_F(Canvas, SlotsAreTheFirstFreeOneOrTheOneAskedFor) {
  // Slot 3 is index 2, hence 300 + 2 = 302. The later 0 and -7 both take the first free index, 0
  // and then 1.
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 3), 302);
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 0), 300);
  EXPECT_EQ(CreateObject(12, 32, 52, 72, -7), 301);
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 500), 799);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 3), 0) << "taken";
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 501), 0) << "beyond the slots";
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error in CreateObject, bug!.\nError in CreateObject, bug!.\n");
  // The type is checked before a slot is looked for, so this returns without printing.
  NewObjType = kTypeNone;
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 0), 0) << "no type, no message";
  EXPECT_EQ(editMgr.TotalObj, 4);
}

TEST_F(Canvas, AFailureIsToldApartFromSlotZeroWhenTheBaseIsZero) {
  CustomBaseID = 0;
  int made = -2;
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 1, &made), 0);
  EXPECT_EQ(made, 0) << "slot 0, identifier 0";
  testing::internal::CaptureStdout();
  // Slot 1 is now taken; made goes back to -1 before any check, replacing the 0 of the first call.
  EXPECT_EQ(CreateObject(12, 32, 52, 72, 1, &made), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(made, -1) << "the same result, but nothing made";
}

TEST_F(Canvas, ANewObjectInAFreedSlotStartsWithoutTexts) {
  // A deleted object leaves its slot free with its texts.
  ObjSlots[0].CSetInfo(Text("ID_GONE"), Text("Gone"), Text("gone"), Text("c1"), Text("c2"), nullptr,
                       nullptr);
  int made = -1;
  // A slot counts as free when its ObjPtr is null, whatever texts it holds, so this call lands in
  // slot 0.
  CreateObject(12, 32, 52, 72, 0, &made);
  ASSERT_EQ(made, 0);
  for (int i = 0; i < ObjInfo::kUserTexts; ++i)
    EXPECT_EQ(*ObjSlots[0].UserText(i), nullptr) << "text " << i;
}

}  // namespace
