#pragma once
// A fresh machine with a scratch host directory mapped as drive D:, removed after the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/pc/dos.h"
#include "platform/pc/dos_disk.h"
#include "platform/pc/testing/test_machine.h"

namespace pc::testing {

class DosDirTest : public ::testing::Test {
 protected:
  DosDirTest() {
    char tmpl[] = "/tmp/pcdosXXXXXX";
    root_ = ::mkdtemp(tmpl);
    machine_.machine().disk().map_drive('D', root_.string());
  }
  ~DosDirTest() override {
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }

  DosDisk& disk() { return machine_.machine().disk(); }
  std::filesystem::path host(const std::string& rel) const { return root_ / rel; }

  void put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(host(rel).parent_path());
    std::ofstream(host(rel), std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Host names in the scratch tree, sorted: what a refused call must leave as it was.
  std::set<std::string> tree() const {
    std::set<std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_))
      all.insert(std::filesystem::relative(e.path(), root_).string());
    return all;
  }

  TestMachine machine_;
  std::filesystem::path root_;
};

}  // namespace pc::testing
