// Free conventional memory. Every allocation through the global operator new is counted by its
// usable size, so coreleft() goes down as the program allocates, whatever the allocation is.
// 640 KB less a fixed share for DOS and the program image is what a program could have.
#include "platform/pc/dos_memory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/pc/dos.h"
#include "platform/pc/dos_service.h"

namespace {

constexpr int64_t kConventionalBytes = 640 * 1024;
constexpr int64_t kDosAndImageBytes = 100 * 1024;

constinit std::atomic<int64_t> g_allocated{0};
constinit std::atomic<int64_t> g_baseline{0};

void* counted(void* p) {
  if (p)
    g_allocated.fetch_add(static_cast<int64_t>(::malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  g_allocated.fetch_sub(static_cast<int64_t>(::malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

void* try_allocate(std::size_t size, std::size_t align) noexcept {
  if (size == 0) size = 1;
  void* p = nullptr;
  if (align <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else if (::posix_memalign(&p, align, size) != 0) {
    p = nullptr;
  }
  return counted(p);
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
  return g_allocated.load(std::memory_order_relaxed) - g_baseline.load(std::memory_order_relaxed);
}

void start_memory_count() {
  g_baseline.store(g_allocated.load(std::memory_order_relaxed), std::memory_order_relaxed);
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
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  release(p);
}
