// The slot record: its texts, copied between records and emptied for reuse.
#include "design/objinfo.h"

#include <cstring>
#include <new>

namespace {

// Manages the texts a slot record owns, as fixed-size buffers in a work record or exact copies
// after an assignment. Freeing, emptying and copying all loop over UserText, which fixes the order
// of the five user texts. Allocation does not throw, so running out of memory looks like an absent
// text.
char* NewBuffer(int size) {
  return size > 0 ? new (std::nothrow) char[static_cast<size_t>(size)] : nullptr;
}

// An exact-size copy of a present, non-empty text; null otherwise (or without memory).
char* CopyText(const char* text) {
  if (!text || !*text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[n];
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

// The size includes the terminator: 256 leaves room for 255 characters. Zero or less leaves all
// seven null.
ObjInfo::ObjInfo(int size)
    : comment1(NewBuffer(size)),
      comment2(NewBuffer(size)),
      Id_name(NewBuffer(size)),
      name(NewBuffer(size)),
      HandlerName(NewBuffer(size)),
      BitmapFile(NewBuffer(size)),
      ClassName(NewBuffer(size)) {
  CClear();
  // The two texts CClear leaves alone start empty too.
  if (BitmapFile) BitmapFile[0] = '\0';
  if (ClassName) ClassName[0] = '\0';
}

ObjInfo::~ObjInfo() {
  CFreeTexts();
  delete[] BitmapFile;
  delete[] ClassName;
}

// Gives the member's address so callers can replace the pointer; i must be 0 to 4.
char** ObjInfo::UserText(int i) {
  char** texts[kUserTexts] = {&Id_name, &HandlerName, &name, &comment1, &comment2};
  return texts[i];
}

const char* ObjInfo::UserText(int i) const {
  const char* texts[kUserTexts] = {Id_name, HandlerName, name, comment1, comment2};
  return texts[i];
}

void ObjInfo::CFreeTexts() {
  for (int i = 0; i < kUserTexts; ++i) {
    char** text = UserText(i);
    delete[] * text;
    *text = nullptr;
  }
}

void ObjInfo::CClear() {
  for (int i = 0; i < kUserTexts; ++i)
    if (char* text = *UserText(i)) text[0] = '\0';
}

ObjInfo& ObjInfo::operator=(const ObjInfo& source) {
  // Without this, CFreeTexts would free the very texts about to be copied.
  if (&source == this) return *this;
  if (!ObjPtr) ObjPtr = source.ObjPtr;
  CFreeTexts();
  // A work record loses its large buffers here and gets exact-size copies or nulls.
  for (int i = 0; i < kUserTexts; ++i) *UserText(i) = CopyText(source.UserText(i));
  return *this;
}

void ObjInfo::CSetInfo(char* idName, char* handlerName, char* objName, char* cmt1, char* cmt2,
                       char* bitmapFile, char* className) {
  // The record now owns these pointers and frees them with delete[], so they must come from new
  // char[].
  Id_name = idName;
  HandlerName = handlerName;
  name = objName;
  comment1 = cmt1;
  comment2 = cmt2;
  BitmapFile = bitmapFile;
  ClassName = className;
}
