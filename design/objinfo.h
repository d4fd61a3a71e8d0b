#pragma once
// The slot record of a designed object: the object and the texts the user attaches to it.
//
// The record owns its texts (heap, exact size, freed with it) but not the object. A null text
// is absent; in ObjSlots no text is ever empty, an empty one is held as null. BitmapFile and
// ClassName are never set by the layout editor, only freed.
#include "toolkit/object.h"

class ObjInfo {
 public:
  ScrObj* ObjPtr = nullptr;  // null: the slot is free
  char* comment1 = nullptr;
  char* comment2 = nullptr;
  char* Id_name = nullptr;
  char* name = nullptr;
  char* HandlerName = nullptr;
  char* BitmapFile = nullptr;
  char* ClassName = nullptr;

  ObjInfo() = default;
  // A work record: each of the seven texts a buffer of `size` bytes, emptied.
  explicit ObjInfo(int size);
  ~ObjInfo();
  ObjInfo(const ObjInfo&) = delete;

  // Takes copies of the source's present, non-empty user texts (its own are freed first), and
  // the source's object only when this record has none. BitmapFile and ClassName stay.
  ObjInfo& operator=(const ObjInfo& source);
  // Empties each present user text in place; frees nothing.
  void CClear();
  // Stores the pointers as given: copies nothing, frees nothing.
  void CSetInfo(char* idName, char* handlerName, char* objName, char* cmt1, char* cmt2,
                char* bitmapFile, char* className);
  // Frees the five user texts: they are absent afterwards.
  void CFreeTexts();

  // The five user texts in the order a layout file writes them.
  static constexpr int kUserTexts = 5;
  char** UserText(int i);
  const char* UserText(int i) const;
};
