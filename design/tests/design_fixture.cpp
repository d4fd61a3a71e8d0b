#include "design/tests/design_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "assets/fonts/rom_fonts.h"

namespace design_test {
namespace {

namespace fs = std::filesystem;

struct Dirs {
  std::vector<std::string> all;
  ~Dirs() {
    if (std::getenv("E2E_KEEP")) return;
    for (const auto& d : all) {
      std::error_code ec;
      fs::remove_all(d, ec);
    }
  }
};
Dirs& dirs() {
  static Dirs d;
  return d;
}

std::string FileDialog(const Rect& button, const std::string& name, int erase) {
  std::string s = Click(button);
  s += "move " + std::to_string(kFileNameBox.cx()) + " " + std::to_string(kFileNameBox.cy()) + "\n";
  for (int i = 0; i < erase; ++i) s += "key Backspace\n";
  if (!name.empty()) s += "type " + name + "\n";
  return s + "key Enter\n" + Park();
}

}  // namespace

std::string MakeDir() {
  char pattern[] = "/tmp/design-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a directory");
  dirs().all.push_back(pattern);
  fs::copy_file(std::string(RUN_TOOL) + "/EGAVGA.BGI", std::string(pattern) + "/EGAVGA.BGI");
  return pattern;
}

e2e::Run RunDesign(const std::string& dir, const std::string& script, e2e::Options options) {
  options.dir = dir;
  return e2e::run(DESIGN,
                  "move " + std::to_string(kParkX) + " " + std::to_string(kParkY) + "\n" + script,
                  options);
}

std::string Park() {
  return "move " + std::to_string(kParkX) + " " + std::to_string(kParkY) + "\n";
}

std::string Click(const Rect& r) {
  return "click left " + std::to_string(r.cx()) + " " + std::to_string(r.cy()) + "\n" + Park();
}

std::string HeldClick(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\nwait 1\nup left\n" +
         Park();
}

std::string SaveAs(const std::string& name, int erase) {
  return FileDialog(kSave, name, erase);
}

std::string LoadFrom(const std::string& name, int erase) {
  return FileDialog(kLoad, name, erase);
}

std::string Drag(int x1, int y1, int x2, int y2, const std::string& button) {
  std::ostringstream s;
  s << "drag " << button << " " << x1 << " " << y1 << " " << x2 << " " << y2 << "\n";
  return s.str() + Park();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string Dos(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

e2e::Image Shot(const e2e::Run& run, const std::string& name) {
  return e2e::read_png(run.dir + "/" + name);
}

bool TextAt(const e2e::Image& s, int x, int y, const std::string& text, int fg, int bg) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = rom_font_8x8 + static_cast<unsigned char>(text[i]) * 8;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const int want = glyph[row] & (1u << col) ? fg : bg;
        if (s.at(x + 8 * static_cast<int>(i) + col, y + row) != want) return false;
      }
  }
  return true;
}

int CaptionX(const Rect& r, const std::string& caption) {
  return r.x1 + (r.x2 - r.x1 - 8 * static_cast<int>(caption.size())) / 2;
}

int CaptionY(const Rect& r) {
  return r.y1 + (r.y2 - r.y1 - 8) / 2 + 1;
}

bool SameRegion(const e2e::Image& a, const e2e::Image& b, const Rect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int Count(const e2e::Image& s, const Rect& r, int colour) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += s.at(x, y) == colour;
  return n;
}

}  // namespace design_test
