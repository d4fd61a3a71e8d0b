/*
 * Creates a uniquely named host directory, reads and writes files under it, and deletes the tree
 * on destruction. Enter changes the current directory of the whole process, so it should end
 * before the ScratchDir it points into, and nested ones must unwind in reverse order. Setup and
 * writing throw on failure, while the destructors' file system calls report through error codes
 * that are dropped.
 */
#include "platform/pc/testing/scratch_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pc::testing {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& tag) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + tag + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a scratch directory " + pattern + ": " +
                             std::strerror(errno));
  }
  root_ = pattern;
}

ScratchDir::~ScratchDir() {
  if (std::getenv("E2E_KEEP")) return;
  std::error_code ec;
  // Tests make parts of it read-only; removing needs them writable again.
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // The iterator descends when it is incremented, so a folder gets its permissions back before
    // it is entered. Links are skipped because changing permissions follows them, possibly out of
    // the tree.
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

void ScratchDir::put(const std::string& rel, const std::string& bytes) const {
  WriteHostFile(host(rel), bytes);
}

std::string ScratchDir::get(const std::string& rel) const {
  return ReadHostFile(host(rel));
}

std::set<std::string> ScratchDir::tree() const {
  std::set<std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(root_))
    all.insert(fs::relative(e.path(), root_).string());
  return all;
}

ScratchDir::Enter::Enter(const ScratchDir& dir) : Enter(dir.path()) {}

ScratchDir::Enter::Enter(const fs::path& dir) : old_(fs::current_path()) {
  fs::current_path(dir);
}

ScratchDir::Enter::~Enter() {
  std::error_code ec;
  fs::current_path(old_, ec);
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  // A bare file name has an empty parent, which create_directories would refuse.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void PlaceProgram(const fs::path& program, const fs::path& at) {
  if (at.has_parent_path()) fs::create_directories(at.parent_path());
  std::error_code ec;
  // Linking fails across file systems, for example. A file already at `at` fails the link and then
  // makes the copy throw.
  fs::create_hard_link(program, at, ec);
  if (ec) fs::copy_file(program, at);
}

}  // namespace pc::testing
