/*
 * Checks how host file names become DOS 8.3 names, how DOS names become new host names, and how
 * names match DOS masks. The first tests hold fits_83 and short_names to results written out by
 * hand. OneByOne then restates the alias rules as a plain search, and Differs compares short_names
 * with it on crowded, relisted and random directories too big to write out. Listed feeds an
 * earlier listing back in, since names once given have to survive the next listing. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "platform/pc/dos_names.h"

namespace pc::names {
namespace {

// Drops the order of the listing so that a test can look a name up by host. A host absent from the
// result reads as "" through operator[], which fails the comparison rather than the program.
std::map<std::string, std::string> by_host(std::vector<std::string> hosts) {
  std::map<std::string, std::string> out;
  for (const ShortName& n : short_names(std::move(hosts))) out[n.host] = n.dos;
  return out;
}

// What an earlier listing gave, host name -> 8.3 name, in the form short_names keeps it.
std::vector<ShortName> Listed(const std::map<std::string, std::string>& keep) {
  std::vector<ShortName> out;
  // The map walks its keys in byte order, so the list comes out sorted by host with one entry for
  // each.
  for (const auto& [host, dos] : keep) out.push_back({host, dos});
  return out;
}

TEST(DosNames, WhichHostNamesFit83) {
  // Pairs sit on either side of each limit: "12345678.123" fills both parts exactly, while
  // "123456789" and "hero.slbx" are one character over.
  const std::pair<const char*, bool> cases[] = {
      {"hero.slb", true},      {"Hero.SLB", true},   {"README", true},     {"12345678.123", true},
      {"a_b-c~1.$$$", true},   {"123456789", false}, {"hero.slbx", false}, {"a.b.c", false},
      {".bashrc", false},      {"x y", false},       {"abc.", false},      {"a+b", false},
      {"na\xc3\xafve", false}, {"", false},
  };
  for (const auto& [name, fits] : cases) EXPECT_EQ(fits_83(name), fits) << name;
}

TEST(DosNames, FittingNamesShowUpperCaseAndLongOnesGetUniqueAliases) {
  // Numbers follow sort order, not the order given: "hero_walk.slb" sorts before "hero_wave.slb"
  // and so gets ~1. The last dot splits off the extension, and characters 8.3 can't hold are
  // dropped, so "a.b.c" becomes AB and C, and the UTF-8 bytes around the t vanish.
  auto names = by_host({"hero_wave.slb", "hero.slb", "hero_walk.slb", "Readme", ".bashrc",
                        "my file.text", "a.b.c", "\xc3\xa9t\xc3\xa9.txt"});
  EXPECT_EQ(names["hero.slb"], "HERO.SLB");
  EXPECT_EQ(names["Readme"], "README");
  EXPECT_EQ(names["hero_walk.slb"], "HERO_W~1.SLB");
  EXPECT_EQ(names["hero_wave.slb"], "HERO_W~2.SLB");
  EXPECT_EQ(names[".bashrc"], "BASHRC~1");
  EXPECT_EQ(names["my file.text"], "MYFILE~1.TEX");
  EXPECT_EQ(names["a.b.c"], "AB~1.C");
  EXPECT_EQ(names["\xc3\xa9t\xc3\xa9.txt"], "T~1.TXT");
}

TEST(DosNames, ClashesOfCaseAndLookAlikeAliasesStayUnique) {
  // Byte order puts capitals first: HERO.SLB, Hero.slb, hero.slb. The three share one upper-case
  // form, so the two later ones need aliases although they fit 8.3.
  auto names = by_host({"hero.slb", "Hero.slb", "HERO.SLB"});
  EXPECT_EQ(names["HERO.SLB"], "HERO.SLB") << "first in sort order keeps the plain name";
  EXPECT_EQ(names["Hero.slb"], "HERO~1.SLB");
  EXPECT_EQ(names["hero.slb"], "HERO~2.SLB");

  // "hero_walk.slb" sorts first ('a' is below '~'), yet it gets ~2, because fitting names are
  // claimed before any alias is handed out.
  names = by_host({"hero_walk.slb", "hero_w~1.slb"});
  EXPECT_EQ(names["hero_w~1.slb"], "HERO_W~1.SLB") << "a real 8.3 name is never displaced";
  EXPECT_EQ(names["hero_walk.slb"], "HERO_W~2.SLB");
}

TEST(DosNames, NamesGivenBeforeAreKeptWhileTheyStayUnique) {
  const std::map<std::string, std::string> keep = {
      {"long_name_b.txt", "LONG_N~1.TXT"}, {"gone_name.txt", "GONE_N~1.TXT"}, {"x.txt", "X.TXT"}};
  // "long_n~1.txt" fits 8.3, but its own name is already kept by "long_name_b.txt", so it needs an
  // alias too. "long_name_a.txt" sorts before it and takes ~2, which leaves ~3.
  auto listed =
      short_names({"long_name_a.txt", "long_name_b.txt", "long_n~1.txt", "x.txt"}, Listed(keep));
  std::map<std::string, std::string> names;
  for (const ShortName& n : listed) names[n.host] = n.dos;
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"long_name_b.txt", "LONG_N~1.TXT"},
                                                       {"long_n~1.txt", "LONG_N~3.TXT"},
                                                       {"long_name_a.txt", "LONG_N~2.TXT"},
                                                       {"x.txt", "X.TXT"}}))
      << "a newcomer takes no name in use, a gone entry's name is dropped";
}

TEST(DosNames, AliasesFromTheTenthOnKeepEightCharacters) {
  std::vector<std::string> hosts;
  // Adding 100 gives each number three digits, so byte order is also number order. From ~10 on the
  // tail takes three of the eight places and the basis shrinks from LONGNA to LONGN.
  for (int i = 1; i <= 11; ++i) hosts.push_back("longname" + std::to_string(100 + i) + ".txt");
  auto names = by_host(hosts);
  EXPECT_EQ(names["longname101.txt"], "LONGNA~1.TXT");
  EXPECT_EQ(names["longname109.txt"], "LONGNA~9.TXT");
  EXPECT_EQ(names["longname110.txt"], "LONGN~10.TXT");
  EXPECT_EQ(names["longname111.txt"], "LONGN~11.TXT");
}

TEST(DosNames, AssignmentDoesNotDependOnListingOrder) {
  std::vector<std::string> hosts = {"b_long_name.txt", "a_long_name.txt", "Ab.txt", "ab.txt",
                                    "a_long_nam2.txt"};
  // The list mixes a clash of case (Ab, ab) with a shared basis (A_LONG), the two places where
  // order could decide who gets which name.
  const auto first = short_names(hosts);
  std::reverse(hosts.begin(), hosts.end());
  const auto second = short_names(hosts);
  // ASSERT rather than EXPECT: the loop indexes both lists by the size of the first.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].host, second[i].host);
    EXPECT_EQ(first[i].dos, second[i].dos);
  }
}

// The alias rules as they were first written: every name searches from ~1 up. Aliases must stay
// what they were, so the faster assignment is held to this one.
std::vector<ShortName> OneByOne(std::vector<std::string> host_names,
                                const std::map<std::string, std::string>& keep) {
  // Takes the first n characters that 8.3 allows, in upper case. Dropped characters don't count
  // towards n, so "my file" with n = 6 gives MYFILE.
  const auto prefix = [](std::string_view s, size_t n) {
    std::string out;
    for (char c : s) {
      if (out.size() == n) break;
      // The cast keeps bytes from 0x80 up from turning negative where char is signed.
      if (valid_char(static_cast<unsigned char>(c))) out += upper(std::string_view(&c, 1));
    }
    return out;
  };
  const auto alias = [](int n, const std::string& basis, const std::string& ext) {
    const std::string tail = "~" + std::to_string(n);
    // The tail has priority over the basis within the eight characters: LONGNA with n = 9 is
    // LONGNA~9, with n = 10 LONGN~10. Different bases can therefore meet at higher numbers.
    std::string name = basis.substr(0, 8 - tail.size()) + tail;
    if (!ext.empty()) name += "." + ext;
    return name;
  };
  // Sorted order decides who is served first, and dropping duplicates leaves one entry for each
  // host.
  std::sort(host_names.begin(), host_names.end());
  host_names.erase(std::unique(host_names.begin(), host_names.end()), host_names.end());
  std::vector<ShortName> out(host_names.size());
  // Shared by the three passes below, whose order is the priority: kept names, then names that
  // fit, then aliases. insert().second tests a name and claims it in one step.
  std::set<std::string> taken;
  for (size_t i = 0; i < host_names.size(); ++i) {
    out[i].host = host_names[i];
    const auto kept = keep.find(host_names[i]);
    // When two hosts were kept with the same name, the first in sort order has it and the other
    // goes on as a newcomer.
    if (kept != keep.end() && taken.insert(kept->second).second) out[i].dos = kept->second;
  }
  for (size_t i = 0; i < host_names.size(); ++i) {
    // The insert has to come last in the condition, or an entry that already has a name would
    // claim a second one.
    if (out[i].dos.empty() && fits_83(host_names[i]) && taken.insert(upper(host_names[i])).second)
      out[i].dos = upper(host_names[i]);
  }
  for (ShortName& entry : out) {
    if (!entry.dos.empty()) continue;
    std::string_view s = entry.host;
    // A name of dots alone gives npos, which min turns into the whole length, leaving an empty
    // view instead of a bad remove_prefix.
    s.remove_prefix(std::min(s.find_first_not_of('.'), s.size()));
    // Searched after the leading dots are gone, so ".bashrc" has no extension and BASHRC is its
    // basis.
    const size_t dot = s.rfind('.');
    std::string basis = prefix(s.substr(0, dot), 6);
    const std::string ext = dot == std::string_view::npos ? "" : prefix(s.substr(dot + 1), 3);
    if (basis.empty()) basis = "_";
    // Restarts at 1 for each name, so holes left by kept or real names are filled first. The set
    // is finite, so a free number turns up.
    for (int n = 1;; ++n) {
      if (taken.insert(alias(n, basis, ext)).second) {
        entry.dos = alias(n, basis, ext);
        break;
      }
    }
  }
  return out;
}

// short_names against OneByOne; the first difference, or "".
std::string Differs(const std::vector<std::string>& hosts,
                    const std::map<std::string, std::string>& keep = {}) {
  const auto want = OneByOne(hosts, keep);
  const auto got = short_names(hosts, Listed(keep));
  // Compared first because the loop indexes got by want's size.
  if (got.size() != want.size()) return "sizes " + std::to_string(got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    if (got[i].host != want[i].host || got[i].dos != want[i].dos)
      return want[i].host + ": " + got[i].host + " " + got[i].dos + ", was " + want[i].dos;
  }
  return "";
}

// stem + n (zero-padded to `digits`) + tail: "sprite_frame_000042.pbm".
std::string Numbered(const std::string& stem, int n, const std::string& tail, size_t digits = 0) {
  std::string number = std::to_string(n);
  // Zero padding makes byte order follow number order. The size check leaves longer numbers whole
  // and keeps the unsigned subtraction from wrapping.
  if (number.size() < digits) number.insert(0, digits - number.size(), '0');
  return stem + number + tail;
}

TEST(DosNames, AliasesAreTheOnesEveryNameSearchingFromOneGave) {
  std::vector<std::string> frames;  // one basis past ~9, ~99 and ~999
  for (int i = 0; i < 1200; ++i) frames.push_back(Numbered("sprite_frame_", i, ".pbm", 6));
  EXPECT_EQ(Differs(frames), "");

  // Real 8.3 names on the aliases' places, some in another case, with holes at ~5, ~50, ~500
  // and ~5000: the long names fill the holes, then go on past ~9999.
  std::vector<std::string> crowded;
  for (int n = 1; n < 10000; ++n) {
    if (n == 5 || n == 50 || n == 500 || n == 5000) continue;
    const std::string tail = "~" + std::to_string(n);
    // Builds the host name that occupies alias n exactly, shortened as an alias would be:
    // "sprite~9", "sprit~10", "spri~100".
    crowded.push_back(std::string("sprite").substr(0, 8 - tail.size()) + tail +
                      (n % 7 ? ".pbm" : ".PBM"));
  }
  // Four of the twelve go into the holes, and the other eight take ~10000 to ~10007.
  for (int i = 0; i < 12; ++i) crowded.push_back(Numbered("sprite_long_", i, ".pbm"));
  EXPECT_EQ(Differs(crowded), "");
  const auto crowded_names = short_names(crowded);
  // Pins the last alias outright, as Differs shows only that the two agree. Its six-character tail
  // leaves two letters of the basis.
  EXPECT_TRUE(std::any_of(crowded_names.begin(), crowded_names.end(),
                          [](const ShortName& n) { return n.dos == "SP~10007.PBM"; }));

  // Bases that meet once their numbers take more digits: LONGNA, LONGNB and LONGN_ share
  // LONGN~10 and up; AB, ABC and ABCD share AB~1000 and up (and _ takes what has no basis).
  std::vector<std::string> meeting = {"longn~12.txt",  "LONGN~11.TXT", "a b.c.d", "...x",
                                      "\xc3\xa9.txt",  "\xc3\xa9",     ".bashrc", "..",
                                      "name.textfile", "x y z"};
  for (int i = 0; i < 40; ++i) {
    meeting.push_back(Numbered("longnamea_", i, ".txt"));
    meeting.push_back(Numbered("longnameb_", i, ".txt"));
    meeting.push_back(Numbered("longn_", i, ".txt"));
  }
  for (int i = 0; i < 1100; ++i) {
    meeting.push_back(Numbered("a b ", i, ""));
    if (i % 3 == 0) meeting.push_back(Numbered("a.b.c ", i, ""));
    if (i % 5 == 0) meeting.push_back(Numbered("abcd ", i, ".x"));
  }
  EXPECT_EQ(Differs(meeting), "");
}

TEST(DosNames, KeptNamesGiveTheAliasesTheyGaveBefore) {
  // What a first listing of part of the directory gave, and then the whole: newcomers that sort
  // first, entries gone, a kept name that a newcomer's real 8.3 name would take, and two hosts
  // kept with the same name (an old listing of another directory at that path).
  std::vector<std::string> first, all;
  for (int i = 0; i < 300; ++i) {
    const std::string name = Numbered("hero_walk_", i, ".slb", 3);
    all.push_back(name);
    // Only the odd numbers are listed at first, so each even one later arrives between two names
    // already kept.
    if (i % 2) first.push_back(name);
  }
  std::map<std::string, std::string> keep;
  for (const ShortName& n : short_names(first)) keep[n.host] = n.dos;
  keep["gone_long_name.slb"] = "GONE_L~1.SLB";
  // Number 005 already keeps ~3 as the third odd name. With 000 and 002 claiming it too, 000 wins
  // by sort order and the others search anew.
  keep["hero_walk_000.slb"] = "HERO_W~3.SLB";
  keep["hero_walk_002.slb"] = "HERO_W~3.SLB";
  all.push_back("hero_w~5.slb");
  all.push_back("x.txt");
  // Number 013 holds ~7 and sorts before "x.txt", which therefore loses its kept name and falls
  // back to X.TXT.
  keep["x.txt"] = "HERO_W~7.SLB";
  EXPECT_EQ(Differs(all, keep), "");

  // Seeded random directories from a few stems, each listed again after a random change.
  std::mt19937 random(20270106);
  // With numbers below 60, these stems and extensions repeat and differ in case alone often enough
  // to force clashes. "h~1" and "HERO_W~" make real names that look like aliases.
  const char* const stems[] = {"hero_", "Hero_", "herowalk", "he", "h~1", "HERO_W~", "x y", "."};
  const char* const exts[] = {"", ".slb", ".SLB", ".sl", ".slbx", ".a.b", "."};
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> hosts;
    const int count = 50 + static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i)
      hosts.push_back(stems[random() % std::size(stems)] + std::to_string(random() % 60) +
                      exts[random() % std::size(exts)]);
    std::map<std::string, std::string> before;
    // Keeps about three names in four, so hosts with and without an earlier name compete in the
    // same directory.
    for (const ShortName& n : short_names(hosts))
      if (random() % 4) before[n.host] = n.dos;
    // Some of these hosts are already listed, so duplicates go in as well.
    for (int i = 0; i < 30; ++i) hosts.push_back("hero_" + std::to_string(random() % 90) + ".slb");
    ASSERT_EQ(Differs(hosts, before), "") << "round " << round;
  }
}

TEST(DosNames, NewHostNames) {
  // An empty result stands for a name that is refused: wildcards, a colon, a bar, a control
  // character or nothing but dots. Long names are lowered but not cut to 8.3.
  const std::pair<const char*, const char*> cases[] = {
      {"NEWFILE.TXT", "newfile.txt"},
      {"Hero.", "hero"},
      {"LONGFILENAME.TEXT", "longfilename.text"},
      {"A*B", ""},
      {"A?", ""},
      {"A:B", ""},
      {"...", ""},
      {"A|B", ""},
      {"tab\there", ""},
  };
  for (const auto& [dos, host] : cases) EXPECT_EQ(new_host_name(dos), host) << dos;
}

TEST(DosNames, MasksMatchAsTheDirectorySearchDid) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  // Base and extension are matched apart, so "*" alone doesn't cover an extension while "*.*" also
  // takes names without one. A '?' at the end of a part may match nothing, and a mask's base
  // counts up to eight characters.
  const Case cases[] = {
      {"*.*", "HERO.SLB", true},
      {"*.*", "README", true},
      {"*", "README", true},
      {"*", "HERO.SLB", false},
      {"*.slb", "HERO.SLB", true},
      {"*.SLB", "HERO.PBM", false},
      {"HERO?.SLB", "HERO.SLB", true},
      {"HERO?.SLB", "HEROX.SLB", true},
      {"HERO?.SLB", "HEROXY.SLB", false},
      {"H*X.SLB", "HERO.SLB", true},  // after '*': ignored
      {"?.*", "A.TXT", true},
      {"?.*", "AB.TXT", false},
      {"hero.slb", "HERO.SLB", true},
      {"HERO", "HERO.SLB", false},
      {"*.S*", "HERO.SLB", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.SLB", "..", false},
      {"ABCDEFGHIJ.TXT", "ABCDEFGH.TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mask_matches(c.mask, c.name), c.matches) << c.mask << " vs " << c.name;
}

}  // namespace
}  // namespace pc::names
