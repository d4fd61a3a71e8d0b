// The main screen: its objects in table order, their bindings, and the view manager's keys
// and message routing.
#include "editor/mainscreen.h"

#include "editor/commands/animation.h"
#include "editor/commands/colours.h"
#include "editor/commands/files.h"
#include "editor/commands/help.h"
#include "editor/commands/libfile.h"
#include "editor/commands/library.h"
#include "editor/commands/tools.h"
#include "editor/commands/transforms.h"
#include "editor/makehelp.h"
#include "editor/shell.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/button.h"
#include "toolkit/modex/vidmodex.h"

// Holds none of the table's objects until dos_main has called BUILDMAINSCREEN; BINDMAINSCREEN
// follows, and both come before EDITORINIT and CMgrLoop. MAKEHELPHANDLER compares CurrentMgr with
// this object's address.
MainViewMgr MainScreen;

namespace {

// Chooses the class that Make creates for a row. Place stands for a plain ScrObj, as the strips,
// the thumbnails and the panel gap use it.
enum class Kind { Grid, Button, View, Place };

// One table row, passed on unchanged to a constructor. Neighbouring areas may share an edge: the
// first thumbnail ends at x 285, where the fourth begins, so their order in the table counts
// there.
struct Entry {
  Kind kind;
  int x1, y1, x2, y2;
  WORD id;
  OBJH handler;
  // Read for Button rows only, and null there too when the button has no text; Make ignores it for
  // the other kinds.
  const char* caption;
};

// Registration order matters: where objects overlap, the one registered first wins.
// Strips and thumbnails are named by their first id: they follow it in order.
constexpr Entry kScreen[kMainObjectCount] = {
    {Kind::Grid, 1, 73, 130, 202, kLeftGridId, GRIDHANDLER, nullptr},
    {Kind::Button, 269, 94, 318, 159, kColorSelectorId, COLORSELECT, nullptr},
    {Kind::Grid, 136, 73, 265, 202, kRightGridId, GRIDHANDLER, nullptr},
    {Kind::View, 0, 0, 65, 65, kViewBox0Id, VIEWBOXHANDLER, nullptr},
    {Kind::View, 66, 0, 131, 65, kViewBox1Id, VIEWBOXHANDLER, nullptr},
    {Kind::Button, 270, 162, 317, 181, kPaletteButtonId, PALETTEBUTTON, nullptr},
    {Kind::View, 201, 0, 266, 65, kViewBox3Id, VIEWBOXHANDLER, nullptr},
    {Kind::View, 135, 0, 200, 65, kViewBox2Id, VIEWBOXHANDLER, nullptr},
    {Kind::Place, 0, 66, 65, 71, kFirstStripId, SLOTSTRIP, nullptr},
    {Kind::Place, 66, 66, 131, 71, kFirstStripId + 1, SLOTSTRIP, nullptr},
    {Kind::Place, 135, 66, 200, 71, kFirstStripId + 2, SLOTSTRIP, nullptr},
    {Kind::Place, 201, 66, 266, 71, kFirstStripId + 3, SLOTSTRIP, nullptr},
    {Kind::Button, 1, 205, 18, 222, kLoadId, PBMLOADSAVE, nullptr},
    {Kind::Button, 21, 205, 38, 222, kSaveId, PBMLOADSAVE, nullptr},
    {Kind::Button, 81, 205, 98, 222, kPencilId, TOOLSELECT, nullptr},
    {Kind::Button, 101, 205, 118, 222, kLineId, TOOLSELECT, nullptr},
    {Kind::Button, 281, 205, 298, 222, kDosShellId, DOSSHELL, nullptr},
    {Kind::Button, 61, 205, 78, 222, kUndoId, UNDOSPRITE, nullptr},
    {Kind::Button, 161, 205, 178, 222, kClearId, CLEARSPRITE, nullptr},
    {Kind::Button, 121, 205, 138, 222, kCircleId, TOOLSELECT, nullptr},
    {Kind::Button, 141, 205, 158, 222, kRectangleId, TOOLSELECT, nullptr},
    {Kind::Button, 201, 205, 218, 222, kRotateLeftId, ROTATEFLIP, nullptr},
    {Kind::Button, 270, 185, 287, 202, kPixelColorId, PIXELCOLOR, nullptr},
    {Kind::Place, 268, 29, 285, 46, kFirstThumbnailId, THUMBCLICK, nullptr},
    {Kind::Place, 268, 46, 285, 63, kFirstThumbnailId + 1, THUMBCLICK, nullptr},
    {Kind::Place, 268, 63, 285, 80, kFirstThumbnailId + 2, THUMBCLICK, nullptr},
    {Kind::Place, 285, 29, 302, 46, kFirstThumbnailId + 3, THUMBCLICK, nullptr},
    {Kind::Place, 285, 46, 302, 63, kFirstThumbnailId + 4, THUMBCLICK, nullptr},
    {Kind::Place, 285, 63, 302, 80, kFirstThumbnailId + 5, THUMBCLICK, nullptr},
    {Kind::Place, 302, 29, 319, 46, kFirstThumbnailId + 6, THUMBCLICK, nullptr},
    {Kind::Place, 302, 46, 319, 63, kFirstThumbnailId + 7, THUMBCLICK, nullptr},
    {Kind::Place, 302, 63, 319, 80, kFirstThumbnailId + 8, THUMBCLICK, nullptr},
    {Kind::Place, 279, 82, 308, 90, kPanelGapId, PANELGAP, nullptr},
    {Kind::Button, 281, 16, 290, 25, kLibPutId, LIBPUTGET, nullptr},
    {Kind::Button, 310, 82, 318, 90, kLibScrollRightId, LIBSCROLL, nullptr},
    {Kind::Button, 221, 205, 238, 222, kRotateRightId, ROTATEFLIP, nullptr},
    {Kind::Button, 241, 205, 258, 222, kFlipHId, ROTATEFLIP, nullptr},
    {Kind::Button, 261, 205, 278, 222, kFlipVId, ROTATEFLIP, nullptr},
    {Kind::Button, 181, 205, 198, 222, kFillId, TOOLSELECT, nullptr},
    {Kind::Button, 301, 205, 318, 222, kResizeId, RESIZESPRITE, nullptr},
    {Kind::Button, 269, 82, 277, 90, kLibScrollLeftId, LIBSCROLL, nullptr},
    {Kind::Button, 269, 16, 278, 25, kLibGetId, LIBPUTGET, nullptr},
    {Kind::Button, 41, 205, 58, 222, kAnimateId, ANIMATE, nullptr},
    {Kind::Button, 300, 185, 317, 202, kSwapColorsId, TOOLSELECT, nullptr},
    {Kind::Button, 297, 2, 318, 11, kLibDeleteId, LIBDELETE, "Del"},
    {Kind::Button, 269, 2, 290, 11, kLibInsertId, LIBINSERT, "Ins"},
    {Kind::Button, 225, 226, 253, 236, kInfoId, INFOBUTTON, "Info"},
    {Kind::Button, 290, 226, 318, 236, kQuitId, QUITEDITOR, "Quit"},
    {Kind::Button, 297, 16, 318, 25, kLibLoadSaveId, LIBLOADSAVE, "L/S"},
    {Kind::Button, 257, 226, 285, 236, kHelpId, HELPBUTTON, "Help"},
};

// Returns a new heap object, which BUILDMAINSCREEN hands straight to the manager. Place leaves the
// switch and gets the ScrObj below it.
Object* Make(const Entry& e) {
  switch (e.kind) {
    case Kind::Grid:
      return new EditGrid(e.x1, e.y1, e.x2, e.y2, e.handler, e.id);
    case Kind::Button:
      return new Button(e.x1, e.y1, e.x2, e.y2, e.handler, e.id, e.caption);
    case Kind::View:
      return new ViewBox(e.x1, e.y1, e.x2, e.y2, e.handler, e.id);
    case Kind::Place:
      break;
  }
  return new ScrObj(e.x1, e.y1, e.x2, e.y2, e.handler, e.id);
}

// The slot order on the screen, left to right.
constexpr WORD kSlotIds[kSlotCount] = {kViewBox0Id, kViewBox1Id, kViewBox2Id, kViewBox3Id};

}  // namespace

