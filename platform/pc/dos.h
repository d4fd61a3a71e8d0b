#pragma once
// What a DOS program of the suite calls below its own code: the BIOS, the ports and interrupt
// vectors, the console, the speaker and the DOS services, as the DOS compilers' run-time library
// offered them. Everything here runs on the emulated PC of this folder.
//
// Paths are DOS paths ("C:\\SPRITES\\HERO.SLB", "..\\TOOL\\SMALTHIN.FNT"); they are turned into
// host paths in one place (dos_names). Failures set errno and return what the run-time library
// returned (null, -1, 0), so the callers' DOS error handling stays as it is.
//
// Every call here is a safe point: pending mouse, keyboard and timer events are delivered (the
// installed handlers are called) on entry, on the program's own thread.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/pc/types.h"

namespace dos {

// ---- interrupts, vectors and ports ----------------------------------------------------------

// Register record of an interrupt call; es_dx stands for the ES:DX far pointer.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  void* es_dx = nullptr;
};

// An interrupt service routine. The previous handler of a vector is called by calling it.
using isr_t = void (*)();
// The mouse driver's user event handler (service 0Ch): AX condition mask, BX buttons, CX x,
// DX y, SI and DI the last raw mickey counts.
using mouse_handler_t = void (*)(const Regs& regs);

// Raises a software interrupt: 0x33 (mouse driver), 0x16 (BIOS keyboard), 0x1A (BIOS time).
void int86(int intno, const Regs& in, Regs& out);
isr_t getvect(int intno);
void setvect(int intno, isr_t isr);
void outportb(uint16_t port, uint8_t value);
uint8_t inportb(uint16_t port);
void disable();  // interrupts off: no event is delivered until enable()
void enable();

// ---- console, speaker, time -----------------------------------------------------------------

int kbhit();  // non-zero when a key is waiting
int getch();  // waits for a key; an extended key reads as 0, then its scan code
void sound(unsigned freq_hz);
void nosound();
void delay(unsigned ms);
// Installs the Ctrl-Break handler: it returns non-zero to let the program go on.
void ctrlbrk(int (*handler)());

// ---- files and streams ----------------------------------------------------------------------

// fopen with DOS paths; "t" (default) translates \r\n to \n on reading and \n to \r\n on
// writing, "b" touches nothing. The result is an ordinary stream for fgets, fprintf, fread...
FILE* fopen(const char* path, const char* mode);

// Handles, as open/read/write/close of the run-time library.
enum OpenFlags : int {
  read_only = 0,
  write_only = 1,
  read_write = 2,
  create = 0x100,
  truncate = 0x200,
  exclusive = 0x400,
  append = 0x800,
  text = 0x4000,
  binary = 0x8000
};
int open(const char* path, int flags);
int creat(const char* path);
int close(int handle);
int read(int handle, void* buf, unsigned n);
int write(int handle, const void* buf, unsigned n);
long lseek(int handle, long offset, int whence);
long filelength(int handle);

int remove(const char* path);
int rename(const char* from, const char* to);
// Puts the file `from` in the place of the file `to` in one step, whether `to` exists or not
// (an existing one keeps its long host name). Not part of DOS: it is how a program replaces a
// file whole without a moment in which neither the old nor the new one is there. Fails
// (EACCES) for a directory or a read-only target, like an open for writing would.
int replace(const char* from, const char* to);
int mkdir(const char* path);
int rmdir(const char* path);
int chdir(const char* path);     // current directory of the path's drive (or current drive)
char* getcwd(char* buf, int n);  // "C:\\DIR\\SUB", with the drive letter
int getdisk();                   // current drive, 0 = A
int setdisk(int drive);          // returns the number of drives; absent drives fail
int getcurdir(int drive,
              char* dir);  // drive 0 = current, 1 = A; dir without drive and leading '\\'
int access(const char* path, int mode);

// find first / next, with the DOS attribute bits and 8.3 upper-case names
enum : int {
  FA_RDONLY = 0x01,
  FA_HIDDEN = 0x02,
  FA_SYSTEM = 0x04,
  FA_LABEL = 0x08,
  FA_DIREC = 0x10,
  FA_ARCH = 0x20
};
struct ffblk {
  char ff_reserved[21];
  char ff_attrib;
  uint16_t ff_ftime;
  uint16_t ff_fdate;
  long ff_fsize;
  char ff_name[13];
  void* search = nullptr;  // the search in progress, owned by the DOS layer
};
int findfirst(const char* mask, ffblk* blk, int attrib);  // 0 found, -1 none (errno ENOENT)
int findnext(ffblk* blk);

// fnsplit flags and sizes as the run-time library had them
enum : int { MAXPATH = 80, MAXDRIVE = 3, MAXDIR = 66, MAXFILE = 9, MAXEXT = 5 };
enum : int { WILDCARDS = 1, EXTENSION = 2, FILENAME = 4, DIRECTORY = 8, DRIVE = 16 };
int fnsplit(const char* path, char* drive, char* dir, char* name, char* ext);
void fnmerge(char* path, const char* drive, const char* dir, const char* name, const char* ext);

// ---- programs and memory --------------------------------------------------------------------

enum : int { P_WAIT = 0 };
// Runs a program and waits: C:\COMMAND.COM is the user's shell, C:\BOOT\Q.EXE the user's text
// editor, anything else a DOS path. Returns its exit code, or -1 with errno set.
int spawnl(int mode, const char* path, const char* arg0, ...);
int spawnv(int mode, const char* path, char* const argv[]);

// What is left of the 640 KB conventional memory, after what the program allocated.
unsigned coreleft();  // 16-bit figure, as the small-model run-time library gave it
unsigned long farcoreleft();

}  // namespace dos

// The program's entry point. The emulated PC starts, then calls it with argv[0] the DOS path of
// the running executable, and ends the process with its result.
int dos_main(int argc, char* argv[]);
