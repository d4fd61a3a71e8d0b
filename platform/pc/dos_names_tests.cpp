#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/pc/dos_names.h"

namespace pc::names {
namespace {

std::map<std::string, std::string> by_host(std::vector<std::string> hosts) {
  std::map<std::string, std::string> out;
  for (const ShortName& n : short_names(std::move(hosts))) out[n.host] = n.dos;
  return out;
}

TEST(DosNames, WhichHostNamesFit83) {
  const std::pair<const char*, bool> cases[] = {
      {"hero.slb", true},      {"Hero.SLB", true},   {"README", true},     {"12345678.123", true},
      {"a_b-c~1.$$$", true},   {"123456789", false}, {"hero.slbx", false}, {"a.b.c", false},
      {".bashrc", false},      {"x y", false},       {"abc.", false},      {"a+b", false},
      {"na\xc3\xafve", false}, {"", false},
  };
  for (const auto& [name, fits] : cases) EXPECT_EQ(fits_83(name), fits) << name;
}

TEST(DosNames, FittingNamesShowUpperCaseAndLongOnesGetUniqueAliases) {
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
  auto names = by_host({"hero.slb", "Hero.slb", "HERO.SLB"});
  EXPECT_EQ(names["HERO.SLB"], "HERO.SLB") << "first in sort order keeps the plain name";
  EXPECT_EQ(names["Hero.slb"], "HERO~1.SLB");
  EXPECT_EQ(names["hero.slb"], "HERO~2.SLB");

  names = by_host({"hero_walk.slb", "hero_w~1.slb"});
  EXPECT_EQ(names["hero_w~1.slb"], "HERO_W~1.SLB") << "a real 8.3 name is never displaced";
  EXPECT_EQ(names["hero_walk.slb"], "HERO_W~2.SLB");
}

TEST(DosNames, NamesGivenBeforeAreKeptWhileTheyStayUnique) {
  const std::map<std::string, std::string> keep = {
      {"long_name_b.txt", "LONG_N~1.TXT"}, {"gone_name.txt", "GONE_N~1.TXT"}, {"x.txt", "X.TXT"}};
  auto listed = short_names({"long_name_a.txt", "long_name_b.txt", "long_n~1.txt", "x.txt"}, keep);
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
  const auto first = short_names(hosts);
  std::reverse(hosts.begin(), hosts.end());
  const auto second = short_names(hosts);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].host, second[i].host);
    EXPECT_EQ(first[i].dos, second[i].dos);
  }
}

TEST(DosNames, NewHostNames) {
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
