#pragma once
// The numbers that every handler tests: class codes, action codes, mouse-button bits, key codes.
#include <cstdint>

// What identify() answers; derived classes of the programs keep their base's code.
enum : int {
  ID_LISTNODE = 0,
  ID_INTERCS = 0,
  ID_OBJECT = 100,
  ID_SCROBJ = 101,
  ID_BUTTON = 200,
  ID_CHECKBOX = 201,
  ID_STRBOX = 202,
  ID_VIEWMGR = 300,
  ID_DIALOG = 301,
};

// Message::actId of the toolkit; programs add their own above 103.
enum : int16_t {
  ACT_MOUSE = 0,     // mouse-button event on the object, mouButton says which
  ACT_ABANDON = 1,   // press released away from the object, or the held buttons changed
  ACT_OVER = 2,      // mouse entered the object or moved over it
  ACT_LEFT = 3,      // mouse left the object, or a held press lies off it
  ACT_KEY = 4,       // keyDown holds the key code
  ACT_DRAWN = 5,     // the outline is on the screen; the handler may paint the content
  ACT_OPEN = 100,    // open a dialog / the dialog has opened
  ACT_CLOSED = 101,  // the dialog's loop has ended
  ACT_OK = 102,      // OK or yes
  ACT_CANCEL = 103,  // cancel or no
  ACT_YES = 121,     // answer of a yes/no question
  ACT_NO = 122,
};

// Message::mouButton: the buttons held, plus where the press is.
enum : uint8_t {
  MB_LEFT = 0x01,
  MB_RIGHT = 0x02,
  MB_MIDDLE = 0x04,
  MB_BUTTONS = 0x07,
  MB_PRESSED = 0x10,   // pressed or held on the object
  MB_RELEASED = 0x80,  // released on the object: 0x81 is a completed left click
};

// Message::keyDown: the character code, or 255 plus the scan code of an extended key.
enum : int16_t {
  KEY_BACKSPACE = 8,
  KEY_ENTER = 13,
  KEY_ESC = 27,
  KEY_EXTENDED = 255,
  KEY_F1 = 314,
  KEY_F2 = 315,
  KEY_HOME = 326,
  KEY_LEFT = 330,
  KEY_RIGHT = 332,
  KEY_END = 334,
  KEY_INS = 337,
  KEY_DEL = 338,
  KEY_F11 = 388,
  KEY_F12 = 389,
};
