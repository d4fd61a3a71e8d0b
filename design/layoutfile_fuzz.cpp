// Fuzz target of the layout reader: the input is a layout file. Whatever Load
// makes of it must save and load back exactly (saved twice, the same bytes), every slot's
// object must be on the canvas, and no text may be empty or longer than a text box holds.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "design/layoutfile.h"
#include "design/state.h"
#include "platform/host/testing/fuzz_target.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/statics.h"

namespace {

struct Scratch {
  pc::testing::ScratchMachine in{"layfuzz"};
  FILE* quiet = std::fopen("/dev/null", "w");
  ~Scratch() {
    ResetToolkitStatics();
    if (quiet) std::fclose(quiet);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// The reader's messages would flood the log.
void Quietly(void (*what)(const char*), const char* name) {
  FILE* const out = stdout;
  FILE* const err = stderr;
  stdout = stderr = scratch().quiet;
  what(name);
  stdout = out;
  stderr = err;
}

void CheckSlots() {
  int objects = 0;
  for (const ObjInfo& slot : ObjSlots) {
    if (!slot.ObjPtr) continue;
    ++objects;
    bool listed = false;
    for (ListNode* n = editMgr.ObjHead; n; n = n->next) listed = listed || n == slot.ObjPtr;
    if (!listed) std::abort();
    for (int i = 0; i < ObjInfo::kUserTexts; ++i)
      if (const char* t = slot.UserText(i); t && (!*t || std::strlen(t) > 255)) std::abort();
  }
  if (objects != editMgr.TotalObj) std::abort();
}

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  return {
      Bytes("$300\r\n"),
      Bytes("$300\r\n.iID_OK\r\n.hOkHandler\r\n.nOK button\r\n!1one\r\n!2two\r\n:  200 Button\r\n"
            "@OFFX+12, OFFY+12, OFFX+52, OFFY+52\r\n#300\r\n~\r\n:  202 StrBox\r\n"
            "@OFFX+60, OFFY+8, OFFX+100, OFFY+40\r\n#301\r\n~\r\n"),
      Bytes("$0\n:  101 ScrObj\n@OFFX+-5, OFFY+-32788, OFFX+70000, OFFY+1\n#0\n~\n#0\n~\n"
            ":  201 ChkBox\n#65535\n~\n"),
      Bytes(".n" + std::string(300, 'x') + "$5~\n!" + std::string(254, 'y') + "\n~"),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch& s = scratch();
  s.in.dir.put("fuzz.lay", std::string(reinterpret_cast<const char*>(data), size));
  ResetToolkitStatics();
  // A type chosen, so that objects are made even where the file names none.
  NewObjType = static_cast<int16_t>(size > 0 ? data[0] % 5 - 1 : kTypeNone);
  Quietly(Load, "FUZZ.LAY");
  CheckSlots();
  Quietly(Save, "ONCE.LAY");
  ResetToolkitStatics();
  Quietly(Load, "ONCE.LAY");
  CheckSlots();
  Quietly(Save, "TWICE.LAY");
  if (s.in.dir.get("once.lay") != s.in.dir.get("twice.lay")) std::abort();
  ResetToolkitStatics();
  return 0;
}
