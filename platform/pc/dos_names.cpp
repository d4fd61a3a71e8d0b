#include "platform/pc/dos_names.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace pc::names {

namespace {

char to_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char to_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first `n` valid characters of `s`, upper-cased; the rest are dropped as VFAT drops them.
std::string valid_prefix(std::string_view s, size_t n) {
  std::string out;
  for (char c : s) {
    if (out.size() == n) break;
    if (valid_char(static_cast<unsigned char>(c))) out += to_upper(c);
  }
  return out;
}

// "HERO_W~1.SLB"; from ~10 on the basis gives up characters so that the base stays 8 long.
std::string alias(int n, const std::string& basis, const std::string& ext) {
  const std::string tail = "~" + std::to_string(n);
  std::string name = basis.substr(0, 8 - tail.size()) + tail;
  if (!ext.empty()) name += "." + ext;
  return name;
}

// The 11-character field form of the directory search: "HERO    SLB".
std::array<char, 11> fields(std::string_view s) {
  std::array<char, 11> f;
  f.fill(' ');
  if (s == "." || s == "..") {
    std::copy(s.begin(), s.end(), f.begin());
    return f;
  }
  const size_t dot = s.find('.');
  const std::string_view base = s.substr(0, dot);
  const std::string_view ext =
      dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
  auto fill = [&f](std::string_view part, size_t at, size_t width) {
    for (size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        std::fill(f.begin() + at + i, f.begin() + at + width, '?');
        return;
      }
      f[at + i] = to_upper(part[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return f;
}

}  // namespace

bool valid_char(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = to_upper(c);
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = to_lower(c);
  return out;
}

bool fits_83(std::string_view host_name) {
  const size_t dot = host_name.find('.');
  const std::string_view base = host_name.substr(0, dot);
  const std::string_view ext =
      dot == std::string_view::npos ? std::string_view{} : host_name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;  // "abc." is not "ABC"
  auto ok = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return valid_char(static_cast<unsigned char>(c)); });
  };
  return ok(base) && ok(ext);
}

namespace {

// The basis and extension of a long name's alias: "HERO_W" and "SLB" for "hero_walk.slb".
struct AliasBasis {
  std::string basis, ext;
};
AliasBasis alias_basis(std::string_view host) {
  std::string_view s = host;
  s.remove_prefix(std::min(s.find_first_not_of('.'), s.size()));  // ".bashrc" -> BASHRC~1
  const size_t dot = s.rfind('.');
  AliasBasis b;
  b.basis = valid_prefix(s.substr(0, dot), 6);
  if (dot != std::string_view::npos) b.ext = valid_prefix(s.substr(dot + 1), 3);
  if (b.basis.empty()) b.basis = "_";
  return b;
}

}  // namespace

std::vector<ShortName> short_names(std::vector<std::string> host_names,
                                   const std::vector<ShortName>& keep) {
  // The disk hands a directory's names over sorted already, as it keeps their kinds beside them.
  if (!std::is_sorted(host_names.begin(), host_names.end()))
    std::sort(host_names.begin(), host_names.end());
  host_names.erase(std::unique(host_names.begin(), host_names.end()), host_names.end());
  std::vector<ShortName> out(host_names.size());
  std::unordered_set<std::string> taken;
  taken.reserve(host_names.size() * 2);
  // Both sorted by host name: one walk pairs them.
  size_t at = 0;
  for (size_t i = 0; i < host_names.size(); ++i) {
    while (at < keep.size() && keep[at].host < host_names[i]) ++at;
    if (at < keep.size() && keep[at].host == host_names[i] && taken.insert(keep[at].dos).second)
      out[i].dos = keep[at].dos;
  }
  for (size_t i = 0; i < host_names.size(); ++i) {
    if (!out[i].dos.empty() || !fits_83(host_names[i])) continue;
    std::string dos = upper(host_names[i]);
    if (taken.insert(dos).second) out[i].dos = std::move(dos);
  }
  // Each name takes the first free ~N of its basis. Names are only ever added to `taken`, so
  // every number below the one a basis handed out last is still taken: the next name of that
  // basis starts searching there, and a directory of N long names costs about N steps, not N * N.
  std::unordered_map<std::string, int> next_of_basis;
  for (size_t i = 0; i < host_names.size(); ++i) {
    if (!out[i].dos.empty()) continue;
    const AliasBasis b = alias_basis(host_names[i]);
    int& n = next_of_basis.try_emplace(b.basis + '.' + b.ext, 1).first->second;
    for (;; ++n) {
      std::string dos = alias(n, b.basis, b.ext);
      if (taken.insert(dos).second) {
        out[i].dos = std::move(dos);
        ++n;
        break;
      }
    }
  }
  for (size_t i = 0; i < host_names.size(); ++i) out[i].host = std::move(host_names[i]);
  return out;
}

std::string new_host_name(std::string_view dos_component) {
  std::string_view s = dos_component;
  while (!s.empty() && s.back() == '.') s.remove_suffix(1);
  if (s.empty()) return {};
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F ||
        std::string_view("\"*+,:;<=>?[]|").find(c) != std::string_view::npos)
      return {};
  }
  return lower(s);
}

bool mask_matches(std::string_view mask, std::string_view name83) {
  const auto m = fields(mask);
  const auto n = fields(name83);
  for (size_t i = 0; i < m.size(); ++i) {
    if (m[i] != '?' && m[i] != n[i]) return false;
  }
  return true;
}

}  // namespace pc::names