// Has to run before BINDMAINSCREEN, which finds these objects again by id. A second call would
// register another set under the same ids.
void BUILDMAINSCREEN(MainViewMgr* mgr) {
  for (const Entry& e : kScreen) mgr->CRegObject(Make(e));
}

// Connects the registered objects through their ids. The casts are unchecked and the results are
// used at once, so each id looked up here needs a table row of the matching Kind.
void BINDMAINSCREEN(MainViewMgr* mgr) {
  // Slot numbers follow kSlotIds, not the table, where box 3 comes before box 2. For i = 2 the box
  // is kViewBox2Id at x 135 to 200, and its strip kFirstStripId + 2 spans the same x range just
  // below it.
  for (int i = 0; i < kSlotCount; ++i) {
    ViewSlot[i] = static_cast<ViewBox*>(mgr->CGetObject(kSlotIds[i]));
    ViewSlot[i]->strip =
        static_cast<ScrObj*>(mgr->CGetObject(static_cast<WORD>(kFirstStripId + i)));
    ViewSlot[i]->slot = static_cast<int16_t>(i);
  }
  GridSlot[0] = static_cast<EditGrid*>(mgr->CGetObject(kLeftGridId));
  GridSlot[1] = static_cast<EditGrid*>(mgr->CGetObject(kRightGridId));
  // The grids start on the first two slots, linked in both directions: left grid with slot 0,
  // right grid with slot 1. Cells are fitted only after the grid has its box.
  for (int g = 0; g < 2; ++g) {
    GridSlot[g]->view = ViewSlot[g];
    ViewSlot[g]->grid = GridSlot[g];
    GridSlot[g]->CFitCells();
  }
  ColorListener = mgr->CGetObject(kPaletteButtonId);
  SelectorObj = mgr->CGetObject(kColorSelectorId);
  BINDLIBRARYPANEL(mgr);
}

