#pragma once
// DOS names of host files: which host names already fit 8.3, the VFAT-style aliases of the rest
// ("HERO_W~1.SLB"), the host name a new file gets, and the directory search's wildcard match.
// Pure functions on strings; the disk (dos_disk.h) applies them to host directories.
#include <string>
#include <string_view>
#include <vector>

namespace pc::names {

// A character DOS accepts in a name, after upper-casing (letters, digits and !#$%&'()-@^_`{}~).
bool valid_char(unsigned char c);
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// "hero.slb", "Hero.SLB", "README" fit; "hero_walk.slb", ".bashrc", "a.b.c", "x y" do not.
bool fits_83(std::string_view host_name);

struct ShortName {
  std::string host;
  std::string dos;
};
// The 8.3 names of one directory's entries, sorted by host name and unique. Assigned in a fixed
// order so that every listing of the same directory gives the same names: first the names in
// `keep` (what an earlier listing gave, as this returned it: sorted by host name) that are still
// unique, then every name that fits 8.3 takes its upper-case form (the first in sort order wins
// a clash of case), then the others, in sort order, take the first free alias ~1, ~2, ...
// The cost grows with the number of names as sorting them does.
std::vector<ShortName> short_names(std::vector<std::string> host_names,
                                   const std::vector<ShortName>& keep = {});

// The host name a new entry gets for a DOS name component: lower case, trailing dots dropped.
// Empty when DOS would refuse the name (wildcards, ':', control characters, nothing left).
std::string new_host_name(std::string_view dos_component);

// The directory search's match of a mask against an 8.3 name, as DOS compared them: both become
// 8 + 3 padded fields, '*' fills the rest of its field with '?', '?' matches any character or
// the padding. So "*.*" matches every name, "*" only names without an extension, and
// "HERO?.SLB" matches "HERO.SLB" as well as "HEROX.SLB". Case does not matter.
bool mask_matches(std::string_view mask, std::string_view name83);

}  // namespace pc::names
