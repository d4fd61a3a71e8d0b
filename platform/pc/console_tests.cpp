// The BIOS keyboard buffer and the console calls that read it, standard input in text mode.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/pc/console.h"
#include "platform/pc/dos.h"
#include "platform/pc/testing/test_machine.h"

namespace {

using pc::testing::TestMachine;

// With all fifteen places taken, key 99 is refused; one pop makes room, and it then comes out
// last, after 1 to 14.
TEST(Keyboard, BufferHoldsFifteenKeysInOrder) {
  pc::Keyboard kb;
  for (uint8_t i = 0; i < pc::Keyboard::capacity; ++i) EXPECT_TRUE(kb.push({i, 'a'}));
  EXPECT_FALSE(kb.push({99, 'z'}));
  EXPECT_EQ(kb.pop().scan, 0);
  EXPECT_TRUE(kb.push({99, 'z'}));
  for (int i = 1; i < 15; ++i) EXPECT_EQ(kb.pop().scan, i);
  EXPECT_EQ(kb.pop().scan, 99);
  EXPECT_EQ(kb.pop().scan, 0);  // empty: nothing, no fault
  EXPECT_FALSE(kb.waiting());
}

// The text has 25 characters against a capacity of 15, so the last ten can only arrive if reading
// makes room for them.
TEST(Console, KeysPostedBeyondTheBufferWaitInsteadOfBeingLost) {
  TestMachine m;
  const std::string text = "the quick brown fox jumps";
  for (char c : text) m.key(0x10, static_cast<uint8_t>(c));
  std::string read;
  while (dos::kbhit()) read += static_cast<char>(dos::getch());
  EXPECT_EQ(read, text);
}

TEST(Console, ExtendedKeyReadsAsZeroThenItsScanCode) {
  TestMachine m;
  m.key(0x48, 0);  // Up
  m.key(0x1C, 13);
  EXPECT_TRUE(dos::kbhit());
  EXPECT_EQ(dos::getch(), 0);
  EXPECT_TRUE(dos::kbhit());  // the second half is waiting too
  EXPECT_EQ(dos::getch(), 0x48);
  EXPECT_EQ(dos::getch(), 13);
  EXPECT_FALSE(dos::kbhit());
}

// Service 01h leaves the key in the buffer and 00h removes it. AX carries the scan code in its
// high byte and the character in its low byte, so F1 gives 0x3B00; 0 here means no key.
TEST(Console, BiosKeyboardServicesPeekAndTake) {
  TestMachine m;
  dos::Regs in, out;
  in.ax = 0x0100;
  dos::int86(0x16, in, out);
  EXPECT_EQ(out.ax, 0);
  m.key(0x3B, 0);  // F1
  dos::int86(0x16, in, out);
  EXPECT_EQ(out.ax, 0x3B00);
  in.ax = 0x0000;
  dos::int86(0x16, in, out);
  EXPECT_EQ(out.ax, 0x3B00);
  in.ax = 0x0100;
  dos::int86(0x16, in, out);
  EXPECT_EQ(out.ax, 0);
}

// Standard input replaced by a pipe holding `text` for the life of the object.
class PipedStdin {
 public:
  // The write end is closed after the text is written, so the reader meets end of file after the
  // last byte instead of an open, silent pipe. The text must fit in the pipe's buffer, since
  // nothing reads during the write.
  explicit PipedStdin(const std::string& text) {
    saved_ = ::dup(0);
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
  }
  ~PipedStdin() {
    ::dup2(saved_, 0);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

TEST(Console, TextModeAlsoReadsStandardInputWithNewlineAsEnter) {
  PipedStdin in("C:\\ART\n");
  TestMachine m;
  std::vector<int> keys;
  while (dos::kbhit()) keys.push_back(dos::getch());
  EXPECT_EQ(keys, (std::vector<int>{'C', ':', '\\', 'A', 'R', 'T', 13}));
  m.host.idle_budget = 3;  // at the end of input getch idles like any other wait
  // Two things are checked at once: the wait throws, and exactly one non-fatal failure with this
  // text is reported, which the outer macro absorbs.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(dos::getch(), pc::testing::IdleBudgetExceeded),
                          "waited for input");
}

// The byte must stay unread in the pipe during the graphics mode, because the same byte is
// expected once text mode returns.
TEST(Console, GraphicsModesIgnoreStandardInput) {
  PipedStdin in("x");
  TestMachine m;
  m.machine().vga.set_mode(pc::VideoMode::modex, 320);
  EXPECT_FALSE(dos::kbhit());
  m.machine().vga.set_mode(pc::VideoMode::text);
  EXPECT_TRUE(dos::kbhit());
  EXPECT_EQ(dos::getch(), 'x');
}

}  // namespace
