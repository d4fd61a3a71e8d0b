// Saving and loading the layout file.
#include "design/layoutfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "design/canvas.h"
#include "design/state.h"
#include "platform/pc/dos.h"
#include "toolkit/tempfile.h"

namespace {

constexpr int kTextSize = 256;  // a text of up to 255 characters, as a text box holds
const char kLineEnd[] = "\r\n";

struct TypeLine {
  int code;  // identify()
  int16_t type;
  const char* name;
};
constexpr TypeLine kTypeLines[] = {{ID_SCROBJ, kTypeScrObj, "ScrObj"},
                                   {ID_BUTTON, kTypeButton, "Button"},
                                   {ID_CHECKBOX, kTypeChkBox, "ChkBox"},
                                   {ID_STRBOX, kTypeStrBox, "StrBox"}};
// The markers of the five user texts, in ObjInfo::UserText's order.
constexpr const char* kTextMarks[ObjInfo::kUserTexts] = {".i", ".h", ".n", "!1", "!2"};

// The base as the file numbers objects: identifiers are WORDs.
long long BaseNumber() {
  return static_cast<WORD>(CustomBaseID);
}

// A decimal number as "%d" reads it: blanks skipped, an optional sign, the digits; false when
// there is none. Beyond kNumberLimit every number counts as that one: far outside what any
// field holds, and far from overflowing the sums it goes into.
constexpr long long kNumberLimit = 1'000'000'000'000;
bool ScanDecimal(const char* p, long long& value) {
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    v = std::min(kNumberLimit, v * 10 + (*p - '0'));
  value = negative ? -v : v;
  return true;
}

std::string ObjectLines(const ObjInfo& slot, long long number) {
  std::string out;
  char line[64];
  for (int i = 0; i < ObjInfo::kUserTexts; ++i)
    if (const char* text = slot.UserText(i))
      out.append(kTextMarks[i]).append(text).append(kLineEnd);
  const ScrObj& obj = *slot.ObjPtr;
  for (const TypeLine& t : kTypeLines)
    if (obj.identify() == t.code) {
      std::snprintf(line, sizeof line, ":%5d %s", t.code, t.name);
      out.append(line).append(kLineEnd);
    }
  std::snprintf(line, sizeof line, "@OFFX+%d, OFFY+%d, OFFX+%d, OFFY+%d", obj.x1(),
                obj.y1() - kCanvasTop, obj.x2(), obj.y2() - kCanvasTop);
  out.append(line).append(kLineEnd);
  std::snprintf(line, sizeof line, "#%lld", number);
  out.append(line).append(kLineEnd);
  out.append("~").append(kLineEnd);
  return out;
}

bool WriteAll(int handle, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const size_t piece = std::min<size_t>(text.size() - done, 0x7FFF);
    const int n = dos::write(handle, text.data() + done, static_cast<unsigned>(piece));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// What Load keeps of one line. The longest line a layout needs is a text line: its marker, the
// 255 characters a text box holds and the line end; the rest is slack for hand-written blanks
// and digits. Beyond it a line is read to its end but not kept, so that a file of one endless
// line costs no more memory than a layout does.
constexpr size_t kLineKept = 4096;

// The lines of a DOS text file, read in blocks through a text handle, which gives a CR LF pair
// as one newline. A text stream would go a character a call, some 25 times slower, which a file
// of one endless line makes plain.
class LineReader {
 public:
  explicit LineReader(int handle) : handle_(handle) {}
  // One line, its line end included when it is kept, cut to kLineKept characters; false at the
  // end of the file.
  bool Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == len_) {
        pos_ = 0;
        const int n = dos::read(handle_, buf_, sizeof buf_);
        len_ = n > 0 ? static_cast<size_t>(n) : 0;
        if (len_ == 0) break;
      }
      any = true;
      const char* const from = buf_ + pos_;
      const void* const end = std::memchr(from, '\n', len_ - pos_);
      const size_t n =
          end ? static_cast<size_t>(static_cast<const char*>(end) - from) + 1 : len_ - pos_;
      line.append(from, std::min(n, kLineKept - line.size()));
      pos_ += n;
      if (end) break;
    }
    return any;
  }

 private:
  int handle_;
  size_t pos_ = 0, len_ = 0;
  char buf_[8192];
};

