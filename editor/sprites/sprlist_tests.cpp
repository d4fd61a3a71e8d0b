// The in-memory sprite library: the cursor rules of every operation, the look-ups by index and
// name, copies and their release, and allocation failures that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/sprites/spralloc.h"
#include "editor/sprites/sprbuf.h"
#include "editor/sprites/sprlist.h"
#include "platform/pc/dos_memory.h"

namespace {

// The node names in list order, the cursor's in brackets: "a [b] c".
std::string Layout(const SprList& list) {
  std::string out;
  for (const SprNode* n = list.head; n != nullptr; n = n->next) {
    // A name may fill all kSprNameLen bytes and leave no NUL, so the length is bounded instead of
    // trusting a terminator.
    const std::string name(n->name, strnlen(n->name, kSprNameLen));
    if (!out.empty()) out += ' ';
    // The cursor is matched by node address, so of two nodes with the same name only the right one
    // gets the brackets.
    out += n == list.cur ? "[" + name + "]" : name;
  }
  return out;
}

// The invariants: count, tail, and index and prev agreeing with the cursor.
void ExpectSound(const SprList& list) {
  int n = 0;
  const SprNode* last = nullptr;
  const SprNode* before_cur = nullptr;
  int cur_at = -1;
  // last trails node by one step: when the cursor is met it holds the predecessor (null at the
  // head), and after the loop it holds the true tail.
  for (const SprNode* node = list.head; node != nullptr; last = node, node = node->next, ++n) {
    if (node == list.cur) {
      cur_at = n;
      before_cur = last;
    }
  }
  EXPECT_EQ(list.count, n);
  EXPECT_EQ(list.tail, last);
  if (n == 0) {
    EXPECT_EQ(list.cur, nullptr);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.index, 0);
    return;
  }
  // A list with nodes must have a cursor, so this helper does not suit a test that has cleared
  // cur. The ASSERT leaves only this helper; the calling test goes on.
  ASSERT_NE(cur_at, -1) << "the cursor is a node of the list";
  EXPECT_EQ(list.index, cur_at);
  EXPECT_EQ(list.prev, before_cur);
}

void Name(SprNode* node, const char* name) {
  SprCopyName(node->name, name);
}

// A list of the given names built by Append, cursor on the first.
void Build(SprList& list, std::initializer_list<const char*> names) {
  // The first Append into an empty list sets the cursor and later ones leave it. On a list that
  // already has nodes the names go behind them: "[hero]" with b and c becomes "[hero] b c".
  for (const char* n : names) Name(list.Append(), n);
}

// One 4-pixel column by one row, then the pixels: 2 + 4 x 1 x 1 = 6 bytes. The size is read from
// the first two bytes, so they must agree with the array's length.
const BYTE kSprite[6] = {1, 1, 1, 2, 3, 4};

class SprListTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so an allocation limit never carries over into the
  // next test.
  ~SprListTest() override { spralloc::FailAfter(-1); }
  SprList list;
};

TEST_F(SprListTest, NewListIsEmpty) {
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.Seek(0, 1), nullptr);
  EXPECT_EQ(list.SeekName("a", 1), nullptr);
  // In an empty list cur is null as well, so a null node must not be taken for the cursor and
  // answered with its index, 0.
  EXPECT_EQ(list.IndexOf(nullptr, 1), -1);
  EXPECT_EQ(list.DeleteCurrent(), 0);
  EXPECT_EQ(list.CurrentData(), nullptr);
  EXPECT_EQ(list.DataAt(0), nullptr);
  EXPECT_EQ(list.fileName, nullptr);
  EXPECT_EQ(list.playPos, nullptr);
  EXPECT_EQ(list.thumbCount, 9);
  EXPECT_EQ(list.thumbStep, 3);
  // The same numbers as kThumbnailCount and kFirstThumbnailId in ids.h; a change there has to be
  // matched here.
  EXPECT_EQ(list.firstThumbId, 323);
}

