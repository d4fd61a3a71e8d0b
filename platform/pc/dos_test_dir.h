#pragma once
// A fresh machine with a scratch host directory mapped as drive D:, removed after the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"

namespace pc::testing {

class DosDirTest : public ::testing::Test {
 protected:
  DosDirTest() : dir_("pcdos"), root_(dir_.path()) {
    machine_.machine().disk().map_drive('D', root_.string());
  }

  DosDisk& disk() { return machine_.machine().disk(); }
  std::filesystem::path host(const std::string& rel) const { return dir_.host(rel); }
  void put(const std::string& rel, const std::string& bytes) const { dir_.put(rel, bytes); }
  std::string get(const std::string& rel) const { return dir_.get(rel); }
  std::set<std::string> tree() const { return dir_.tree(); }

  TestMachine machine_;
  ScratchDir dir_;
  std::filesystem::path root_;
};

}  // namespace pc::testing
