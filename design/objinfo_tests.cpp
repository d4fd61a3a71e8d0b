// The slot record: copies of texts between records, and the work record of Load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "design/objinfo.h"

namespace {

// Checks which texts and which object an assignment takes over, and that clearing keeps the
// buffers. Text allocates each sample with new[], because the records free what CSetInfo gives
// them with delete[].
char* Text(const char* s) {
  char* t = new char[std::strlen(s) + 1];
  std::strcpy(t, s);
  return t;
}

TEST(ObjInfo, AssignmentCopiesThePresentTextsAndKeepsItsOwnObject) {
  // Objects on the stack will do, since a record never deletes ObjPtr.
  ScrObj mine(0, 0, 9, 9), theirs(1, 1, 8, 8);
  ObjInfo source;
  source.ObjPtr = &theirs;
  // The empty handler and the null comment are two kinds of missing text; both must end up null in
  // the target.
  source.CSetInfo(Text("ID_OK"), Text(""), Text("name"), nullptr, Text("c2"), Text("bmp"), nullptr);
  ObjInfo target;
  target.ObjPtr = &mine;
  target.CSetInfo(nullptr, Text("old handler"), nullptr, Text("old comment"), nullptr,
                  Text("target.bmp"), nullptr);

  target = source;
  EXPECT_EQ(target.ObjPtr, &mine);
  EXPECT_STREQ(target.Id_name, "ID_OK");
  EXPECT_NE(target.Id_name, source.Id_name) << "a copy of its own";
  EXPECT_EQ(target.HandlerName, nullptr) << "an empty text becomes absent";
  EXPECT_STREQ(target.name, "name");
  EXPECT_EQ(target.comment1, nullptr) << "its own texts are gone";
  EXPECT_STREQ(target.comment2, "c2");
  EXPECT_STREQ(target.BitmapFile, "target.bmp") << "left alone";

  ObjInfo empty;
  empty = source;
  EXPECT_EQ(empty.ObjPtr, &theirs) << "a free slot takes the object";
  empty = empty;
  EXPECT_STREQ(empty.name, "name") << "assigned to itself: unchanged";
  // The temporary has no texts and no object: the texts go, but the object already held stays.
  empty = ObjInfo();
  EXPECT_EQ(empty.name, nullptr);
  EXPECT_EQ(empty.ObjPtr, &theirs);
}

TEST(ObjInfo, TheWorkRecordHasBuffersThatClearEmptiesInPlace) {
  ObjInfo record(256);
  for (int i = 0; i < ObjInfo::kUserTexts; ++i) {
    ASSERT_NE(*record.UserText(i), nullptr);
    EXPECT_STREQ(*record.UserText(i), "");
  }
  // Keeps the address to show that CClear empties the same buffer instead of replacing it.
  char* name = record.name;
  std::strcpy(record.name, "something");
  record.CClear();
  EXPECT_EQ(record.name, name);
  EXPECT_STREQ(record.name, "");
}

}  // namespace
