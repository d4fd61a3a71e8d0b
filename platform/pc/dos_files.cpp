// Streams and handles on DOS paths. Text mode is the run-time library's: "\r\n" reads as "\n"
// (a lone "\n" stays), "\n" writes as "\r\n". A text stream is a glibc cookie stream over a
// binary host stream, left unbuffered so that ftell and fseek see true file offsets, as they
// did on DOS.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/dos_service.h"

namespace {

using pc::DosDisk;
using pc::DosPath;

int fail(int error) {
  errno = error;
  return -1;
}

// Resolves a path to open: directories are refused (EACCES, as DOS), and so is writing to a
// read-only file. DOS has no FIFOs, sockets or devices among its files: opening one would block
// or read for ever, so they are refused too.
bool resolve_file(const char* path, bool may_create, bool writing, DosPath& p) {
  if (!pc::dos_disk().resolve(path,
                              may_create ? DosDisk::Want::may_be_new : DosDisk::Want::existing, p))
    return false;
  if (!p.exists) return true;
  struct stat st;
  if (::stat(p.host.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) || (writing && pc::host_read_only(st))) {
    errno = EACCES;
    return false;
  }
  return true;
}

// Opens the host file, never blocking, and keeps it only when it is a regular file: what the
// name pointed to may have changed since it was resolved.
int open_regular(const std::string& host, int host_flags) {
  const int fd = ::open(host.c_str(), host_flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

struct TextCookie {
  std::FILE* raw;
};

ssize_t text_read(void* cookie, char* buf, size_t size) {
  std::FILE* raw = static_cast<TextCookie*>(cookie)->raw;
  size_t n = 0;
  while (n < size) {
    int c = std::getc(raw);
    if (c == EOF) break;
    if (c == '\r') {
      const int next = std::getc(raw);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, raw);
    }
    buf[n++] = static_cast<char>(c);
  }
  if (n == 0 && std::ferror(raw)) return -1;
  return static_cast<ssize_t>(n);
}

ssize_t text_write(void* cookie, const char* buf, size_t size) {
  std::FILE* raw = static_cast<TextCookie*>(cookie)->raw;
  for (size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n' && std::putc('\r', raw) == EOF) return -1;
    if (std::putc(static_cast<unsigned char>(buf[i]), raw) == EOF) return -1;
  }
  if (std::fflush(raw) != 0) return -1;  // the outer stream is unbuffered: keep it that way
  pc::dos_changed();
  return static_cast<ssize_t>(size);
}

int text_seek(void* cookie, off64_t* pos, int whence) {
  std::FILE* raw = static_cast<TextCookie*>(cookie)->raw;
  if (::fseeko64(raw, *pos, whence) != 0) return -1;
  *pos = ::ftello64(raw);
  return *pos < 0 ? -1 : 0;
}

int text_close(void* cookie) {
  auto* t = static_cast<TextCookie*>(cookie);
  const int r = std::fclose(t->raw);
  delete t;
  return r;
}

// Translates a text handle's bytes in place: "\r\n" -> "\n". A '\r' at the end of what was read
// looks at the next byte of the file and gives it back when it is not '\n'.
int text_from_file(int fd, char* buf, int n) {
  int out = 0;
  for (int i = 0; i < n; ++i) {
    if (buf[i] == '\r') {
      if (i + 1 < n) {
        if (buf[i + 1] == '\n') continue;
      } else {
        char next;
        if (::read(fd, &next, 1) == 1) {
          if (next == '\n') {
            buf[out++] = '\n';
            return out;
          }
          ::lseek(fd, -1, SEEK_CUR);
        }
      }
    }
    buf[out++] = buf[i];
  }
  return out;
}

bool write_all(int fd, const char* data, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

namespace dos {

FILE* fopen(const char* path, const char* mode) {
  pc::dos_enter();
  if (!mode || !std::strchr("rwa", mode[0])) {
    errno = EINVAL;
    return nullptr;
  }
  bool plus = false, binary = false;
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == '+')
      plus = true;
    else if (*m == 'b')
      binary = true;
    else if (*m != 't') {
      errno = EINVAL;
      return nullptr;
    }
  }
  const bool writing = mode[0] != 'r' || plus;
  DosPath p;
  if (!resolve_file(path, mode[0] != 'r', writing, p)) return nullptr;

  // The host stream is always binary, and close-on-exec: spawned programs do not inherit the
  // program's files.
  int flags = plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
  if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
  const int fd = open_regular(p.host, flags);
  if (fd < 0) return nullptr;
  if (!p.exists) pc::dos_disk().entry_changed(p);
  const std::string host_mode = std::string(1, mode[0]) + (plus ? "+" : "") + "b";
  std::FILE* raw = ::fdopen(fd, host_mode.c_str());
  if (!raw) {
    ::close(fd);
    return nullptr;
  }
  if (writing) pc::dos_changed();
  if (binary) return raw;

  auto* cookie = new TextCookie{raw};
  const cookie_io_functions_t io{&text_read, &text_write, &text_seek, &text_close};
  const std::string cookie_mode = std::string(1, mode[0]) + (plus ? "+" : "");
  std::FILE* text = ::fopencookie(cookie, cookie_mode.c_str(), io);
  if (!text) {
    std::fclose(raw);
    delete cookie;
    return nullptr;
  }
  std::setvbuf(text, nullptr, _IONBF, 0);
  return text;
}

int open(const char* path, int flags) {
  pc::dos_enter();
  const int access_mode = flags & 3;
  if (access_mode == 3) return fail(EINVAL);
  const bool writing = access_mode != read_only || (flags & (truncate | append)) != 0;
  DosPath p;
  if (!resolve_file(path, (flags & create) != 0, writing, p)) return -1;
  if (p.exists && (flags & create) && (flags & exclusive)) return fail(EEXIST);
  int host_flags = access_mode == write_only   ? O_WRONLY
                   : access_mode == read_write ? O_RDWR
                                               : O_RDONLY;
  if (flags & create) host_flags |= O_CREAT;
  if (flags & truncate) host_flags |= O_TRUNC;
  if (flags & exclusive) host_flags |= O_EXCL;
  if (flags & append) host_flags |= O_APPEND;
  const int fd = open_regular(p.host, host_flags);
  if (fd < 0) return -1;
  if (!p.exists) pc::dos_disk().entry_changed(p);
  if (writing) pc::dos_changed();
  pc::dos_disk().set_text(fd, (flags & text) != 0 && (flags & binary) == 0);
  return fd;
}

int creat(const char* path) {
  return open(path, read_write | create | truncate);
}

int close(int handle) {
  pc::dos_enter();
  pc::dos_disk().set_text(handle, false);
  return ::close(handle) == 0 ? 0 : -1;
}

int read(int handle, void* buf, unsigned n) {
  pc::dos_enter();
  const size_t want = n > INT_MAX ? INT_MAX : n;
  const ssize_t got = ::read(handle, buf, want);
  if (got <= 0) return got < 0 ? -1 : 0;
  if (!pc::dos_disk().is_text(handle)) return static_cast<int>(got);
  return text_from_file(handle, static_cast<char*>(buf), static_cast<int>(got));
}

int write(int handle, const void* buf, unsigned n) {
  pc::dos_enter();
  const char* data = static_cast<const char*>(buf);
  const size_t size = n > INT_MAX ? INT_MAX : n;
  bool ok;
  if (pc::dos_disk().is_text(handle)) {
    std::string out;
    out.reserve(size + size / 8);
    for (size_t i = 0; i < size; ++i) {
      if (data[i] == '\n') out += '\r';
      out += data[i];
    }
    ok = write_all(handle, out.data(), out.size());
  } else {
    ok = write_all(handle, data, size);
  }
  if (!ok) return -1;
  pc::dos_changed();
  return static_cast<int>(size);
}

long lseek(int handle, long offset, int whence) {
  pc::dos_enter();
  return static_cast<long>(::lseek(handle, offset, whence));
}

long filelength(int handle) {
  pc::dos_enter();
  struct stat st;
  if (::fstat(handle, &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

int remove(const char* path) {
  pc::dos_enter();
  DosPath p;
  if (!resolve_file(path, false, true, p)) return -1;
  if (::unlink(p.host.c_str()) != 0) return -1;
  pc::dos_disk().entry_changed(p);
  pc::dos_changed();
  return 0;
}

namespace {

// The two ends of a rename: an existing file or directory, and a name on the same drive.
bool resolve_move(const char* from, const char* to, DosPath& a, DosPath& b) {
  DosDisk& disk = pc::dos_disk();
  if (!disk.resolve(from, DosDisk::Want::existing, a)) return false;
  if (!disk.resolve(to, DosDisk::Want::may_be_new, b)) return false;
  if (a.drive == b.drive) return true;
  fail(EXDEV);
  return false;
}

}  // namespace

int rename(const char* from, const char* to) {
  pc::dos_enter();
  DosPath a, b;
  if (!resolve_move(from, to, a, b)) return -1;
  // DOS never replaces a file by renaming onto it; the host's rename would, losing its data.
  if (b.exists) return fail(EACCES);
  if (::renameat2(AT_FDCWD, a.host.c_str(), AT_FDCWD, b.host.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) return errno == EEXIST ? fail(EACCES) : -1;
    // A host file system without the no-replace flag: check, then rename.
    struct stat st;
    if (::lstat(b.host.c_str(), &st) == 0) return fail(EACCES);
    if (::rename(a.host.c_str(), b.host.c_str()) != 0) return -1;
  }
  pc::dos_disk().entry_changed(a);
  pc::dos_disk().entry_changed(b);
  pc::dos_changed();
  return 0;
}

int replace(const char* from, const char* to) {
  pc::dos_enter();
  DosPath a, b;
  if (!resolve_move(from, to, a, b)) return -1;
  struct stat st;
  if (::stat(a.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(EACCES);
  if (b.exists) {
    if (::stat(b.host.c_str(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode) || pc::host_read_only(st)) return fail(EACCES);
  }
  if (::rename(a.host.c_str(), b.host.c_str()) != 0) return -1;
  pc::dos_disk().entry_changed(a);
  pc::dos_disk().entry_changed(b);
  pc::dos_changed();
  return 0;
}

int mkdir(const char* path) {
  pc::dos_enter();
  DosPath p;
  if (!pc::dos_disk().resolve(path, DosDisk::Want::may_be_new, p)) return -1;
  if (p.exists) return fail(EACCES);
  if (::mkdir(p.host.c_str(), 0777) != 0) return errno == EEXIST ? fail(EACCES) : -1;
  pc::dos_disk().entry_changed(p);
  pc::dos_changed();
  return 0;
}

int rmdir(const char* path) {
  pc::dos_enter();
  DosDisk& disk = pc::dos_disk();
  DosPath p;
  if (!disk.resolve(path, DosDisk::Want::existing, p)) return -1;
  struct stat st;
  if (::stat(p.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail(ENOENT);
  if (p.parts.empty() || disk.is_current_dir(p.host)) return fail(EACCES);
  if (::rmdir(p.host.c_str()) != 0)
    return (errno == ENOTEMPTY || errno == EEXIST) ? fail(EACCES) : -1;
  disk.entry_changed(p);
  pc::dos_changed();
  return 0;
}

int access(const char* path, int mode) {
  pc::dos_enter();
  DosPath p;
  if (!pc::dos_disk().resolve(path, DosDisk::Want::existing, p)) return -1;
  struct stat st;
  if (::stat(p.host.c_str(), &st) != 0) return -1;
  if ((mode & 2) && pc::host_read_only(st)) return fail(EACCES);
  if ((mode & 4) && ::access(p.host.c_str(), R_OK) != 0) return fail(EACCES);
  return 0;
}

}  // namespace dos
