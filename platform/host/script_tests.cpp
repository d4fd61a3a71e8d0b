/*
 * Feeds whole scripts to parse_script and checks the steps or the error that come back. One test
 * runs a valid script that uses each kind of step; the other puts one bad line at a time between
 * good ones.
 */
#include <gtest/gtest.h>

#include "platform/host/script.h"

namespace pc {
namespace {

TEST(Script, ParsesEveryStepWithCommentsAndBlankLines) {
  Script s = parse_script(
      "# a comment\n"
      "\n"
      "move 10 -2   # where the menu is\n"
      "  down left\n"
      "up middle\r\n"
      "click right\n"
      "click left 5 6\n"
      "drag left 1 2 3 4\n"
      "key #\n"
      "key Ctrl+s # save\n"
      "type a #b\n"
      "wait 18\n"
      "shot out/a.png\n"
      "pixel 319 239\n");
  // The message is read only when the assertion fails, which is when the error exists.
  ASSERT_FALSE(s.error) << s.error->message;
  // The script has 14 lines, but the comment and the blank line yield no step.
  ASSERT_EQ(s.steps.size(), 12u);
  using K = Step::Kind;
  EXPECT_EQ(s.steps[0].kind, K::move);
  EXPECT_EQ(s.steps[0].y1, -2);
  EXPECT_EQ(s.steps[0].line, 3);
  EXPECT_EQ(s.steps[1].button, 1);
  // This line ends in "\r\n": the '\r' counts as a blank and does not become part of "middle".
  EXPECT_EQ(s.steps[2].button, 4);
  EXPECT_FALSE(s.steps[3].has_position);
  EXPECT_TRUE(s.steps[4].has_position);
  EXPECT_EQ(s.steps[4].x1, 5);
  EXPECT_EQ(s.steps[5].x2, 3);
  EXPECT_EQ(s.steps[5].y2, 4);
  EXPECT_EQ(s.steps[6].keys.at(0).ch, '#');
  EXPECT_EQ(s.steps[7].keys.at(0).ch, 19);
  // type takes the rest of its line as it stands.
  ASSERT_EQ(s.steps[8].keys.size(), 4u);
  // The four keys are 'a', the space, '#' and 'b'.
  EXPECT_EQ(s.steps[8].keys[2].ch, '#');
  EXPECT_EQ(s.steps[9].count, 18);
  EXPECT_EQ(s.steps[10].file, "out/a.png");
  EXPECT_EQ(s.steps[11].kind, K::pixel);
}

TEST(Script, NamesTheFirstBadLine) {
  struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"jump 1 2", "unknown step"},
      {"move 1", "expected 2 arguments"},
      {"move 1 2 3", "expected 2 arguments"},
      {"move x 2", "bad coordinates"},
      {"move 40000 2", "bad coordinates"},
      {"down", "expected 1 argument"},
      {"down thumb", "unknown button"},
      {"click left 5", "optional X Y"},
      {"drag left 1 2 3", "expected 5 arguments"},
      {"key", "key needs"},
      {"key F13", "unknown key"},
      {"key a b", "one key name"},
      {"type", "type needs text"},
      {"type caf\xc3\xa9", "cannot type"},
      {"wait -1", "wait needs"},
      {"wait soon", "wait needs"},
      {"shot", "expected 1 argument"},
      {"pixel 1", "expected 2 arguments"},
  };
  for (const auto& c : cases) {
    Script s = parse_script(std::string("move 1 1\n# fine so far\n") + c.text + "\nmove 2 2\n");
    ASSERT_TRUE(s.error) << c.text;
    EXPECT_EQ(s.error->line, 3) << c.text;
    // Looks for a fragment of the message, so the rest of its wording can change without breaking
    // the test.
    EXPECT_NE(s.error->message.find(c.says), std::string::npos)
        << c.text << ": " << s.error->message;
  }
}

}  // namespace
}  // namespace pc
