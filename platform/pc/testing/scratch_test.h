#pragma once
// A unit test that runs in a fresh host directory, the current directory of drive C:, with a
// test machine booted there:
//
//   class SprLib : public pc::testing::ScratchTest { ... };   // dir_ is the host directory
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/pc/testing/scratch_dir.h"
#include "platform/pc/testing/test_machine.h"

namespace pc::testing {

class ScratchTest : public ::testing::Test {
 protected:
  explicit ScratchTest(const std::string& tag = "scratch")
      : scratch_(tag), here_(scratch_), machine_(std::make_unique<TestMachine>()) {}

  void Write(const std::string& name, const std::string& bytes) { scratch_.put(name, bytes); }
  std::string Read(const std::string& name) { return scratch_.get(name); }

  ScratchDir scratch_;
  const std::filesystem::path& dir_ = scratch_.path();
  ScratchDir::Enter here_;
  // Booted after the directory became current (C: starts there), gone before it is left.
  std::unique_ptr<TestMachine> machine_;
};

}  // namespace pc::testing
