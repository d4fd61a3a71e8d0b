#pragma once
// The rasterisers of the line, rectangle and circle tools. Every point goes to the grid's
// CPlotAt (the pixel in the view box and its magnified cell), which paints nothing outside the
// bound sprite; the circle also clips itself to the sprite area.
#include <cstdint>

class EditGrid;
class ViewBox;

class ShapeDrawer {
 public:
  int16_t d = 0;         // the decision value
  int16_t x = 0, y = 0;  // the current point, or the circle's offsets
  int16_t cx = 0, cy = 0;
  int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // the clip box, inclusive
  EditGrid* grid = nullptr;

  void CPlot8();
  // The midpoint circle of radius r around (cx, cy), cut at the sprite's edge.
  void CCircle(int cx, int cy, int r, const ViewBox* view, EditGrid* g);
  // The same circle filled: every pixel of each row between the circle's outermost points.
  void CDisc(int cx, int cy, int r, const ViewBox* view, EditGrid* g);
  void CRectangle(int x0, int y0, int x1, int y1, EditGrid* g);
  // Bresenham's line, both ends included.
  void CLine(int x0, int y0, int x1, int y1, EditGrid* g);
  static void CSwap(int16_t& a, int16_t& b);

 private:
  void CClipTo(const ViewBox* view);
};

extern ShapeDrawer gShapeDrawer;
