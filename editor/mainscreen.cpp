// The main screen: its objects in table order, their bindings, and the view manager's keys
// and message routing.
#include "editor/mainscreen.h"

#include "editor/commands.h"
#include "editor/startup.h"
#include "editor/state/state.h"
#include "editor/views/editgrid.h"
#include "editor/views/viewbox.h"
#include "platform/modex/modex.h"
#include "platform/pc/dos.h"
#include "toolkit/button.h"
#include "toolkit/modex/vidmodex.h"

MainViewMgr MainScreen;

namespace {

enum class Kind { Grid, Button, View, Place };

struct Entry {
  Kind kind;
  int x1, y1, x2, y2;
  WORD id;
  OBJH handler;
  const char* caption;
};

// Registration order matters: where objects overlap, the one registered first wins.
constexpr Entry kScreen[kMainObjectCount] = {
    {Kind::Grid, 1, 73, 130, 202, 300, GRIDHANDLER, nullptr},
    {Kind::Button, 269, 94, 318, 159, 301, COLORSELECT, nullptr},
    {Kind::Grid, 136, 73, 265, 202, 302, GRIDHANDLER, nullptr},
    {Kind::View, 0, 0, 65, 65, 303, VIEWBOXHANDLER, nullptr},
    {Kind::View, 66, 0, 131, 65, 304, VIEWBOXHANDLER, nullptr},
    {Kind::Button, 270, 162, 317, 181, 305, PALETTEBUTTON, nullptr},
    {Kind::View, 201, 0, 266, 65, 306, VIEWBOXHANDLER, nullptr},
    {Kind::View, 135, 0, 200, 65, 307, VIEWBOXHANDLER, nullptr},
    {Kind::Place, 0, 66, 65, 71, 308, SLOTSTRIP, nullptr},
    {Kind::Place, 66, 66, 131, 71, 309, SLOTSTRIP, nullptr},
    {Kind::Place, 135, 66, 200, 71, 310, SLOTSTRIP, nullptr},
    {Kind::Place, 201, 66, 266, 71, 311, SLOTSTRIP, nullptr},
    {Kind::Button, 1, 205, 18, 222, 312, PBMLOADSAVE, nullptr},
    {Kind::Button, 21, 205, 38, 222, 313, PBMLOADSAVE, nullptr},
    {Kind::Button, 81, 205, 98, 222, 314, TOOLSELECT, nullptr},
    {Kind::Button, 101, 205, 118, 222, 315, TOOLSELECT, nullptr},
    {Kind::Button, 281, 205, 298, 222, 316, DOSSHELL, nullptr},
    {Kind::Button, 61, 205, 78, 222, 317, UNDOSPRITE, nullptr},
    {Kind::Button, 161, 205, 178, 222, 318, CLEARSPRITE, nullptr},
    {Kind::Button, 121, 205, 138, 222, 319, TOOLSELECT, nullptr},
    {Kind::Button, 141, 205, 158, 222, 320, TOOLSELECT, nullptr},
    {Kind::Button, 201, 205, 218, 222, 321, ROTATEFLIP, nullptr},
    {Kind::Button, 270, 185, 287, 202, 322, PIXELCOLOR, nullptr},
    {Kind::Place, 268, 29, 285, 46, 323, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 268, 46, 285, 63, 324, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 268, 63, 285, 80, 325, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 285, 29, 302, 46, 326, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 285, 46, 302, 63, 327, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 285, 63, 302, 80, 328, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 302, 29, 319, 46, 329, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 302, 46, 319, 63, 330, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 302, 63, 319, 80, 331, THUMBNAILHANDLER, nullptr},
    {Kind::Place, 279, 82, 308, 90, 332, PANELGAP, nullptr},
    {Kind::Button, 281, 16, 290, 25, 333, LIBPUTGET, nullptr},
    {Kind::Button, 310, 82, 318, 90, 334, LIBSCROLL, nullptr},
    {Kind::Button, 221, 205, 238, 222, 335, ROTATEFLIP, nullptr},
    {Kind::Button, 241, 205, 258, 222, 336, ROTATEFLIP, nullptr},
    {Kind::Button, 261, 205, 278, 222, 337, ROTATEFLIP, nullptr},
    {Kind::Button, 181, 205, 198, 222, 338, TOOLSELECT, nullptr},
    {Kind::Button, 301, 205, 318, 222, 339, RESIZESPRITE, nullptr},
    {Kind::Button, 269, 82, 277, 90, 340, LIBSCROLL, nullptr},
    {Kind::Button, 269, 16, 278, 25, 341, LIBPUTGET, nullptr},
    {Kind::Button, 41, 205, 58, 222, 342, ANIMATE, nullptr},
    {Kind::Button, 300, 185, 317, 202, 343, TOOLSELECT, nullptr},
    {Kind::Button, 297, 2, 318, 11, 344, LIBDELETE, "Del"},
    {Kind::Button, 269, 2, 290, 11, 345, LIBINSERT, "Ins"},
    {Kind::Button, 225, 226, 253, 236, 346, INFOBUTTON, "Info"},
    {Kind::Button, 290, 226, 318, 236, 347, QUITEDITOR, "Quit"},
    {Kind::Button, 297, 16, 318, 25, 348, LIBLOADSAVE, "L/S"},
    {Kind::Button, 257, 226, 285, 236, 349, HELPBUTTON, "Help"},
};

// Main-screen id and the ToolIcons index of its icon.
constexpr struct {
  WORD id;
  int icon;
} kIcons[] = {{312, 0},  {313, 1},  {314, 4},  {315, 6},  {316, 3},  {317, 2},
              {318, 8},  {319, 5},  {320, 7},  {321, 10}, {322, 9},  {333, 20},
              {334, 18}, {335, 11}, {336, 12}, {337, 13}, {338, 14}, {339, 15},
              {340, 19}, {341, 21}, {342, 16}, {343, 17}};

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

// The slot order on the screen, left to right: 303, 304, 307, 306.
constexpr WORD kSlotIds[kSlotCount] = {303, 304, 307, 306};

}  // namespace