TEST_F(SprListTest, StoreSpriteKeepsACopyAndTheName) {
  EXPECT_EQ(list.StoreSprite(kSprite, "hero"), 0);
  EXPECT_EQ(Layout(list), "[hero]");
  ASSERT_NE(list.CurrentData(), nullptr);
  EXPECT_NE(list.CurrentData(), kSprite);
  EXPECT_EQ(std::vector<BYTE>(list.CurrentData(), list.CurrentData() + 6),
            std::vector<BYTE>(kSprite, kSprite + 6));

  // Into a later cursor node: its index, the old copy replaced and released.
  Build(list, {"b", "c"});
  list.Seek(2, 1);
  EXPECT_EQ(list.StoreSprite(kSprite, "c"), 2);
  // Read once node 2 already holds a 6-byte copy. The next two stores go to 10 bytes and back to
  // 6, so the total matches again only if both replaced copies were released.
  const int64_t held = pc::allocated_bytes();
  // One column by two rows: 2 + 4 x 1 x 2 = 10 bytes.
  const BYTE bigger[10] = {1, 2, 9, 9, 9, 9, 9, 9, 9, 9};
  // This name fills all 14 bytes; storing "x" over it next shows that no tail of the longer name
  // survives.
  EXPECT_EQ(list.StoreSprite(bigger, "fourteen-chars"), 2);
  EXPECT_EQ(list.StoreSprite(kSprite, "x"), 2);
  EXPECT_EQ(pc::allocated_bytes(), held) << "each old copy released";
  EXPECT_EQ(Layout(list), "hero b [x]");
  EXPECT_EQ(list.CurrentData()[0], 1);
  ExpectSound(list);
}

TEST_F(SprListTest, InsertsMoveTheCursorByTheirRules) {
  struct Case {
    const char* what;
    int cursor;
    // A member pointer lets one table drive all three inserts, which therefore have to keep the
    // same signature.
    SprNode* (SprList::*insert)();
    const char* after;
  };
  const Case cases[] = {
      {"before the head: the new head is the cursor", 0, &SprList::InsertBefore, "[n] a b c"},
      {"before a middle node: it takes the index", 1, &SprList::InsertBefore, "a [n] b c"},
      {"after the tail: a new tail, the cursor stays", 2, &SprList::InsertAfter, "a b [c] n"},
      {"after a middle node", 1, &SprList::InsertAfter, "a [b] n c"},
      {"append: the cursor stays", 1, &SprList::Append, "a [b] c n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SprList l;
    Build(l, {"a", "b", "c"});
    // Build leaves the cursor at index 0, so each case places it before the insert.
    l.Seek(static_cast<int16_t>(c.cursor), 1);
    SprNode* n = (l.*c.insert)();
    ASSERT_NE(n, nullptr);
    Name(n, "n");
    EXPECT_EQ(Layout(l), c.after);
    ExpectSound(l);
  }
  // Into an empty list every insert makes the first node, the cursor at index 0.
  for (auto insert : {&SprList::InsertBefore, &SprList::InsertAfter, &SprList::Append}) {
    SprList l;
    ASSERT_NE((l.*insert)(), nullptr);
    EXPECT_EQ(l.count, 1);
    EXPECT_EQ(l.cur, l.head);
    ExpectSound(l);
  }
}

TEST_F(SprListTest, InsertsWithoutACursorChangeNothing) {
  Build(list, {"a", "b"});
  // The state is forced by hand, prev together with cur. The checks below use Layout and count,
  // since ExpectSound demands a cursor in a filled list.
  list.cur = nullptr;
  list.prev = nullptr;
  EXPECT_EQ(list.InsertBefore(), nullptr);
  EXPECT_EQ(list.InsertAfter(), nullptr);
  EXPECT_EQ(list.DeleteCurrent(), 0);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(Layout(list), "a b");
  // StoreSprite puts the cursor on the head first.
  EXPECT_EQ(list.StoreSprite(kSprite, "s"), 0);
  EXPECT_EQ(Layout(list), "[s] b");
}

TEST_F(SprListTest, DeleteCurrentMovesTheCursorByItsRules) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> names;
    int cursor;
    const char* after;
  };
  const Case cases[] = {
      {"the only node", {"a"}, 0, ""},
      {"the head: the new head, index 0", {"a", "b", "c"}, 0, "[b] c"},
      {"the tail: the new last node", {"a", "b", "c"}, 2, "a [b]"},
      {"a middle node: the one after, same index", {"a", "b", "c", "d"}, 1, "a [c] d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SprList l;
    Build(l, c.names);
    l.StoreSprite(kSprite, "a");  // the head holds data: deleting it must release it
    l.Seek(static_cast<int16_t>(c.cursor), 1);
    // Points the play position at the very node about to go, so a pointer left behind would
    // dangle.
    l.playPos = l.cur;
    EXPECT_EQ(l.DeleteCurrent(), 1);
    EXPECT_EQ(Layout(l), c.after);
    EXPECT_EQ(l.playPos, nullptr) << "the play position does not outlive its node";
    ExpectSound(l);
  }
}

