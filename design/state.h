#pragma once
// The layout editor's program-wide state: the main screen and the canvas, the 500 object slots
// and the modes, with the names of its controls, its action codes and its status lines.
//
// Coordinates: every rectangle is kept in screen pixels. The canvas lies at (0, 20)-(320, 260);
// positions shown to the user and stored in layout files are canvas coordinates, the screen's
// with kCanvasTop taken off every y.
#include "design/objinfo.h"
#include "toolkit/chkbox.h"
#include "toolkit/viewmgr.h"

inline constexpr int16_t Canvas_X = 320;  // canvas width in pixels
inline constexpr int16_t Canvas_Y = 240;  // canvas height
inline constexpr int16_t kCanvasTop = 20;
inline constexpr int kSlots = 500;
inline constexpr int kGridStep = 4;  // grid spacing and snapping step

// The type of the objects the rubber band creates (NewObjType).
enum : int16_t {
  kTypeNone = -1,
  kTypeScrObj = 0,
  kTypeButton = 1,
  kTypeChkBox = 2,
  kTypeStrBox = 3
};
inline constexpr int kTypes = 4;
// The type names, as the type button, the New Object dialog and the layout file show them,
// with the dialog's fifth entry.
extern const char* const TypeNames[kTypes + 1];

// The object operations (OperType), in the order of the Operations dialog.
enum : int16_t {
  kOperNone = -1,
  kOperMove = 0,
  kOperResize = 1,
  kOperDelete = 2,
  kOperCut = 3,
  kOperCopy = 4,
  kOperPaste = 5,
  kOperInfo = 6
};
inline constexpr int kOperations = 7;
// The operation names, as the operation button and the Operations dialog show them, with the
// dialog's eighth entry.
extern const char* const OperNames[kOperations + 1];

// Identifiers of the main screen's controls.
enum : WORD {
  CTL_QUIT = 10,
  CTL_OPERATIONS = 30,
  CTL_OPERATION = 32,  // shows the chosen operation
  CTL_NEWOBJECT = 40,
  CTL_CANVAS = 50,
  CTL_TYPE = 60,  // shows the type of new objects
  CTL_TEST = 80,
  CTL_TESTMODE = 90,  // shows the test mode, "Off" or "On"
  CTL_SAVE = 100,
  CTL_LOAD = 110,
  CTL_SNAP = 120,
  CTL_SNAPBOX = 130,
  CTL_GRID = 140,
};

// The layout editor's own action codes, above the toolkit's.
enum : int16_t {
  ACT_START = -1,          // to MOVEOBJ, RESIZEOBJ or OBJECTINFO, called directly: start on the
                           // message's object
  ACT_TEST_OFF = 1000,     // to TEST, called directly: switch test mode off
  ACT_FILE_DIALOG = 1010,  // queued to the Save or Load button: open the file-name dialog
};

// The status lines: rows at column 0, in the text colour on the background.
enum : int {
  kHintRow = 390,  // the New Object dialog's hints, 300 wide
  kHintWidth = 300,
  kPositionRow = 400,  // "X= %d  Y= %d", 120 wide
  kPositionWidth = 120,
  kRectRow = 410,  // the rectangle being drawn, 400 wide
  kRectWidth = 400,
  kHeartbeatRow = 430,
};

extern const char kNone[];  // "None"
extern const char kOn[];    // "On"
extern const char kOff[];   // "Off"

extern ViewMgr mainMgr;  // the main screen: the bar controls and the canvas
extern ViewMgr editMgr;  // the canvas: the designed objects
extern ObjInfo ObjSlots[kSlots];

extern int16_t NewObjType;
extern int16_t OperType;   // kOperNone, kOperMove ... kOperInfo
extern int16_t Operating;  // an operation is armed
extern int16_t Testing;    // test mode is on
extern int16_t ClipBoard;  // slot of the object last copied, -1 for none
// Identifier of slot 0: slot i holds the object whose identifier is CustomBaseID + i (a WORD).
extern int16_t CustomBaseID;
extern BYTE ShowGrid;
extern CheckBox* SnapToGrid;
// The work buffer of every status text and dialog title.
extern char buffer[256];
