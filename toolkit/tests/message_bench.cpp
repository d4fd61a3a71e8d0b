// The message path: CSendMsg to queue, ObjHandler to deliver and free. Within 100 outstanding
// messages it must touch only the pool. The platform's global operator new takes its memory
// from malloc, which this program links wrapped (-Wl,--wrap=malloc) to count every call; the
// benchmark fails when the path made any.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "toolkit/viewmgr.h"

namespace {
std::atomic<long> HeapAllocations{0};
long Delivered = 0;

int16_t Sink(Message* msg) {
  Delivered += msg->actId;
  return 0;
}
}  // namespace

extern "C" void* __real_malloc(std::size_t n);
extern "C" void* __wrap_malloc(std::size_t n) {
  HeapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __real_malloc(n);
}

static void MessagePath(benchmark::State& state) {
  const int burst = static_cast<int>(state.range(0));
  ScrObj target(0, 0, 10, 10, Sink, 1);
  ViewMgr vm;
  const long before = HeapAllocations.load();
  for (auto _ : state) {
    for (int i = 0; i < burst; ++i) ViewMgr::CSendMsg(&target, 1, nullptr, 0, 0);
    // The queue is never empty here, so no pass reaches the keyboard or the mouse.
    for (int i = 0; i < burst; ++i) vm.ObjHandler();
  }
  const long made = HeapAllocations.load() - before;
  state.SetItemsProcessed(state.iterations() * burst);
  state.counters["heap_allocations"] = static_cast<double>(made);
  benchmark::DoNotOptimize(Delivered);
  if (made != 0) state.SkipWithError("the message path allocated on the heap");
}
BENCHMARK(MessagePath)->Arg(1)->Arg(16)->Arg(100);

// Past the pool: the 101st outstanding message comes from the heap (shows what the pool saves).
static void BeyondThePool(benchmark::State& state) {
  ScrObj target(0, 0, 10, 10, Sink, 1);
  ViewMgr vm;
  const long before = HeapAllocations.load();
  for (auto _ : state) {
    for (int i = 0; i < 150; ++i) ViewMgr::CSendMsg(&target, 1, nullptr, 0, 0);
    for (int i = 0; i < 150; ++i) vm.ObjHandler();
  }
  state.SetItemsProcessed(state.iterations() * 150);
  state.counters["heap_per_burst"] =
      benchmark::Counter(static_cast<double>(HeapAllocations.load() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BeyondThePool);

BENCHMARK_MAIN();
