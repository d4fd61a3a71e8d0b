/*
 * Gives the program one microsecond timeline from two sources: a stored counter that moves only on
 * request, or the steady clock measured from an origin. Waiting raises the counter on a virtual
 * clock and blocks the thread on a real one, while skipping ahead never blocks.
 */
#include "platform/pc/clock.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace pc {

namespace {
int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Clock::Clock(bool virtual_time) : virtual_(virtual_time), real_origin_ns_(steady_ns()) {}

uint64_t Clock::now_us() const {
  if (virtual_) return virtual_now_;
  return static_cast<uint64_t>((steady_ns() - real_origin_ns_) / 1000);
}

void Clock::wait_until(uint64_t t_us) {
  if (virtual_) {
    advance_to(t_us);
    return;
  }
  const uint64_t now = now_us();
  if (t_us > now) std::this_thread::sleep_for(std::chrono::microseconds(t_us - now));
}

bool Clock::wait_until(uint64_t t_us, int readable_fd) {
  if (virtual_) {
    advance_to(t_us);
    return false;
  }
  // An interrupted ppoll comes back here and the time left is worked out afresh, so signals do not
  // stretch the wait.
  for (;;) {
    const uint64_t now = now_us();
    const uint64_t left = t_us > now ? t_us - now : 0;
    const timespec timeout{static_cast<time_t>(left / 1000000),
                           static_cast<long>(left % 1000000 * 1000)};
    pollfd p{readable_fd, POLLIN, 0};
    const int n = ::ppoll(&p, 1, &timeout, nullptr);
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

void Clock::skip_to(uint64_t t_us) {
  if (virtual_) {
    advance_to(t_us);
    return;
  }
  const uint64_t now = now_us();
  // Moving the origin back makes later readings larger: at 1000 with a target of 5000, it moves
  // 4,000,000 ns.
  if (t_us > now) real_origin_ns_ -= static_cast<int64_t>(t_us - now) * 1000;
}

void Clock::advance_to(uint64_t t_us) {
  if (virtual_ && t_us > virtual_now_) virtual_now_ = t_us;
}

}  // namespace pc
