#include "platform/host/sdl_sound.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/sdl_drivers.h"

namespace pc {

namespace {
constexpr int kSampleRate = 48000;
constexpr int16_t kAmplitude = 3000;
}  // namespace

void SdlSound::tone(unsigned freq_hz) {
  const auto now = std::chrono::steady_clock::now();
  if (freq_hz != 0) {
    tone_start_ = now;
    tone_samples_ = ~0u;  // sounding until nosound
    tone_hz_ = freq_hz;
    ++tone_serial_;
  } else if (freq_hz_.load() != 0) {
    const auto lasted = std::chrono::duration_cast<std::chrono::microseconds>(now - tone_start_);
    tone_samples_ =
        static_cast<unsigned>(std::min<int64_t>(lasted.count(), 1000000) * kSampleRate / 1000000);
  }
  freq_hz_ = freq_hz;
}

void SdlSound::fill(void* self, Uint8* stream, int len) {
  auto* s = static_cast<SdlSound*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const unsigned serial = s->tone_serial_.load();
  if (serial != s->heard_serial_) {
    s->heard_serial_ = serial;
    s->played_ = 0;
  }
  const unsigned hz = s->tone_hz_.load();
  for (int i = 0; i < len / 2; ++i) {
    const bool on = s->played_ < s->tone_samples_.load(std::memory_order_relaxed);
    if (on) ++s->played_;
    out[i] = !on ? 0 : s->phase_ < 0.5 ? kAmplitude : -kAmplitude;
    s->phase_ += static_cast<double>(hz) / kSampleRate;
    if (s->phase_ >= 1.0) s->phase_ -= static_cast<int>(s->phase_);
  }
}

void SdlSound::played() {
  const unsigned f = freq_hz_.load();
  // A tone may have started and ended before this thread looked: it counts all the same.
  const unsigned serial = tone_serial_.load();
  const bool new_tone = serial != handled_serial_;
  handled_serial_ = serial;
  if (new_tone && !device_ && !no_device_) {
    // Opened on the first tone: a program that never beeps never starts an audio thread.
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlSound::fill;
    want.userdata = this;
    std::string why;
    {
      const QuietSoundDrivers quiet;
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
      } else if (device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); !device_) {
        why = SDL_GetError();
        // The sound system's thread that watches for devices would run on for nothing.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
    if (!device_) {
      no_device_ = true;  // the program runs on, silent, and is told once
      std::fprintf(stderr, "%s: no sound device, the program goes on silent: %s\n", title_.c_str(),
                   why.c_str());
    }
  }
  if (!device_) return;
  if (new_tone) SDL_PauseAudioDevice(device_, 0);
  if (f != 0) {
    close_at_.reset();
  } else if (new_tone || !close_at_) {
    // Kept open a while for the next beep; a tone not heard yet plays on meanwhile.
    close_at_ = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  }
}

void SdlSound::close_if_due() {
  if (!close_at_ || std::chrono::steady_clock::now() < *close_at_) return;
  // A paused device still runs its thread, feeding silence, and the sound system another that
  // watches for devices: after a while without a tone both go, so that an idle program costs
  // nothing.
  close_at_.reset();
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device_ = 0;
}

void SdlSound::close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace pc
