/*
 * Runs a program to its end and gathers what it left, and decodes paletted PNGs into plain
 * indices. run() writes the script, launches the program on three pipes, and lets one poll loop
 * both feed its input and drain its outputs, so that neither side stalls on a full pipe. The exit
 * code and the trace are collected only after that loop. Setup failures throw, while the program's
 * own failures show in the returned Run.
 */
#include "platform/host/testing/e2e.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/host/testing/process.h"
#include "platform/pc/testing/scratch_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
// Counted from just after the launch until both outputs have ended. The message in run() spells
// out the 60 s, so the two change together.
constexpr auto kHardLimit = std::chrono::seconds(60);

// Fresh directories are removed when the test program ends (ScratchDir keeps them when E2E_KEEP
// is set, to look at what a failing run left).
std::string make_temp_dir() {
  // Static, so each directory outlives the call that made it and its files can still be read after
  // run() returns.
  static std::vector<std::unique_ptr<pc::testing::ScratchDir>> dirs;
  dirs.push_back(std::make_unique<pc::testing::ScratchDir>("e2e"));
  return dirs.back()->str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("e2e: cannot write " + path);
}

// A file that cannot be opened gives an empty list, so a program that wrote no trace is no error
// here.
std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void set_nonblocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

bool Run::has(const std::string& line) const {
  return std::find(trace.begin(), trace.end(), line) != trace.end();
}

Run run(const std::string& program, const std::string& script, const Options& options) {
  Run result;
  result.dir = options.dir.empty() ? make_temp_dir() : options.dir;
  const std::string script_path = result.dir + "/pc_script.txt";
  const std::string trace_path = result.dir + "/pc_trace.txt";
  write_file(script_path, script);
  std::error_code ec;
  // In a reused directory an earlier run's trace would otherwise be read as this one's. `ec` keeps
  // a missing file from throwing.
  fs::remove(trace_path, ec);

  std::map<std::string, std::string> ours = {
      {"PC_HOST", "headless"}, {"PC_SCRIPT", script_path}, {"PC_TRACE", trace_path}};
  // Applied last, so a caller's value replaces ours. The trace is still read from `trace_path`,
  // whatever PC_TRACE becomes.
  for (const auto& [k, v] : options.env) ours[k] = v;

  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (::pipe2(in_pipe, O_CLOEXEC) || ::pipe2(out_pipe, O_CLOEXEC) || ::pipe2(err_pipe, O_CLOEXEC)) {
    throw std::runtime_error("e2e: pipe: " + std::string(std::strerror(errno)));
  }
  ::signal(SIGPIPE, SIG_IGN);  // a program that ends without reading its input

  Launch what;
  // Made absolute because the program starts in `result.dir`, where a relative path would point
  // elsewhere.
  what.argv = {fs::absolute(program).string()};
  what.argv.insert(what.argv.end(), options.args.begin(), options.args.end());
  what.env = ours;
  what.dir = result.dir;
  what.in = in_pipe[0];
  what.out = out_pipe[1];
  what.err = err_pipe[1];
  what.own_group = true;  // so the hard limit also ends whatever the program spawned
  const pid_t pid = launch(what);
  if (pid < 0) throw std::runtime_error("e2e: fork: " + std::string(std::strerror(errno)));
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  int in_fd = in_pipe[1];
  // poll() promises only some room in the pipe. A blocking write of a long text could wait for the
  // program to read while the program waits for us to drain its output.
  set_nonblocking(in_fd);
  size_t in_done = 0;
  // With no input the pipe closes at once, and the program reads end of file instead of waiting.
  if (options.stdin_text.empty()) {
    ::close(in_fd);
    in_fd = -1;
  }

  const auto deadline = std::chrono::steady_clock::now() + kHardLimit;
  int out_fd = out_pipe[0], err_fd = err_pipe[0];
  bool killed = false;
  // End of file comes only when every copy of a write end is closed, so our own were closed above.
  // A spawned program that inherited one keeps the loop going after its parent ends.
  while (out_fd >= 0 || err_fd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    // Worked out anew each round, so steady output cannot stretch the limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      killed = true;
      break;
    }
    if (::poll(fds, n, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      // Any event counts, a hang-up or an error too: the read or write below then tells what
      // happened.
      if (!fds[i].revents) continue;
      if (fds[i].fd == in_fd) {
        ssize_t w = ::write(in_fd, options.stdin_text.data() + in_done,
                            options.stdin_text.size() - in_done);
        // A write may take only part: if 65536 of 100000 bytes go, the next round sends the
        // remaining 34464. A failed write, as when the program has closed its input, ends the
        // feeding but not the run.
        if (w > 0) in_done += static_cast<size_t>(w);
        if (w < 0 || in_done == options.stdin_text.size()) {
          ::close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      char buf[65536];
      ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      if (r > 0) {
        (fds[i].fd == out_fd ? result.out : result.err).append(buf, static_cast<size_t>(r));
      } else if (r == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        (fds[i].fd == out_fd ? out_fd : err_fd) = -1;
      }
    }
  }
  // Descriptors remain open here after the limit struck, or when the program closed its outputs
  // without taking all its input.
  for (int fd : {in_fd, out_fd, err_fd}) {
    if (fd >= 0) ::close(fd);
  }

  result.exit_code = wait_exit(pid);
  if (killed) result.err += "e2e: killed after the 60 s limit\n";
  result.trace = read_lines(trace_path);
  return result;
}

Image read_png(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) throw std::runtime_error("read_png: cannot open " + path);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw std::runtime_error("read_png: out of memory");
  }
  Image image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("read_png: " + path + " is not a readable PNG");
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Other colour types hold no palette indices to compare, so they are refused.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("read_png: " + path + " is not a paletted PNG");
  }
  // Spreads smaller pixels to one byte each, unscaled: a 4-bit pair 0x3A becomes 3 and 10. It must
  // be set before png_read_update_info, which puts it into effect.
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp palette = nullptr;
  int colours = 0;
  png_get_PLTE(png, info, &palette, &colours);
  // A shorter palette leaves the rest of `rgb` at 0: 16 colours fill the first 48 bytes.
  for (int i = 0; i < colours && i < 256; ++i) {
    image.rgb[i * 3] = palette[i].red;
    image.rgb[i * 3 + 1] = palette[i].green;
    image.rgb[i * 3 + 2] = palette[i].blue;
  }
  image.index.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, image.index.data() + static_cast<size_t>(y) * image.width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace e2e