TEST_F(SprListTest, SeekLeavesTheCursorWhenNothingIsFound) {
  Build(list, {"a", "b", "c"});
  list.Seek(1, 1);
  // 3 equals the count, the first index past the end; -1 and 100 lie further out on either side.
  for (int16_t i : {-1, 3, 100}) {
    EXPECT_EQ(list.Seek(i, 1), nullptr) << i;
    EXPECT_EQ(list.SeekName("zz", 1), nullptr);
    EXPECT_EQ(Layout(list), "a [b] c");
    ExpectSound(list);
  }
  EXPECT_EQ(list.Seek(2, 0), list.tail);
  EXPECT_EQ(Layout(list), "a [b] c") << "no cursor flag, no move";
  EXPECT_EQ(list.IndexOf(list.tail, 1), 2);
  EXPECT_EQ(Layout(list), "a b [c]");
  // A node that was never linked in: the cursor flag is set, yet the cursor must stay on c.
  SprNode stranger;
  EXPECT_EQ(list.IndexOf(&stranger, 1), -1);
  EXPECT_EQ(Layout(list), "a b [c]");
}

TEST_F(SprListTest, SeekNameIgnoresCaseAndPrefersTheCursor) {
  Build(list, {"Hero", "HERO", "hero-1"});
  list.Seek(1, 1);
  for (const char* sought : {"hero", "HERO", "hErO"}) {
    // "Hero" at index 0 matches too, so a plain search from the head would answer the wrong node.
    // Seek with flag 0 only looks up node 1 and leaves the cursor alone.
    EXPECT_EQ(list.SeekName(sought, 1), list.Seek(1, 0)) << sought;
    EXPECT_EQ(list.index, 1);
  }
  // The cursor now stands on "hero-1", which does not match, so the search falls back to the first
  // match in list order.
  list.Seek(2, 1);
  EXPECT_EQ(list.SeekName("hero", 1), list.head) << "the first of that name, off the cursor";
  EXPECT_EQ(Layout(list), "[Hero] HERO hero-1");
  EXPECT_EQ(list.SeekName("HERO[1", 0), nullptr) << "only letters are folded";

  // Append does not move the cursor, so the StoreSprite below fills the head and this node stays
  // without data.
  SprNode* n = list.Append();
  Name(n, "abcdefghijklmn");
  list.StoreSprite(kSprite, "Hero");
  EXPECT_EQ(list.SeekName("ABCDEFGHIJKLMN", 0), n);
  // Fifteen letters: cutting the sought name to 14 before comparing would wrongly find n.
  EXPECT_EQ(list.SeekName("abcdefghijklmno", 0), nullptr) << "a longer name is another";
  EXPECT_EQ(list.DataByName("abcdefghijklmn"), nullptr) << "the node has no sprite yet";
  EXPECT_EQ(list.DataByName("hero"), list.head->data);
}

