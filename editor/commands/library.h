#pragma once
// The library panel: nine 16 x 16 thumbnails of PanelLib, numbered down the columns from
// PanelTop, the current sprite's one outlined; the arrows scroll by a column of three; Get and
// Put copy between the library's current sprite and a current view slot (the left button the
// left slot, the right button the right one); Ins inserts an empty sprite before (left) or
// after (right) the current one; Del deletes it (left) or, after a question, all (right).
// Loading and saving the library through L/S is in libfile.h.
#include <cstdint>

#include "toolkit/object.h"

class SprList;
class SprNode;
class ViewMgr;

extern int16_t PanelTop;        // the library index that thumbnail 0 shows
extern ScrObj* HighlightThumb;  // the thumbnail outlined as the current sprite, or null

// Finds the nine thumbnails among the main screen's objects, once, after it is built.
void BINDLIBRARYPANEL(ViewMgr* mgr);

// Redraws the nine thumbnails from PanelTop and the highlight. PanelTop moves first when the
// current sprite lies outside the nine, so that the highlight is on the thumbnail that shows it.
void ShowPanel(SprList& lib);
// One thumbnail: the node's sprite stretched to 16 x 16; colour 0 for a node without a sprite a
// view slot could take; the background colour for no node.
void DrawThumb(ScrObj* thumb, const SprNode* node);

int16_t THUMBCLICK(Message* msg);
int16_t PANELGAP(Message* msg);
int16_t LIBPUTGET(Message* msg);
int16_t LIBSCROLL(Message* msg);
int16_t LIBDELETE(Message* msg);
int16_t LIBINSERT(Message* msg);
