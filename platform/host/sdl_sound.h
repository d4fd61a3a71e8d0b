#pragma once
// The window's sound: the speaker's square wave through SDL's audio device. The device opens at
// the first tone, on the host thread, and closes after 2 s of silence, so that a program that
// never beeps runs no audio thread and an idle one costs nothing. Each tone plays for as long
// as it lasted, also when the device opened late or its thread ran after the tone had ended.
// Without a sound device a program says so on standard error once, in one line, and goes on
// silent, as it does headless.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace pc {

class SdlSound {
 public:
  explicit SdlSound(std::string title) : title_(std::move(title)) {}
  // The program's thread: the speaker changed (0 is silence). The host thread is then to
  // call played().
  void tone(unsigned freq_hz);
  // The host thread: opens the device for a new tone, or sets when it closes.
  void played();
  // The host thread: when it is to call close_if_due() next, if at all.
  std::optional<std::chrono::steady_clock::time_point> close_at() const { return close_at_; }
  void close_if_due();
  void close();

 private:
  static void fill(void* self, Uint8* stream, int len);  // the audio thread
  std::string title_;
  std::atomic<unsigned> freq_hz_{0};
  // The latest tone, for the audio thread.
  std::atomic<unsigned> tone_serial_{0}, tone_hz_{0}, tone_samples_{0};
  std::chrono::steady_clock::time_point tone_start_;  // program thread
  // Host thread.
  SDL_AudioDeviceID device_ = 0;
  bool no_device_ = false;
  std::optional<std::chrono::steady_clock::time_point> close_at_;
  unsigned handled_serial_ = 0;
  // Audio thread.
  double phase_ = 0;
  unsigned heard_serial_ = 0, played_ = 0;
};

}  // namespace pc
