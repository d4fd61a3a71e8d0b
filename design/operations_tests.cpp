// The object operations in-process: what the toolkit is left holding of an object that was
// deleted or cut, and the object info dialog's refusal of an object below the base.
#include <gtest/gtest.h>

#include "design/canvas.h"
#include "design/design_test_support.h"
#include "design/infodialog.h"
#include "design/operations.h"
#include "toolkit/strbox.h"

namespace {

class Operations : public design_testing::DesignTest {
 protected:
  ScrObj* Make() {
    NewObjType = kTypeStrBox;
    int made = -1;
    CreateObject(12, 32, 52, 72, 0, &made);
    return made >= 0 ? ObjSlots[made].ObjPtr : nullptr;
  }
  static bool Queued(const Object* obj, int act = -2) {
    for (const Message* m = ViewMgr::otoSender; m; m = m->next)
      if ((m->ToObj == obj || !obj) && (act == -2 || m->actId == act)) return true;
    return false;
  }
};

TEST_F(Operations, NothingPointsAtAnObjectThatWasDeletedOrCut) {
  for (const int16_t operation : {kOperDelete, kOperCut}) {
    SCOPED_TRACE(operation == kOperDelete ? "delete" : "cut");
    ResetToolkitStatics();
    ScrObj* obj = Make();
    ASSERT_NE(obj, nullptr);
    ClipBoard = 0;
    OperType = operation;
    obj->CSetHandler(DOOBJOPER);
    // Under the mouse, just left by it, highlighted, with its redraw still queued.
    ViewMgr::WorkObj = ViewMgr::sentoff = obj;
    ScrObj::HighLite = obj;
    editMgr.Current = obj;
    ASSERT_TRUE(Queued(obj));

    Message click(obj, ACT_MOUSE, nullptr, MB_RELEASED | MB_LEFT, 0);
    DOOBJOPER(&click);
    EXPECT_EQ(ViewMgr::WorkObj, nullptr);
    EXPECT_EQ(ViewMgr::sentoff, nullptr);
    EXPECT_EQ(ScrObj::HighLite, &editMgr) << "the canvas, drawn anew";
    EXPECT_EQ(editMgr.Current, nullptr);
    EXPECT_EQ(editMgr.ObjHead, nullptr);
    if (operation == kOperDelete) {
      EXPECT_EQ(ObjSlots[0].ObjPtr, nullptr);
      EXPECT_EQ(ClipBoard, -1) << "the clipboard named the deleted object's slot";
    } else {
      EXPECT_FALSE(Queued(obj)) << "nothing will draw the cut object";
      EXPECT_EQ(ObjSlots[0].ObjPtr, obj);
      EXPECT_EQ(ClipBoard, 0);
      EXPECT_EQ(obj->sHandler, &StrBox::CStrBoxHand) << "its own handler back";
    }
    EXPECT_EQ(Operating, 0);
  }
}

TEST_F(Operations, ObjectInfoOpensOnlyForAnObjectInItsSlotRange) {
  ScrObj* obj = Make();
  ASSERT_NE(obj, nullptr);
  struct Case {
    int16_t base;
    const char* err;
  };
  // 300 - 301 is below the base; 300 - (-300) lies beyond the 500 slots.
  for (const Case& c : {Case{301, "index -1 negative. ObjectInfo!\n"}, Case{-300, ""}}) {
    CustomBaseID = c.base;
    testing::internal::CaptureStderr();
    Message start(obj, ACT_START, nullptr, MB_RELEASED | MB_LEFT, 0);
    OBJECTINFO(&start);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_FALSE(Queued(nullptr, ACT_OPEN)) << "no dialog";
  }
}

}  // namespace
