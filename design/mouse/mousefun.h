#pragma once
// The layout editor's mouse: one function per service of the mouse driver (INT 33h), a switch
// that makes showing and hiding idempotent, and the position that the last status read left.
//
// The driver counts show and hide calls; Hidden turns that into a switch, so drawing code hides
// the cursor before it touches the screen and shows it again when done, without tracking
// whether it was visible:
//
//   mouse_hide(); ...draw...; mouse_show();   // any number of hides is undone by one show
//
// "Out" arguments are pointers that receive a register; the functions check for no driver.
#include <cstdint>

struct graphics_cursor {
  uint16_t screen_mask[16];  // AND mask, one word per row from the top, bit 15 leftmost
  uint16_t cursor_mask[16];  // XOR mask, same layout
  int16_t hot_spot_x;
  int16_t hot_spot_y;
};

extern int16_t Hidden;    // 1 while the cursor is hidden; starts at 1
extern int16_t horz_pos;  // the mouse at the last mouse_status
extern int16_t vert_pos;
extern int16_t m2;  // the buttons at the last mouse_status: bit 0 left, 1 right, 2 middle
extern graphics_cursor gcursor_default;  // an arrow, hot spot at column 2, row 0

// The driver's button numbers of services 5 and 6.
enum : int { MOUSE_LEFT_BUTTON = 0, MOUSE_RIGHT_BUTTON = 1, MOUSE_MIDDLE_BUTTON = 2 };

// -1 with a driver, 0 without; the button count goes to `buttons` when given. Then the arrow is
// installed and shown, and the position read once.
int16_t mouse_reset(int16_t* buttons);
void mouse_show();
void mouse_hide();
int16_t mouse_status();  // the buttons; fills horz_pos, vert_pos and m2
void mouse_setpos(int16_t x, int16_t y);
// status: whether `button` (0 left, 1 right, 2 middle) is down now; count: presses (releases)
// since the last call; x, y: where the last one happened.
void mouse_press(int16_t button, int16_t* status, int16_t* count, int16_t* x, int16_t* y);
void mouse_release(int16_t button, int16_t* status, int16_t* count, int16_t* x, int16_t* y);
void mouse_sethorz(int16_t minimum, int16_t maximum);
void mouse_setvert(int16_t minimum, int16_t maximum);
void mouse_setgcurs(graphics_cursor* cursor);
void mouse_settcurs(int16_t type, int16_t screen_mask, int16_t cursor_mask);
void mouse_motion(int16_t* horizontal, int16_t* vertical);   // mickeys since the last call
void mouse_setratios(int16_t horizontal, int16_t vertical);  // mickeys per 8 pixels
void mouse_condoff(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void mouse_setdouble(int16_t threshold);  // mickeys per second
void mouse_storage(int16_t* size);        // bytes that mouse_save writes
void mouse_save(void* buffer);
void mouse_restore(void* buffer);
void mouse_setsensitivity(int16_t horizontal, int16_t vertical, int16_t threshold);
void mouse_getsensitivity(int16_t* horizontal, int16_t* vertical, int16_t* threshold);
void mouse_setmaxrate(int16_t rate);  // interrupts per second, sent as the driver's rate code
void mouse_setpage(int16_t page);
void mouse_getpage(int16_t* page);
void mouse_setlang(int16_t language);
void mouse_getlang(int16_t* language);
void mouse_getversion(int16_t* major, int16_t* minor, int16_t* type, int16_t* interrupt);
