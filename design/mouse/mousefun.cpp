// The mouse driver's services, one call each: registers in, INT 33h, registers out.
#include "design/mouse/mousefun.h"

#include "platform/pc/dos.h"

// Turns C++ arguments into driver registers and register results back into signed values. Call
// loads the registers and raises the interrupt, and Put stores a result through a pointer that may
// be null. Two pieces of state outlive a call: Hidden, which decides whether a show or hide
// reaches the driver, and the position and buttons, which change only when mouse_status runs.
// mouse_reset comes first, since it brings Hidden in line with the driver and takes the first
// reading.
int16_t Hidden = 1;
int16_t horz_pos = 0;
int16_t vert_pos = 0;
int16_t m2 = 0;

graphics_cursor gcursor_default = {{0xCFFF, 0xC7FF, 0xC3FF, 0xC1FF, 0xC0FF, 0xC07F, 0xC03F, 0xC01F,
                                    0xC00F, 0xC007, 0xC07F, 0xC43F, 0xCC3F, 0xFE1F, 0xFE1F, 0xFF1F},
                                   {0x0000, 0x1000, 0x1800, 0x1C00, 0x1E00, 0x1F00, 0x1F80, 0x1FC0,
                                    0x1FE0, 0x1F00, 0x1B00, 0x1180, 0x0180, 0x00C0, 0x00C0, 0x0000},
                                   2,
                                   0};

namespace {

// The values go into AX as they are, so they are the driver's own service numbers and cannot be
// renumbered to close the gaps.
enum Service : uint16_t {
  kReset = 0,
  kShow = 1,
  kHide = 2,
  kStatus = 3,
  kSetPos = 4,
  kPress = 5,
  kRelease = 6,
  kSetHorz = 7,
  kSetVert = 8,
  kSetGraphicsCursor = 9,
  kSetTextCursor = 10,
  kMotion = 11,
  kSetRatios = 15,
  kConditionalOff = 16,
  kSetDouble = 19,
  kStorage = 21,
  kSave = 22,
  kRestore = 23,
  kSetSensitivity = 26,
  kGetSensitivity = 27,
  kSetMaxRate = 28,
  kSetPage = 29,
  kGetPage = 30,
  kSetLanguage = 34,
  kGetLanguage = 35,
  kGetVersion = 36,
};

// Keeps the bit pattern: -1 travels as 0xFFFF, and Put's cast turns it back into -1.
uint16_t u16(int16_t v) {
  return static_cast<uint16_t>(v);
}

// Arguments left out go to the driver as 0. es_dx carries the address for services that read or
// write memory.
dos::Regs Call(uint16_t service, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
               void* es_dx = nullptr) {
  dos::Regs in, out;
  in.ax = service;
  in.bx = bx;
  in.cx = cx;
  in.dx = dx;
  in.es_dx = es_dx;
  dos::int86(0x33, in, out);
  return out;
}

// A null pointer drops the value, so callers can pass nullptr for results they do not want.
void Put(int16_t* out, uint16_t reg) {
  if (out) *out = static_cast<int16_t>(reg);
}

// The driver call is the same for a button outside 0 to 2: only the status is forced to 0, while
// count and position still come from the registers.
void PressOrRelease(uint16_t service, int16_t button, int16_t* status, int16_t* count, int16_t* x,
                    int16_t* y) {
  const dos::Regs r = Call(service, u16(button));
  // AX holds every button's bit; the caller asked about one of them.
  const bool known = button >= MOUSE_LEFT_BUTTON && button <= MOUSE_MIDDLE_BUTTON;
  // With the right button alone down AX is 2: asking about button 1 gives (2 >> 1) & 1 = 1, about
  // button 0 gives 0. Testing the range first also keeps a negative number out of the shift.
  Put(status, known ? static_cast<uint16_t>((r.ax >> button) & 1) : 0);
  Put(count, r.bx);
  Put(x, r.cx);
  Put(y, r.dx);
}

}  // namespace

// AX comes back as 0xFFFF with a driver, which the cast returns as -1. The steps after the reset
// run whatever it answered.
int16_t mouse_reset(int16_t* buttons) {
  const dos::Regs r = Call(kReset);
  Put(buttons, r.bx);
  // The driver's reset hides the cursor whatever the switch said.
  Hidden = 1;
  mouse_setgcurs(&gcursor_default);
  // Works only because Hidden was set to 1 above: with a 0 left from before, mouse_show would
  // return early and the cursor would stay off.
  mouse_show();
  mouse_status();
  return static_cast<int16_t>(r.ax);
}

// Only the change from 1 to 0 reaches the driver, so its own show/hide count never moves by more
// than one step either way.
void mouse_show() {
  if (!Hidden) return;
  Hidden = 0;
  Call(kShow);
}

void mouse_hide() {
  if (Hidden) return;
  Hidden = 1;
  Call(kHide);
}