TEST_F(SprListTest, DeleteAllReleasesEverySprite) {
  const int64_t before = pc::allocated_bytes();
  {
    SprList l;
    for (int i = 0; i < 12; ++i) {
      l.Append();
      // Without this Seek the cursor would stay on the head, and each StoreSprite would replace
      // the head's sprite instead of filling the new node.
      l.Seek(static_cast<int16_t>(i), 1);
      l.StoreSprite(kSprite, std::to_string(i).c_str());
    }
    l.playPos = l.head;
    const bool twelve = l.count == 12 && l.index == 11;
    l.DeleteAll();
    // Read while l is still alive, so a match is the work of DeleteAll and not of the destructor,
    // and before any EXPECT can run between the two readings.
    const int64_t after = pc::allocated_bytes();
    EXPECT_TRUE(twelve);
    EXPECT_EQ(after, before);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.cur, nullptr);
    EXPECT_EQ(l.playPos, nullptr);
    ExpectSound(l);
  }
}

TEST_F(SprListTest, SetFileNameKeepsItsOwnCopy) {
  char path[] = "C:\\ART\\HERO.SLB";
  list.SetFileName(path);
  // Changing the caller's buffer shows that the list does not merely keep the pointer.
  path[0] = 'D';
  EXPECT_STREQ(list.fileName, "C:\\ART\\HERO.SLB");
  list.SetFileName(nullptr);
  EXPECT_STREQ(list.fileName, "C:\\ART\\HERO.SLB");
  // The argument is the list's own string: releasing the old name before copying would read freed
  // memory.
  list.SetFileName(list.fileName);
  EXPECT_STREQ(list.fileName, "C:\\ART\\HERO.SLB");
  spralloc::FailAfter(0);
  list.SetFileName("X.SLB");
  EXPECT_EQ(list.fileName, nullptr) << "no copy, no name: the next read or write fails";
}

// Given no memory for the copy or for the node, When storing or inserting, Then the list is
// as it was and nothing is left allocated.
TEST_F(SprListTest, AllocationFailuresChangeAndLeakNothing) {
  const int64_t before = pc::allocated_bytes();
  for (int allowed : {0, 1}) {  // the copy fails; the copy succeeds but the first node fails
    // With 1 allowed the sprite copy exists when the node fails, so StoreSprite must release that
    // copy for the byte count to return to its start.
    spralloc::FailAfter(allowed);
    EXPECT_EQ(list.StoreSprite(kSprite, "a"), -1);
    // The limit is lifted before the checks, so that it covers the one call under test.
    spralloc::FailAfter(-1);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(pc::allocated_bytes(), before);
  }

  Build(list, {"a", "b"});
  list.StoreSprite(kSprite, "a");
  BYTE* kept = list.CurrentData();
  // The limit stays at 0 after a refusal, so it holds for all four calls below.
  spralloc::FailAfter(0);
  // Differs from kSprite from byte 2 on, so kept[2] still being 1 shows the old pixels were not
  // overwritten in place.
  const BYTE other[6] = {1, 1, 7, 7, 7, 7};
  EXPECT_EQ(list.StoreSprite(other, "z"), -1);
  EXPECT_EQ(list.InsertBefore(), nullptr);
  EXPECT_EQ(list.InsertAfter(), nullptr);
  EXPECT_EQ(list.Append(), nullptr);
  spralloc::FailAfter(-1);
  EXPECT_EQ(Layout(list), "[a] b");
  EXPECT_EQ(list.CurrentData(), kept);
  EXPECT_EQ(kept[2], 1);
  ExpectSound(list);
}

}  // namespace
