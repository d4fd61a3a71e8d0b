#include "platform/pc/machine.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/pc/dos_disk.h"
#include "platform/pc/dos_memory.h"

namespace pc {

namespace {

Machine* g_machine = nullptr;

void trace_exit_hook(int status, void*) {
  if (g_machine && g_machine->trace_exit) g_machine->trace.line("exit %d", status);
}

// The BIOS's INT 08h: counts the tick at 0040:006C (a day is 1800B0h ticks) and acknowledges.
void bios_int08() {
  auto& t = Machine::get().timer;
  if (++t.bios_ticks >= 0x1800B0) t.bios_ticks = 0;
  t.port_write(0x20, 0x20);
}

// In real time a stalled program gets at most this many ticks at once; the rest are dropped,
// as a PC drops the ticks of a long cli, instead of a burst of handler calls.
constexpr int kMaxTicksAtOnce = 4;
constexpr uint64_t kRetraceUs = 1000;  // how long bit 3 of 3DAh stays set in each frame
constexpr uint64_t kPortReadUs = 100;  // virtual time a 3DAh read takes, so spin loops end

uint64_t frame_of(uint64_t t_us) {
  return t_us * 60 / 1000000;
}
uint64_t frame_start_us(uint64_t frame) {
  return (frame * 1000000 + 59) / 60;
}

// The smallest rectangle holding both; an empty one holds nothing.
Frame::Rect unite(const Frame::Rect& a, const Frame::Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where two runs of bytes first differ (n when they are equal), and where they last do (when
// they differ somewhere), a stretch at a time.
constexpr size_t kStretch = 256;
size_t first_difference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  while (i + kStretch <= n && std::memcmp(a + i, b + i, kStretch) == 0) i += kStretch;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}
size_t last_difference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t end = n;
  while (end >= kStretch && std::memcmp(a + end - kStretch, b + end - kStretch, kStretch) == 0)
    end -= kStretch;
  while (end > 0 && a[end - 1] == b[end - 1]) --end;
  return end - 1;
}

void copy_rect(const Frame& from, Frame& to, const Frame::Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const size_t at = static_cast<size_t>(y) * from.width + r.x;
    std::memcpy(&to.index[at], &from.index[at], static_cast<size_t>(r.w));
  }
}

// The smallest rectangle inside `within` that holds every pixel where two pictures of one
// size differ; empty when none does.
Frame::Rect difference(const Frame& now_frame, const Frame& was_frame, const Frame::Rect& within) {
  const int w = now_frame.width;
  const uint8_t* now = now_frame.index.data();
  const uint8_t* was = was_frame.index.data();
  const auto at = [&](int x, int y) { return static_cast<size_t>(y) * w + x; };
  const auto row_differs = [&](int y) {
    return std::memcmp(now + at(within.x, y), was + at(within.x, y),
                       static_cast<size_t>(within.w)) != 0;
  };
  if (within.w <= 0 || within.h <= 0) return {};
  int top = within.y;
  const int end = within.y + within.h;
  while (top < end && !row_differs(top)) ++top;
  if (top == end) return {};
  int bottom = end - 1;
  while (!row_differs(bottom)) --bottom;
  int left = within.x + within.w, right = within.x - 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = within.x; x < left; ++x) {
      if (now[at(x, y)] != was[at(x, y)]) {
        left = x;
        break;
      }
    }
    for (int x = within.x + within.w - 1; x > right; --x) {
      if (now[at(x, y)] != was[at(x, y)]) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

Machine& Machine::boot(Host& host) {
  shutdown();
  g_machine = new Machine(host);
  if (const char* path = std::getenv("PC_TRACE"); path && *path) g_machine->trace.open(path);
  static const bool hooked = ::on_exit(&trace_exit_hook, nullptr) == 0;
  (void)hooked;
  return *g_machine;
}

Machine& Machine::get() {
  if (!g_machine) {
    std::fputs("pc: no machine has been booted\n", stderr);
    std::abort();
  }
  return *g_machine;
}

bool Machine::running() {
  return g_machine != nullptr;
}

void Machine::shutdown() {
  Machine* m = g_machine;
  g_machine = nullptr;
  delete m;
}

Machine::Machine(Host& host)
    : host_(&host), clock_(host.virtual_time()), disk_(std::make_unique<DosDisk>()) {
  timer.set_vector(0x08, &bios_int08);
  timer.restart(clock_.now_us());
  retrace_frame_ = frame_of(clock_.now_us());
  vga.on_mode_changed = [this](VideoMode m) {
    trace.line("mode %d", static_cast<int>(m));
    first_picture_waits_ = true;
    switch (m) {
      case VideoMode::vga16:
        mouse.mode_changed(640, 480);
        break;
      case VideoMode::modex:
        mouse.mode_changed(320, 240);
        break;
      default:
        mouse.mode_changed(640, 200);
        break;
    }
    const PlatformWork platform_work;
    host_->mode_changed(static_cast<int>(m));
  };
  speaker.on_tone_end = [this](unsigned freq_hz, unsigned ms) {
    trace.line("tone %u %u", freq_hz, ms);
  };
  speaker.on_change = [this](unsigned freq_hz) {
    const PlatformWork platform_work;
    host_->speaker(freq_hz);
  };
}

Machine::~Machine() = default;

void Machine::end_process(int code) {
  trace_exit = false;
  // Another thread may hold a stream mid-write; waiting for it could hang the ending thread.
  for (std::FILE* f : {stdout, stderr}) {
    if (ftrylockfile(f) == 0) {
      fflush_unlocked(f);
      funlockfile(f);
    }
  }
  ::_exit(code);
}

void Machine::post(const InputEvent& event) {
  {
    std::lock_guard<std::mutex> lock(inbox_mutex_);
    inbox_.push_back(event);
  }
  inbox_cv_.notify_all();
}

bool Machine::input_waiting() {
  std::lock_guard<std::mutex> lock(inbox_mutex_);
  return !inbox_.empty();
}

void Machine::wait_input(uint64_t deadline_us) {
  std::unique_lock<std::mutex> lock(inbox_mutex_);
  if (!inbox_.empty()) return;
  if (clock_.is_virtual()) {
    clock_.advance_to(deadline_us);
    return;
  }
  const uint64_t now = clock_.now_us();
  if (deadline_us <= now) return;
  inbox_cv_.wait_for(lock, std::chrono::microseconds(deadline_us - now),
                     [this] { return !inbox_.empty(); });
}

namespace {
// Marks the machine as delivering for a scope, so that handlers' own platform calls deliver
// nothing (no re-entry) even if one of them throws.
struct Delivering {
  explicit Delivering(bool& flag) : flag_(flag) { flag_ = true; }
  ~Delivering() { flag_ = false; }
  bool& flag_;
};
}  // namespace

void Machine::safe_point() {
  if (delivering_ || !interrupts_on_) return;
  {
    Delivering d(delivering_);
    latch_retrace();
    deliver_ticks();
    deliver_for_read();
    deliver_events(false);
  }
  // A program busy drawing without polling or waiting is still seen now and then.
  if (!picture_waiting()) return;
  const uint64_t now = clock_.now_us();
  if (unshown_since_us_ == kNever) {
    unshown_since_us_ = now;
  } else if (now - unshown_since_us_ >= kBusyPresentUs && now >= present_due_us()) {
    present_if_changed();
  }
}

void Machine::poll(bool found_input, bool mouse_read) {
  if (delivering_) return;
  const uint64_t activity = activity_total();
  const bool quiet = !found_input && activity == activity_at_last_poll_;
  // What this poll delivers counts towards the next one: the program gets a pass to see it.
  activity_at_last_poll_ = activity;
  quiet_in_row_ = quiet ? quiet_in_row_ + 1 : 0;
  if (quiet) {
    // A new mode's screen is whole when the program has settled as the headless host counts
    // it, two quiet polls in a row: after the first it goes on at once, without sleeping.
    const bool settling = first_picture_waits_ && quiet_in_row_ < 2 && picture_waiting();
    if (!settling) present_when_due(0, Point::quiet_poll);
    const PlatformWork platform_work;
    host_->idle(settling ? clock_.now_us() : idle_deadline_us());
  } else {
    // Flooded with input the program may never be quiet: its picture still goes out, a
    // refresh later than a quiet one would.
    present_when_due(host_->refresh_us());
  }
  // With interrupts off a waiting program still idles (and a test's budget still ends it),
  // but nothing reaches it.
  if (!interrupts_on_) return;
  Delivering d(delivering_);
  latch_retrace();
  deliver_ticks();
  deliver_for_read();
  if (mouse_read) {
    // The caller is about to act on the registers the read returned; a change delivered now
    // would call the handler behind its back, and the caller would then overwrite what the
    // handler set with the older state (a release lost: the button looks held for ever). So
    // the read's delivery waits for the caller's next entry into the platform.
    read_delivery_due_ = true;
    delivered_for_poll_ = false;
    return;
  }
  if (std::exchange(delivered_for_poll_, false)) return;
  last_poll_delivered_ = deliver_events(true, true).any;
}

void Machine::deliver_for_read() {
  if (!std::exchange(read_delivery_due_, false)) return;
  // A mouse read right after a poll that delivered reads that input first; a loop of nothing
  // but mouse reads still gets every other one.
  const Delivered d = deliver_events(true, !last_poll_delivered_);
  last_poll_delivered_ = d.any;
  delivered_for_poll_ = d.poll_only;
}

void Machine::deliver_ticks() {
  const uint64_t now = clock_.now_us();
  int delivered = 0;
  while (timer.next_tick_us() <= now) {
    if (!clock_.is_virtual() && delivered == kMaxTicksAtOnce) {
      timer.restart(now);
      break;
    }
    timer.tick_done();
    ++delivered;
    ++activity_;
    if (isr_t isr = timer.vector(0x08)) isr();
  }
}

Machine::Delivered Machine::deliver_events(bool at_poll, bool held_move_ok) {
  Delivered delivered;
  for (;;) {
    InputEvent e;
    bool held_move = false;
    {
      std::lock_guard<std::mutex> lock(inbox_mutex_);
      if (inbox_.empty()) return delivered;
      e = inbox_.front();
      if (e.kind == InputEvent::Kind::mouse_button && !at_poll) return delivered;
      if (e.kind == InputEvent::Kind::key && keyboard.full()) return delivered;  // kept, not lost
      // While a button is held every position counts (a pencil stroke paints each one): such
      // moves come one a poll, when the program looks for input, never merged.
      held_move = e.kind == InputEvent::Kind::mouse_move && mouse.buttons() != 0;
      if (held_move && !held_move_ok) return delivered;
      inbox_.pop_front();
      if (e.kind == InputEvent::Kind::mouse_move && !held_move) {
        while (!inbox_.empty() && inbox_.front().kind == InputEvent::Kind::mouse_move) {
          e = inbox_.front();
          inbox_.pop_front();
        }
      }
    }
    ++activity_;
    delivered.any = true;
    deliver(e);
    // One button change, or one held move, per poll: the program sees each before the next.
    if (e.kind == InputEvent::Kind::mouse_button || held_move) {
      delivered.poll_only = true;
      return delivered;
    }
  }
}

void Machine::deliver(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::mouse_move:
      mouse.move_to(e.x, e.y);
      break;
    case InputEvent::Kind::mouse_button:
      mouse.set_button(e.button, e.down);
      break;
    case InputEvent::Kind::key:
      keyboard.push({e.scan, e.ch});
      break;
    case InputEvent::Kind::ctrl_break:
      ctrl_break();
      break;
  }
}

void Machine::ctrl_break() {
  if (isr_t isr = timer.vector(0x1B)) isr();
  // INT 23h hooked with setvect: a handler that returns lets the program go on.
  const isr_t int23 = timer.vector(0x23);
  if (int23 && int23 != IntervalTimer::unhooked()) {
    int23();
    return;
  }
  // DOS's own INT 23h asks the ctrlbrk() handler; without one, or when it returns 0, DOS ends
  // the program. The code is 1 so that an aborted run does not look like a success.
  if (!ctrl_break_handler || ctrl_break_handler() == 0) std::exit(1);
}

void Machine::wait_ms(unsigned ms) {
  const uint64_t end = clock_.now_us() + uint64_t{ms} * 1000;
  // A delay is a pause in which what was drawn is meant to be seen.
  present_when_due();
  if (picture_waiting() && present_due_us() < end) {
    clock_.wait_until(present_due_us());
    present_when_due();
  }
  clock_.wait_until(end);
}

void Machine::wait_retrace() {
  const uint64_t next = frame_start_us(frame_of(clock_.now_us()) + 1);
  // Before a mode's first picture is shown no one can see a retrace: the program's time moves
  // on to it at once instead of the user waiting for it (a palette loaded in steps at start-up
  // would keep the window empty for five frames). What the program sees is as if it waited.
  if (first_picture_waits_ && vga.mode != VideoMode::text && host_->shows_pictures()) {
    clock_.skip_to(next);
  } else {
    clock_.wait_until(next);
  }
  latch_retrace();
  present_when_due();
  safe_point();
}

void Machine::latch_retrace() {
  const uint64_t frame = frame_of(clock_.now_us());
  if (frame == retrace_frame_) return;
  retrace_frame_ = frame;
  vga.retrace();
}

// What makes a poll busy: events and ticks delivered, files written, the speaker. Drawing
// does not: a program that redraws a heartbeat on every pass is idle when its polls find
// nothing, and the picture it drew goes out before the host sleeps.
uint64_t Machine::activity_total() const {
  return activity_;
}

// Grows with every change to what is shown: memory, registers, colours, the driver's cursor.
uint64_t Machine::picture_key() const {
  return vga.generation + vga.dac.changes + mouse.cursor_generation();
}

bool Machine::picture_waiting() const {
  return host_->shows_pictures() && picture_key() != presented_key_;
}

uint64_t Machine::present_due_us() const {
  return presented_once_ ? last_present_us_ + host_->refresh_us() : 0;
}

uint64_t Machine::idle_deadline_us() const {
  const uint64_t tick = next_tick_us();
  return picture_waiting() ? std::min(tick, present_due_us()) : tick;
}

void Machine::present_when_due(uint64_t late_us, Point point) {
  // A new mode's first picture waits for the program to look for input: its screen is drawn
  // by then, where a delay or a retrace wait on the way (a palette loaded in steps) would show
  // it half done.
  if (first_picture_waits_ && point != Point::quiet_poll) return;
  if (!picture_waiting()) return;
  const uint64_t now = clock_.now_us();
  if (now < present_due_us() + late_us) return;
  // A busy poll shows only a change that has waited that long: one drawn on the pass that a
  // tick woke goes out at the quiet poll that follows, a pass later, not in a present of its
  // own a refresh before the next one (a spinner would otherwise cost two presents a tick).
  if (late_us > 0 && (unshown_since_us_ == kNever || now < unshown_since_us_ + late_us)) return;
  present_if_changed();
}

void Machine::present_if_changed() {
  if (!host_->shows_pictures()) return;
  // The picture kept for a host that shows one is the host's memory, not the program's.
  const PlatformWork platform_work;
  const uint64_t key = picture_key();
  if (key == presented_key_) return;
  presented_key_ = key;
  first_picture_waits_ = false;
  unshown_since_us_ = kNever;
  // frame_ equals shown_ (the picture last presented) but where it is composed again below:
  // only what changed in memory and under the driver's cursor, so that a heartbeat costs the
  // few pixels it draws, not a copy and a compare of the whole picture.
  Frame::Rect r;
  const bool whole_memory = !update_plain(r);
  const bool same_shape = have_shown_ && shown_.width == plain_.width &&
                          shown_.height == plain_.height && shown_.colours == plain_.colours &&
                          shown_.index.size() == plain_.index.size();
  const bool cursor = vga.mode == VideoMode::vga16 && mouse.cursor_shown();
  const bool cursor_moved =
      (cursor || cursor_drawn_) && (cursor != cursor_drawn_ || !cursor_as_drawn());
  frame_.width = plain_.width;
  frame_.height = plain_.height;
  frame_.colours = plain_.colours;
  frame_.rgb6 = plain_.rgb6;
  frame_.generation = key;
  const Frame::Rect all{0, 0, plain_.width, plain_.height};
  if (whole_memory || !same_shape || cursor_moved) {
    frame_.index = plain_.index;
    r = all;
  } else {
    if (cursor_drawn_) r = unite(r, cursor_box_);
    copy_rect(plain_, frame_, r);
  }
  if (cursor) mouse.overlay_cursor(frame_);
  if (cursor_moved) {
    // Where the cursor covers the picture: what the next present composes again when only
    // the memory changed.
    cursor_box_ = cursor ? difference(frame_, plain_, all) : Frame::Rect{};
    cursor_drawn_ = cursor;
    cursor_key_ = mouse.cursor_generation();
    cursor_state_ = mouse_state();
  }
  if (!same_shape) {
    frame_.dirty = all;
  } else if (shown_.rgb6 != frame_.rgb6) {
    frame_.dirty = all;  // every pixel may show another colour
  } else {
    // A heartbeat that draws the same pixels again changes nothing on the screen.
    frame_.dirty = difference(frame_, shown_, r);
    if (frame_.dirty.w <= 0) return;
    r = frame_.dirty;
  }
  presented_once_ = true;
  last_present_us_ = clock_.now_us();
  host_->present(frame_);
  if (!same_shape) {
    shown_ = frame_;
  } else {
    shown_.rgb6 = frame_.rgb6;
    shown_.generation = frame_.generation;
    shown_.dirty = frame_.dirty;
    copy_rect(frame_, shown_, r);
  }
  have_shown_ = true;
}

// The driver's state as its service 16h saves it: everything the cursor is drawn from.
std::vector<uint8_t> Machine::mouse_state() {
  dos::Regs in, out;
  in.ax = 0x15;
  mouse.int33(in, out);
  std::vector<uint8_t> state(out.bx);
  in.ax = 0x16;
  in.es_dx = state.data();
  mouse.int33(in, out);
  return state;
}

// Whether the cursor would be drawn as frame_ has it. The driver's generation also counts a
// hide and a show that leave it as it was (a program drawing under the cursor does that on
// every pass); then its saved state is as it was too.
bool Machine::cursor_as_drawn() {
  const uint64_t generation = mouse.cursor_generation();
  if (generation == cursor_key_) return true;
  if (mouse_state() != cursor_state_) return false;
  cursor_key_ = generation;
  return true;
}

bool Machine::update_plain(Frame::Rect& r) {
  const Layout now{vga.mode,        vga.width,         vga.height,
                   vga.row_bytes(), vga.start_address, vga.pel_panning};
  if (vga.mode == VideoMode::text || !have_plain_ || !(plain_layout_ == now)) {
    vga.compose(plain_);
    plain_layout_ = now;
    have_plain_ = vga.mode != VideoMode::text;
    if (have_plain_) keep_plain_memory(0, vga.height);
    r = {0, 0, plain_.width, plain_.height};
    return false;
  }
  // Only the rectangle that changed in video memory is composed again.
  vga.compose_colours(plain_);
  r = {};
  if (!changed_in_memory(r)) return true;
  vga.compose_rect(plain_, r.x, r.y, r.w, r.h);
  keep_plain_memory(r.y, r.y + r.h);
  return true;
}

bool Machine::changed_in_memory(Frame::Rect& r) const {
  const Layout& l = plain_layout_;
  const unsigned n = static_cast<unsigned>(vga.visible_row_bytes());
  const int pixels_per_byte = l.mode == VideoMode::vga16 ? 8 : 4;
  const int pan = l.mode == VideoMode::vga16 ? l.pan & 7 : l.pan & 3;
  // When one block of each plane shows the picture (no wider logical screen, no wrap), the rows
  // that may have changed are found a stretch at a time, and a plane that did not change is
  // skipped: a heartbeat's few rows cost a compare of the block, not one of every row.
  int y_first = 0, y_last = l.height - 1;
  std::array<bool, 4> plane_changed{true, true, true, true};
  const size_t block = size_t{n} * static_cast<size_t>(l.height);
  if (n == static_cast<unsigned>(l.row_bytes) && l.start + block <= Vga::plane_bytes) {
    size_t lo_at = block, hi_at = 0;
    for (int p = 0; p < 4; ++p) {
      const uint8_t* now = vga.plane[p].data() + l.start;
      const uint8_t* was = &plain_planes_[static_cast<size_t>(p) * Vga::plane_bytes] + l.start;
      const size_t first = first_difference(now, was, block);
      plane_changed[p] = first < block;
      if (!plane_changed[p]) continue;
      lo_at = std::min(lo_at, first);
      hi_at = std::max(hi_at, last_difference(now, was, block));
    }
    if (lo_at == block) return false;
    y_first = static_cast<int>(lo_at / n);
    y_last = static_cast<int>(hi_at / n);
  }
  unsigned lo = n, hi = 0;
  int top = -1, bottom = -1;
  for (int y = y_first; y <= y_last; ++y) {
    const unsigned base = (l.start + static_cast<unsigned>(y * l.row_bytes)) & 0xFFFF;
    bool row_changed = false;
    for (int p = 0; p < 4; ++p) {
      if (!plane_changed[p]) continue;
      const uint8_t* now = vga.plane[p].data();
      const uint8_t* was = &plain_planes_[static_cast<size_t>(p) * Vga::plane_bytes];
      if (base + n <= Vga::plane_bytes && std::memcmp(now + base, was + base, n) == 0) continue;
      for (unsigned i = 0; i < n; ++i) {
        const unsigned at = (base + i) & 0xFFFF;
        if (now[at] == was[at]) continue;
        row_changed = true;
        lo = std::min(lo, i);
        hi = std::max(hi, i);
      }
    }
    if (!row_changed) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return false;
  const int x0 = std::max(0, static_cast<int>(lo) * pixels_per_byte - pan);
  const int x1 = std::min(l.width - 1, static_cast<int>(hi + 1) * pixels_per_byte - 1 - pan);
  if (x1 < x0) return false;
  r = {x0, top, x1 - x0 + 1, bottom - top + 1};
  return true;
}

void Machine::keep_plain_memory(int y0, int y1) {
  plain_planes_.resize(size_t{4} * Vga::plane_bytes);
  const Layout& l = plain_layout_;
  const unsigned n = static_cast<unsigned>(vga.visible_row_bytes());
  for (int y = y0; y < y1; ++y) {
    const unsigned base = (l.start + static_cast<unsigned>(y * l.row_bytes)) & 0xFFFF;
    for (int p = 0; p < 4; ++p) {
      uint8_t* was = &plain_planes_[static_cast<size_t>(p) * Vga::plane_bytes];
      if (base + n <= Vga::plane_bytes) {
        std::memcpy(was + base, vga.plane[p].data() + base, n);
        continue;
      }
      for (unsigned i = 0; i < n; ++i) was[(base + i) & 0xFFFF] = vga.plane[p][(base + i) & 0xFFFF];
    }
  }
}

void Machine::port_out(uint16_t port, uint8_t value) {
  if (port == 0x20 || (port >= 0x40 && port <= 0x43))
    timer.port_write(port, value);
  else if (port >= 0x3C0 && port <= 0x3DF)
    vga.port_write(port, value);
}

uint8_t Machine::port_in(uint16_t port) {
  if (port == 0x3DA) {
    const uint64_t now = clock_.now_us();
    vga.in_retrace = now - frame_start_us(frame_of(now)) < kRetraceUs;
    latch_retrace();
    const uint8_t v = vga.port_read(port);
    if (clock_.is_virtual()) clock_.advance_to(now + kPortReadUs);
    return v;
  }
  if (port >= 0x3C0 && port <= 0x3DF) return vga.port_read(port);
  return 0xFF;  // nothing answers: the bus floats high
}

}  // namespace pc