void BUILDMAINSCREEN(MainViewMgr* mgr) {
  for (const Entry& e : kScreen) mgr->CRegObject(Make(e));
}

void BINDMAINSCREEN(MainViewMgr* mgr) {
  for (int i = 0; i < kSlotCount; ++i) {
    ViewSlot[i] = static_cast<ViewBox*>(mgr->CGetObject(kSlotIds[i]));
    ViewSlot[i]->strip =
        static_cast<ScrObj*>(mgr->CGetObject(static_cast<WORD>(kFirstStripId + i)));
    ViewSlot[i]->slot = static_cast<int16_t>(i);
  }
  GridSlot[0] = static_cast<EditGrid*>(mgr->CGetObject(kLeftGridId));
  GridSlot[1] = static_cast<EditGrid*>(mgr->CGetObject(kRightGridId));
  for (int g = 0; g < 2; ++g) {
    GridSlot[g]->view = ViewSlot[g];
    ViewSlot[g]->grid = GridSlot[g];
    GridSlot[g]->CFitCells();
  }
  ColorListener = mgr->CGetObject(kPaletteButtonId);
  SelectorObj = mgr->CGetObject(kColorSelectorId);
}

const BYTE* IconOfId(WORD id) {
  for (const auto& i : kIcons)
    if (i.id == id) return ToolIcons[i.icon];
  return nullptr;
}

int16_t PAINTICON(Message* msg) {
  if (msg->actId != ACT_DRAWN) return 0;
  auto* target = dynamic_cast<ScrObj*>(msg->ToObj);
  const BYTE* icon = target ? IconOfId(target->CGetID()) : nullptr;
  if (!icon) return 0;
  const int columns = icon[0], rows = icon[1];
  const int x = target->x1() + (target->x2() - target->x1() - 4 * columns + 1) / 2;
  const int y = target->y1() + (target->y2() - target->y1() - rows + 1) / 2;
  // The cursor keeps the pixels under it; an icon drawn under a shown one would be lost.
  VgaMouseHide();
  VgaPutBitmapMasked(x, y, ActivePage, icon);
  return 0;
}

int16_t SLOTSTRIP(Message* msg) {
  auto* strip = static_cast<ScrObj*>(msg->ToObj);
  const WORD id = strip->CGetID();
  if (msg->actId == ACT_DRAWN) {
    if (strip->CMouseOnMe()) VgaMouseHide();
    const int colour = id == LeftStripID ? DefColors[7] : id == RightStripID ? DefColors[11] : 0;
    strip->CClrContext(colour);
    return 0;
  }
  for (int i = 0; i < SlotCount; ++i)
    if (ViewSlot[i]->strip && ViewSlot[i]->strip->CGetID() == id)
      ViewSlot[i]->CSelect(msg->mouButton);
  return 0;
}

int16_t HELPBUTTON(Message* msg) {
  if (Button::CAction(msg, 1) != 0x80) return 0;
  EditorMode = 1;
  VgaMouseCursor(HelpCursor, DefColors[8] & 0xFF);
  return 0;
}

void MainViewMgr::KeyBoardHandler() {
  if (!dos::kbhit()) return;
  int key = dos::getch();
  if (key == 0) key = KEY_EXTENDED + dos::getch();
  switch (key) {
    case KEY_F11:
      EditorMode = 2;
      break;
    case KEY_F1:
      EditorMode = 1;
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

void MainViewMgr::ObjHandler() {
  if (!otoSender) {
    VgaMouseShow();
    KeyBoardHandler();
    MouseHandler();
    return;
  }
  Message* msg = AdvanceMsg();
  if (msg->ToObj) {
    switch (EditorMode) {
      case 1:
        HELPMODEHANDLER(msg);
        break;
      case 2:
        MAKEHELPHANDLER(msg);
        break;
      default:
        msg->ToObj->CCallHandler(msg);
    }
  }
  delete msg;
}