// The stored values are a snapshot and go stale until the next call.
int16_t mouse_status() {
  const dos::Regs r = Call(kStatus);
  m2 = static_cast<int16_t>(r.bx);
  horz_pos = static_cast<int16_t>(r.cx);
  vert_pos = static_cast<int16_t>(r.dx);
  return m2;
}

// Leaves horz_pos and vert_pos as they were; call mouse_status to bring them up to date.
void mouse_setpos(int16_t x, int16_t y) {
  Call(kSetPos, 0, u16(x), u16(y));
}

void mouse_press(int16_t button, int16_t* status, int16_t* count, int16_t* x, int16_t* y) {
  PressOrRelease(kPress, button, status, count, x, y);
}

void mouse_release(int16_t button, int16_t* status, int16_t* count, int16_t* x, int16_t* y) {
  PressOrRelease(kRelease, button, status, count, x, y);
}

void mouse_sethorz(int16_t minimum, int16_t maximum) {
  Call(kSetHorz, 0, u16(minimum), u16(maximum));
}

void mouse_setvert(int16_t minimum, int16_t maximum) {
  Call(kSetVert, 0, u16(minimum), u16(maximum));
}

// The hot spot travels in BX and CX, apart from the masks. The pointer is read here, so it must
// not be null.
void mouse_setgcurs(graphics_cursor* cursor) {
  // The record starts with the two masks, as the driver reads them from ES:DX.
  Call(kSetGraphicsCursor, u16(cursor->hot_spot_x), u16(cursor->hot_spot_y), 0, cursor);
}

// With type 1, the hardware cursor, the driver takes the two masks as the first and last scan
// line.
void mouse_settcurs(int16_t type, int16_t screen_mask, int16_t cursor_mask) {
  Call(kSetTextCursor, u16(type), u16(screen_mask), u16(cursor_mask));
}

// The counts are signed: 0xFFFB in CX is stored as -5.
void mouse_motion(int16_t* horizontal, int16_t* vertical) {
  const dos::Regs r = Call(kMotion);
  Put(horizontal, r.cx);
  Put(vertical, r.dx);
}

void mouse_setratios(int16_t horizontal, int16_t vertical) {
  Call(kSetRatios, 0, u16(horizontal), u16(vertical));
}

// Fills the registers itself because the second corner goes in SI and DI, which Call does not set.
void mouse_condoff(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  dos::Regs in, out;
  in.ax = kConditionalOff;
  in.cx = u16(x1);
  in.dx = u16(y1);
  in.si = u16(x2);
  in.di = u16(y2);
  dos::int86(0x33, in, out);
}

void mouse_setdouble(int16_t threshold) {
  Call(kSetDouble, 0, 0, u16(threshold));
}

void mouse_storage(int16_t* size) {
  Put(size, Call(kStorage).bx);
}

// No length goes with the buffer, so it must hold at least the bytes that mouse_storage reports.
void mouse_save(void* buffer) {
  Call(kSave, 0, 0, 0, buffer);
}

void mouse_restore(void* buffer) {
  Call(kRestore, 0, 0, 0, buffer);
}

void mouse_setsensitivity(int16_t horizontal, int16_t vertical, int16_t threshold) {
  Call(kSetSensitivity, u16(horizontal), u16(vertical), u16(threshold));
}

void mouse_getsensitivity(int16_t* horizontal, int16_t* vertical, int16_t* threshold) {
  const dos::Regs r = Call(kGetSensitivity);
  Put(horizontal, r.bx);
  Put(vertical, r.cx);
  Put(threshold, r.dx);
}

void mouse_setmaxrate(int16_t rate) {
  // Picks the lowest step that covers the rate: 40 gives code 2 (up to 50), anything above 100
  // gives 4, and zero or less gives 0.
  const uint16_t code = rate <= 0 ? 0 : rate <= 30 ? 1 : rate <= 50 ? 2 : rate <= 100 ? 3 : 4;
  Call(kSetMaxRate, code);
}

void mouse_setpage(int16_t page) {
  Call(kSetPage, u16(page));
}

void mouse_getpage(int16_t* page) {
  Put(page, Call(kGetPage).bx);
}

void mouse_setlang(int16_t language) {
  Call(kSetLanguage, u16(language));
}

void mouse_getlang(int16_t* language) {
  Put(language, Call(kGetLanguage).bx);
}

void mouse_getversion(int16_t* major, int16_t* minor, int16_t* type, int16_t* interrupt) {
  const dos::Regs r = Call(kGetVersion);
  // Two BCD bytes: 0x0626 is version 6.26.
  Put(major, static_cast<uint16_t>((r.bx >> 12) * 10 + ((r.bx >> 8) & 15)));
  // Each nibble is one decimal digit: a low byte of 0x26 gives 2 * 10 + 6 = 26.
  Put(minor, static_cast<uint16_t>(((r.bx >> 4) & 15) * 10 + (r.bx & 15)));
  // CH holds the mouse type and CL the interrupt number, where 0 stands for a PS/2 mouse.
  Put(type, static_cast<uint16_t>(r.cx >> 8));
  Put(interrupt, static_cast<uint16_t>(r.cx & 255));
}
