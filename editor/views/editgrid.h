#pragma once
// A magnified editing grid: the sprite of a current view slot with every pixel as a square
// cell; the drawing tools paint each pixel both in the view box and in its cell.
#include <cstdint>

#include "toolkit/button.h"

class ViewBox;

class EditGrid : public Button {
 public:
  int16_t cellX = -1, cellY = -1;  // top-left pixel of the current cell
  int16_t pixX = 0, pixY = 0;      // the current pixel inside the view box
  int16_t colour = -1;             // colour of the gesture under way
  int16_t gx, gy;                  // top-left pixel of the first cell
  int16_t cell = 4, half = 2;
  BBOOL capturing = 0;   // a drawing gesture is under way
  BBOOL relayout = 0;    // fit the rectangle to the sprite at the next redraw
  BBOOL lockY = 0;       // the row stays (key H)
  BBOOL lockX = 0;       // the column stays (key V)
  BYTE* undo = nullptr;  // the undo snapshot (a sprite buffer of SpriteBlock)
  ViewBox* view = nullptr;

  EditGrid(int x1, int y1, int x2, int y2, OBJH handler, WORD id, const char* caption = nullptr);
  ~EditGrid() override = default;

  void CFitCells();
  void CDrawMagnified();
  void CDrawCells(int background);
  void CPlotCurrent();
  void CPlotAt(int x, int y);
  void CTrackMouse();
  void CShowPosition();
  int CPickColor(BYTE button);
  void CBeginCapture();
  void CEndCapture();
  void CSaveArea(BYTE* bitmap);
  void CRestoreArea(BYTE* bitmap);
  void CTakeUndo();
  void CUndo();
  void CKey(int key);
  void CToolCursor();
  int CToolDispatch(Message* msg);
  int CPencil(Message* msg);
  int CShapeTool(Message* msg);  // line, circle and rectangle
  int CFillTool(Message* msg);
  int CSwapColorTool(Message* msg);
  // The end of a shape gesture on the release: 1 when a filled shape has ended it, else 0.
  int CFinishShape(int ax, int ay);

 private:
  bool CMagnify();
};

extern int16_t FillShapes;     // circle and rectangle draw filled (key F)
extern BBOOL ToolCursorShown;  // the tool's cursor shape is shown over a grid
extern BBOOL MouseSlow;        // which mouse speed the next key toggles to

// The cursor shape of a drawing tool (by its button id, filled or outline), or null.
const BYTE* ToolCursorShape(WORD tool, int filled);

int16_t GRIDHANDLER(Message* msg);
