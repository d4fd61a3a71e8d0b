#pragma once
// Which of SDL's video and sound drivers the window host uses, and what it says when none
// works.
//
// Video: with SDL_VIDEODRIVER unset SDL may try only the drivers that show something (and
// Wayland only where one could be reached); a driver that shows nothing counts as a display only
// when SDL_VIDEODRIVER asked for it by name.
//
// Sound: SDL tries its sound drivers in turn, and on a machine without a sound device the
// sound library under its ALSA driver prints every failure on the way on standard error
// ("ALSA lib ... Unknown PCM default", eight lines). While a QuietSoundDrivers lives it keeps
// them to itself: SDL's error then says in one line what went wrong. It speaks again once the
// device is open, so that a fault while sound plays is still seen.
#include <string>

namespace pc {

void choose_video_drivers();
// Why SDL could not open a display, in the user's terms, from SDL's error.
std::string display_missing(const char* sdl_error);
// Why the video driver SDL chose does not count as a display; empty when it does.
std::string invisible_driver();

class QuietSoundDrivers {
 public:
  QuietSoundDrivers();
  ~QuietSoundDrivers();
  QuietSoundDrivers(const QuietSoundDrivers&) = delete;
  QuietSoundDrivers& operator=(const QuietSoundDrivers&) = delete;

 private:
  // alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler.
  using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                const char* fmt, ...);
  using SetHandler = int (*)(ErrorHandler);
  void* alsa_ = nullptr;  // the sound library, held while it is kept quiet
  SetHandler set_handler_ = nullptr;
};

}  // namespace pc
