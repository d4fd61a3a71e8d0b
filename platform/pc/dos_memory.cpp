// Free conventional memory. Every allocation through the global operator new carries, in a
// header before it, what it was charged and to which count: its size in whole 16-byte
// paragraphs, as DOS hands memory out, when the program's thread made it outside the
// platform's work, else nothing. coreleft() goes down as the program
// allocates, whatever the allocation is; 640 KB less a fixed share for DOS and the program
// image is what a program could have.
#include "platform/pc/dos_memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/pc/dos.h"
#include "platform/pc/dos_service.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The header is no part of the block: the sanitizer still sees a write just before it.
#define HIDE_HEADER(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SHOW_HEADER(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HIDE_HEADER(p, n) ((void)(p), (void)(n))
#define SHOW_HEADER(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr int64_t kConventionalBytes = 640 * 1024;
constexpr int64_t kDosAndImageBytes = 100 * 1024;

// Right before each block: the count it was charged to and what it was charged. The header
// keeps the block after it aligned as operator new promises.
struct Charge {
  uint64_t count;
  int64_t bytes;
};
constexpr std::size_t kHeaderBytes = pc::kBlockHeaderBytes;
static_assert(kHeaderBytes >= sizeof(Charge));

// Each start of the count is a new count: a block charged to an earlier one (what start-up
// allocated, a previous machine's) gives nothing back to this one. Until the first start the
// process's first thread is the program's, for code that is tested without a machine; no
// other thread is ever charged before a start that it made itself.
constinit std::atomic<uint64_t> g_count{1};
constinit std::atomic<int64_t> g_allocated{0};
constinit thread_local uint64_t t_count = 0;  // the count this thread is the program's for
constinit thread_local int t_platform_work = 0;
[[maybe_unused]] const bool g_first_thread_counts = [] {
  t_count = 1;
  return true;
}();

std::size_t header_for(std::size_t align) {
  return align > kHeaderBytes ? align : kHeaderBytes;
}

Charge* charge_of(void* p) {
  return static_cast<Charge*>(p) - 1;
}

void* try_allocate(std::size_t size, std::size_t align) noexcept {
  const std::size_t header = header_for(align);
  if (size == 0) size = 1;
  if (size > SIZE_MAX - header) return nullptr;
  void* raw = nullptr;
  if (header == kHeaderBytes) {
    raw = std::malloc(size + header);
  } else if (::posix_memalign(&raw, header, size + header) != 0) {
    raw = nullptr;
  }
  if (!raw) return nullptr;
  void* p = static_cast<char*>(raw) + header;
  const uint64_t count = g_count.load(std::memory_order_relaxed);
  const bool charged = t_platform_work == 0 && t_count == count;
  // The request, not the heap's chunk: a chunk that malloc reuses may be larger than asked for,
  // by an amount that depends on what the host did in the heap before, and the same steps
  // must show the same figure in every host and every run.
  const int64_t bytes = charged ? static_cast<int64_t>((size + 15) / 16 * 16) : 0;
  *charge_of(p) = {count, bytes};
  HIDE_HEADER(raw, header);
  if (bytes) g_allocated.fetch_add(bytes, std::memory_order_relaxed);
  return p;
}

void release(void* p, std::size_t align) noexcept {
  if (!p) return;
  const std::size_t header = header_for(align);
  void* raw = static_cast<char*>(p) - header;
  SHOW_HEADER(raw, header);
  const Charge charge = *charge_of(p);
  if (charge.bytes && charge.count == g_count.load(std::memory_order_relaxed))
    g_allocated.fetch_sub(charge.bytes, std::memory_order_relaxed);
  std::free(raw);
}

void* allocate(std::size_t size, std::size_t align) {
  for (;;) {
    if (void* p = try_allocate(size, align)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* allocate_nothrow(std::size_t size, std::size_t align) noexcept {
  try {
    return allocate(size, align);
  } catch (...) {
    return nullptr;
  }
}

int64_t free_bytes() {
  const int64_t left = kConventionalBytes - kDosAndImageBytes - pc::allocated_bytes();
  return left < 0 ? 0 : left;
}

}  // namespace

namespace pc {

int64_t allocated_bytes() {
  return g_allocated.load(std::memory_order_relaxed);
}

void start_memory_count() {
  t_count = g_count.fetch_add(1, std::memory_order_relaxed) + 1;
  g_allocated.store(0, std::memory_order_relaxed);
}

PlatformWork::PlatformWork() {
  ++t_platform_work;
}

PlatformWork::~PlatformWork() {
  --t_platform_work;
}

}  // namespace pc

namespace dos {

// The small model's near heap could not report more than a 16-bit count: the figure saturates
// at 65535 rather than wrap to a small, wrong number.
unsigned coreleft() {
  pc::dos_enter();
  const int64_t left = free_bytes();
  return static_cast<unsigned>(left > 0xFFFF ? 0xFFFF : left);
}

unsigned long farcoreleft() {
  pc::dos_enter();
  return static_cast<unsigned long>(free_bytes());
}

}  // namespace dos

constexpr std::size_t kDefaultAlign = alignof(std::max_align_t);

void* operator new(std::size_t size) {
  return allocate(size, kDefaultAlign);
}
void* operator new[](std::size_t size) {
  return allocate(size, kDefaultAlign);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate_nothrow(size, kDefaultAlign);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate_nothrow(size, kDefaultAlign);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocate(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocate_nothrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocate_nothrow(size, static_cast<std::size_t>(align));
}

void operator delete(void* p) noexcept {
  release(p, kDefaultAlign);
}
void operator delete[](void* p) noexcept {
  release(p, kDefaultAlign);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p, kDefaultAlign);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p, kDefaultAlign);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p, kDefaultAlign);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p, kDefaultAlign);
}
void operator delete(void* p, std::align_val_t align) noexcept {
  release(p, static_cast<std::size_t>(align));
}
void operator delete[](void* p, std::align_val_t align) noexcept {
  release(p, static_cast<std::size_t>(align));
}
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
  release(p, static_cast<std::size_t>(align));
}
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept {
  release(p, static_cast<std::size_t>(align));
}
void operator delete(void* p, std::align_val_t align, const std::nothrow_t&) noexcept {
  release(p, static_cast<std::size_t>(align));
}
void operator delete[](void* p, std::align_val_t align, const std::nothrow_t&) noexcept {
  release(p, static_cast<std::size_t>(align));
}
