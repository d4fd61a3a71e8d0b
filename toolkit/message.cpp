// The message pool: 100 records in one block, handed out in ascending order, reused most
// recently freed first; the heap only while all 100 are in use.
#include <new>

#include "toolkit/object.h"
#include "toolkit/statics.h"

namespace {
// Static storage: the pool exists before any constructor of the program runs and cannot fail.
alignas(Message) unsigned char PoolBlock[Message::kPoolSize * sizeof(Message)];

bool InPool(const void* p) {
  const auto* byte = static_cast<const unsigned char*>(p);
  return byte >= PoolBlock && byte < PoolBlock + sizeof(PoolBlock);
}
}  // namespace

Message* Message::CachePool = reinterpret_cast<Message*>(PoolBlock);
WORD Message::Index = 0;
Message* Message::Cache[Message::kPoolSize];
WORD Message::nCache = 0;
BBOOL Message::cacheOn = 0;
// The pool needs no reset: once the queue has given back its messages it is whole again.
static const StaticsReset kResetPool(StaticsReset::values, [] { Message::cacheOn = 0; });

Message::Message(Object* to, int act, Object* caller, BYTE buttons, int key)
    : mouButton(buttons),
      Caller(caller),
      ToObj(to),
      actId(static_cast<int16_t>(act)),
      keyDown(static_cast<int16_t>(key)),
      next(nullptr),
      isCacheItem(cacheOn) {}

void* Message::operator new(std::size_t size) noexcept {
  cacheOn = 1;
  // A pool record holds exactly one Message; anything larger comes from the heap.
  if (size == sizeof(Message)) {
    if (nCache > 0) return Cache[--nCache];
    if (Index < kPoolSize) return &CachePool[Index++];
  }
  cacheOn = 0;
  return ::operator new(size, std::nothrow);
}

void Message::operator delete(void* p) noexcept {
  if (!p) return;
  // The record's place tells where it belongs, whatever its fields say after destruction.
  if (InPool(p)) {
    if (nCache < kPoolSize) Cache[nCache++] = static_cast<Message*>(p);
  } else {
    ::operator delete(p);
  }
}
