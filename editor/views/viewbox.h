#pragma once
// A view box: one view slot's sprite at actual size inside a frame. The slot's sprite buffer
// is the store; the screen inside the box is its working copy, captured back after each edit.
#include <cstdint>

#include "editor/sprites/sprheader.h"
#include "toolkit/object.h"

class EditGrid;

class ViewBox : public ScrObj {
 public:
  int16_t width = 32, height = 32;  // the sprite's size in pixels
  int16_t cell = 4;                 // cell size of the grid that last fitted this sprite
  int16_t slot = 0;                 // index in ViewSlot
  int16_t x0, y0;                   // screen position of the sprite's top-left pixel
  ScrObj* strip = nullptr;          // the slot strip under the box
  BYTE* buffer = nullptr;           // this slot's PBM (a sprite buffer of SpriteBlock)
  EditGrid* grid = nullptr;         // the grid bound to the slot; null when not current
  char name[kSprNameLen] = {};      // the sprite's name, written by the loaders

  ViewBox(int x1, int y1, int x2, int y2, OBJH handler, WORD id);
  ~ViewBox() override = default;

  void CDraw();
  void CPutSprite();
  void CDrawFrame(int colour);
  void CCapture();
  void CResize(int w, int h);
  void CLoad(const BYTE* source);  // source: a PBM that fits a sprite buffer, or null
  void CRefresh();
  void CSelect(BYTE button);
  void CBindGrid(EditGrid* g);
  int CEdgeZone();
  // One pixel with wrap-around, direction 1 left, 2 right, 3 up, 4 down: a held left button
  // steps once a tick, a completed right click once; one undo takes a whole gesture back.
  void CShift(BYTE button, int direction);
  // Flips and quarter turns of the buffer; they take no undo snapshot. A turn keeps the size
  // and turns the largest square, left-hand (left turn: the right-hand one) or top one.
  void CFlipH();
  void CFlipV();
  void CRotateLeft();
  void CRotateRight();
};

extern int16_t EdgeDir;         // edge zone of the box under the mouse: 0 none, 1..4 l r t b
extern int16_t EdgeRecheck;     // recompute EdgeDir at the next message
extern int16_t ShiftSnapTaken;  // the shift gesture under way has taken its undo snapshot

// The cursor shape of an edge zone: the outward arrows for 1..4, the arrow cursor for 0.
const BYTE* EdgeCursorShape(int zone);

int16_t VIEWBOXHANDLER(Message* msg);
