#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "platform/pc/dos.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/testing/test_machine.h"

namespace {

// Keeps the compiler from dropping an allocation that nothing reads.
void keep(const void* p) {
  asm volatile("" : : "r"(p) : "memory");
}

TEST(DosMemory, CoreleftFollowsTheProgramsAllocations) {
  pc::testing::TestMachine machine;
  const unsigned long at_start = dos::farcoreleft();
  EXPECT_GT(at_start, 500000ul) << "640 KB less DOS and the image, little allocated yet";
  EXPECT_LE(at_start, 640ul * 1024);
  EXPECT_EQ(dos::coreleft(), 65535u) << "the 16-bit figure saturates";

  auto block = std::make_unique<char[]>(100000);
  keep(block.get());
  EXPECT_LE(dos::farcoreleft(), at_start - 100000);
  auto big = std::make_unique<char[]>(420000);
  keep(big.get());
  EXPECT_LT(dos::coreleft(), 65535u) << "below 64 KB the 16-bit figure goes down too";
  EXPECT_EQ(dos::coreleft(), dos::farcoreleft());
  auto more = std::make_unique<char[]>(200000);
  keep(more.get());
  EXPECT_EQ(dos::farcoreleft(), 0ul) << "clamped, not wrapped";
  EXPECT_EQ(dos::coreleft(), 0u);

  more.reset();
  big.reset();
  block.reset();
  EXPECT_EQ(dos::farcoreleft(), at_start);
}

// The same request costs the same whatever the heap held before: a reused chunk of the heap
// can be larger than the request, and a figure that followed it would differ between two runs
// of the same steps.
TEST(DosMemory, ABlockCostsItsSizeInParagraphsWhereverTheHeapPutsIt) {
  pc::testing::TestMachine machine;
  // Holes of 40 bytes between held blocks, for the next small requests to land in.
  std::vector<std::unique_ptr<char[]>> held(200);
  for (auto& b : held) b = std::make_unique<char[]>(40);
  for (size_t i = 0; i < held.size(); i += 2) held[i].reset();
  const struct {
    size_t size;
    unsigned long cost;
  } cases[] = {{1, 16}, {16, 16}, {17, 32}, {24, 32}, {33, 48}, {1000, 1008}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    for (int i = 0; i < 20; ++i) {
      const unsigned long before = dos::farcoreleft();
      auto block = std::make_unique<char[]>(c.size);
      keep(block.get());
      EXPECT_EQ(before - dos::farcoreleft(), c.cost);
    }
  }
}

TEST(DosMemory, EveryFormOfNewIsCountedAndFreedFromAnyThread) {
  pc::testing::TestMachine machine;
  const unsigned long at_start = dos::farcoreleft();
  auto* aligned = new (std::align_val_t{256}) char[50000];
  keep(aligned);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u);
  auto* quiet = new (std::nothrow) char[50000];
  keep(quiet);
  EXPECT_LE(dos::farcoreleft(), at_start - 100000);
  std::thread([&] {
    operator delete[](aligned, std::align_val_t{256});
    delete[] quiet;
  }).join();
  EXPECT_EQ(dos::farcoreleft(), at_start);
}

// What a host allocates, on its own threads or on the program's for its work there, is not
// the program's memory; a block gives back what it was charged, whoever frees it and when.
TEST(DosMemory, OnlyTheProgramsThreadOutsidePlatformWorkIsCharged) {
  pc::testing::TestMachine machine;
  const unsigned long at_start = dos::farcoreleft();
  std::unique_ptr<char[]> theirs, hosts, mine;
  std::thread([&] { theirs = std::make_unique<char[]>(100000); }).join();
  keep(theirs.get());
  {
    const pc::PlatformWork platform_work;
    hosts = std::make_unique<char[]>(100000);
    keep(hosts.get());
  }
  EXPECT_EQ(dos::farcoreleft(), at_start) << "another thread's and the host's work's";
  mine = std::make_unique<char[]>(100000);
  keep(mine.get());
  const unsigned long with_mine = dos::farcoreleft();
  EXPECT_LE(with_mine, at_start - 100000);

  // Freed by the program: the uncharged blocks give nothing back.
  theirs.reset();
  hosts.reset();
  EXPECT_EQ(dos::farcoreleft(), with_mine);
  // Freed under host work or by another thread: the charged one gives back its charge.
  {
    const pc::PlatformWork platform_work;
    mine.reset();
  }
  EXPECT_EQ(dos::farcoreleft(), at_start);
}

// Each machine counts afresh: what an earlier count charged gives nothing back to this one.
TEST(DosMemory, ANewCountStartsFromNothing) {
  std::unique_ptr<char[]> earlier;
  unsigned long fresh = 0;
  {
    pc::testing::TestMachine first;
    earlier = std::make_unique<char[]>(100000);
    keep(earlier.get());
    fresh = dos::farcoreleft() + 100000;
  }
  pc::testing::TestMachine second;
  const unsigned long at_start = dos::farcoreleft();
  EXPECT_GT(at_start, fresh - 1000) << "the earlier block is not charged to this count";
  earlier.reset();
  EXPECT_EQ(dos::farcoreleft(), at_start);
}

}  // namespace