// What Load keeps from one line to the next, with a value for each that a file never gives.
struct Reading {
  ObjInfo record{kTextSize};
  int16_t x1 = 0, y1 = kCanvasTop, x2 = 0, y2 = kCanvasTop;
  long long number = 0;  // below the base: the first free slot
};

void TakeText(char* field, const char* text) {
  if (!field) return;
  std::strncpy(field, text, kTextSize - 1);
  field[kTextSize - 1] = '\0';
}

void TakeType(long long code) {
  for (const TypeLine& t : kTypeLines)
    if (code == t.code) {
      NewObjType = t.type;
      return;
    }
  std::printf("Load: Unknown Object type id: %lld\n", code);
}

void EndObject(Reading& r) {
  // Computed in full: far-off numbers must not wrap into a slot.
  const long long slot = r.number - BaseNumber() + 1;
  const int asked = slot < 1 ? 0 : slot > kSlots ? kSlots + 1 : static_cast<int>(slot);
  int made = -1;
  CreateObject(r.x1, r.y1, r.x2, r.y2, asked, &made, Placement::kDescribed);
  if (made >= 0) ObjSlots[made] = r.record;
  r.record.CClear();
}

void TakeLine(Reading& r, const char* line) {
  const size_t len = std::strlen(line);
  long long value = 0;
  switch (line[0]) {
    case '$':
      if (ScanDecimal(line + 1, value)) CustomBaseID = static_cast<int16_t>(value);
      break;
    case '.':
    case '!': {
      if (len < 3) {
        std::fprintf(stderr, "load: string '%s' short!\n", line);
        break;
      }
      char* field = nullptr;
      if (line[0] == '!')
        field = line[1] == '1' ? r.record.comment1 : r.record.comment2;
      else if (line[1] == 'i')
        field = r.record.Id_name;
      else if (line[1] == 'h')
        field = r.record.HandlerName;
      else if (line[1] == 'n')
        field = r.record.name;
      TakeText(field, line + 2);
      break;
    }
    case ':':
      if (ScanDecimal(line + 1, value)) TakeType(value);
      break;
    case '@':
      ScanPosition(line, &r.x1, &r.y1, &r.x2, &r.y2);
      break;
    case '#':
      if (ScanDecimal(line + 1, value)) r.number = value;
      break;
    case '~':
      EndObject(r);
      break;
    default:
      break;
  }
}

}  // namespace

void Save(const char* fname) {
  char temp[80];
  const int handle = fname && *fname ? OpenTempBeside(fname, temp) : -1;
  if (handle < 0) {
    std::printf("open file failed.\n");
    return;
  }
  char head[16];
  std::snprintf(head, sizeof head, "$%lld", BaseNumber());
  std::string text = std::string(head) + kLineEnd;
  long long number = BaseNumber();
  for (const ObjInfo& slot : ObjSlots)
    if (slot.ObjPtr) text += ObjectLines(slot, number++);
  const bool written = WriteAll(handle, text);
  const bool closed = dos::close(handle) == 0;
  if (!written || !closed) {
    dos::remove(temp);
    std::printf("write file failed.\n");
    return;
  }
  // Like opening it for writing: a directory or a read-only file cannot be replaced.
  if (!ReplaceWithTemp(temp, fname)) std::printf("open file failed.\n");
}

void Load(const char* fname) {
  const int16_t chosen = NewObjType;
  const int handle = fname && *fname ? dos::open(fname, dos::read_only | dos::text) : -1;
  if (handle < 0) {
    std::printf("open file for reading failed.\n");
    return;
  }
  Reading r;
  LineReader lines(handle);
  std::string line;
  while (lines.Next(line)) {
    if (line[0] == '\0') {
      std::fprintf(stderr, "load: string too short.\n");
      continue;
    }
    // As a C text: up to its first NUL, without the line end when that is still in it.
    size_t len = std::strlen(line.c_str());
    if (line[len - 1] == '\n') --len;
    line.resize(len);
    TakeLine(r, line.c_str());
  }
  NewObjType = chosen;
  dos::close(handle);
}

void ScanPosition(const char* line, int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2) {
  int16_t* const values[4] = {x1, y1, x2, y2};
  const int offsets[4] = {0, kCanvasTop, 0, kCanvasTop};
  int k = 0;
  for (const char* p = line; *p && k < 4; ++p) {
    if (*p != '+') continue;
    long long v = 0;
    if (ScanDecimal(p + 1, v)) *values[k] = static_cast<int16_t>(v + offsets[k]);
    ++k;
  }
}
