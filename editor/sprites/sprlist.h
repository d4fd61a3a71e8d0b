#pragma once
// The editor's in-memory sprite library: a singly linked list of named sprites (PBMs) with a
// cursor, and its ".slb" file. The library panel's PanelLib and the start-up's icon library
// are two of these.
#include <cstdint>

#include "editor/sprites/sprheader.h"

class SprNode {
 public:
  BYTE* data = nullptr;  // the sprite, owned; null when the node holds none yet
  char name[kSprNameLen] = {};
  SprNode* next = nullptr;

  SprNode() = default;
  ~SprNode();  // frees data
  SprNode(const SprNode&) = delete;
  SprNode& operator=(const SprNode&) = delete;
};

class SprList {
 public:
  int16_t count = 0;
  int16_t index = 0;  // of the cursor node, from 0 at the head
  SprNode* head = nullptr;
  SprNode* tail = nullptr;
  SprNode* prev = nullptr;  // before the cursor; null at the head or when the cursor is not set
  SprNode* cur = nullptr;
  int16_t thumbCount = 0;  // display parameters of the panel that shows the list
  int16_t thumbStep = 0;
  int16_t firstThumbId = 0;
  SprNode* playPos = nullptr;  // the animation's play position
  char* fileName = nullptr;    // the library file's path, our own copy

  SprList();
  ~SprList();
  SprList(const SprList&) = delete;
  SprList& operator=(const SprList&) = delete;

  void Reset(SprNode* node);
  SprNode* InsertBefore();
  SprNode* InsertAfter();
  SprNode* Append();
  int DeleteCurrent();
  void DeleteAll();
  // A copy of the sprite (its own header's size) and the name into the cursor node; the
  // cursor's index, or -1 when no memory was left (nothing changed then).
  int16_t StoreSprite(const BYTE* data, const char* name);
  SprNode* Seek(int16_t i, BBOOL setCursor);
  SprNode* SeekName(const char* name, BBOOL setCursor);
  int16_t IndexOf(SprNode* node, BBOOL setCursor);
  BYTE* DataAt(int16_t i);
  BYTE* DataByName(const char* name);
  BYTE* CurrentData() const;
  void SetFileName(const char* path);
  void SetDisplay(int16_t count, int16_t step, int16_t firstId);

  // The library file: records written / read and counted, 0 on failure (see sprfile.cpp).
  int16_t WriteLib();
  // WriteLib, but -1 when the file was not written whole: a list without records writes 0
  // records when it succeeds, so only this tells its failure apart.
  int16_t WriteLibChecked();
  int16_t ReadLib();
};

// The node's sprite when a view slot can take it (1 to 16 columns, 1 to 64 rows), else null: a
// node without one, an empty one, or a larger one from a file that another program wrote.
// Every node's data holds at least the bytes its header describes: the reader takes no record
// cut short and StoreSprite copies whole sprites.
const BYTE* SlotSprite(const SprNode* node);

// The library that the panel shows; exists for the whole run.
extern SprList PanelLib;