// Serves all four strips, telling them apart by id. ACT_DRAWN paints the strip as a marker; any
// other action passes the mouse buttons to the view box that owns the strip.
int16_t SLOTSTRIP(Message* msg) {
  auto* strip = static_cast<ScrObj*>(msg->ToObj);
  const WORD id = strip->CGetID();
  if (msg->actId == ACT_DRAWN) {
    // Keeps the fill from painting over the pointer. ObjHandler shows the pointer again once no
    // message is waiting.
    if (strip->CMouseOnMe()) VgaMouseHide();
    // The left mark is tested first, so a strip that is both left and right takes the left colour.
    // A strip that is neither is filled with 0, which also wipes an earlier mark.
    const int colour = id == LeftStripID    ? DefColors[kLeftMarkColour]
                       : id == RightStripID ? DefColors[kRightMarkColour]
                                            : 0;
    strip->CClrContext(colour);
    return 0;
  }
  for (int i = 0; i < SlotCount; ++i)
    if (ViewSlot[i]->strip && ViewSlot[i]->strip->CGetID() == id)
      ViewSlot[i]->CSelect(msg->mouButton);
  return 0;
}

// Called by ObjHandler when no message is waiting. It returns at once without a key press, so
// ReadKey is not reached and the mouse still gets its turn.
void MainViewMgr::KeyBoardHandler() {
  if (!dos::kbhit()) return;
  const int key = ReadKey();
  switch (key) {
    case KEY_F11:
      // Takes effect with the next message that ObjHandler delivers. The pointer stays as it is
      // here, unlike for F1; MAKEHELPHANDLER sets the arrow while the mode lasts.
      EditorMode = kMakeHelpMode;
      break;
    case KEY_F1:
      EditorMode = kHelpMode;
      SETCURSORSHAPE(HelpCursor);
      break;
    case KEY_F2:
      TOGGLETEXTCOLORS();
      break;
    case KEY_F12:
      stop = 1;
      break;
    default:
      CSendMsg(WorkObj, ACT_KEY, nullptr, 0, key);
  }
}

// Does one step per call: either polls the keyboard and mouse, or delivers a single message.
// Waiting messages are thus used up before new input is read.
void MainViewMgr::ObjHandler() {
  if (!otoSender) {
    VgaMouseShow();
    KeyBoardHandler();
    MouseHandler();
    return;
  }
  Message* msg = AdvanceMsg();
  // A message without a receiver is skipped in every mode but still freed below.
  if (msg->ToObj) {
    // The mode is read afresh for each message, so a handler that changes it already affects the
    // next one.
    switch (EditorMode) {
      case kHelpMode:
        HELPMODEHANDLER(msg);
        break;
      case kMakeHelpMode:
        MAKEHELPHANDLER(msg);
        break;
      default:
        msg->ToObj->CCallHandler(msg);
    }
  }
  // The message ends here whichever handler took it: handlers must neither delete it nor keep its
  // pointer.
  delete msg;
}
