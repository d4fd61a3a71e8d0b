#pragma once
// For design's in-process tests and fuzz targets: the layout editor's state back as at start,
// on a test machine whose screen is not started (drawing then does nothing). Layout files go
// to a scratch directory that is drive D:.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "design/state.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/test_machine.h"
#include "toolkit/viewmgr.h"

namespace design_testing {

// Frees every designed object and its texts, and drops the messages their drawing queued.
inline void ClearDesign() {
  while (Message* m = ViewMgr::AdvanceMsg()) delete m;
  while (editMgr.ObjHead) editMgr.UnRegObj(editMgr.ObjHead);
  for (ObjInfo& slot : ObjSlots) {
    delete slot.ObjPtr;
    slot.ObjPtr = nullptr;
    slot.CFreeTexts();
  }
  CustomBaseID = 300;
  NewObjType = kTypeNone;
}

class ScratchDrive {
 public:
  explicit ScratchDrive(pc::testing::TestMachine& tm) {
    char pattern[] = "/tmp/dslotsXXXXXX";
    root_ = ::mkdtemp(pattern);
    tm.machine().disk().map_drive('D', root_.string());
  }
  ~ScratchDrive() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace design_testing
