#include "platform/host/sdl_drivers.h"

#include <SDL.h>
#include <SDL_loadso.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

namespace pc {

namespace {

constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

bool is_invisible(const char* driver) {
  return std::any_of(std::begin(kInvisibleDrivers), std::end(kInvisibleDrivers),
                     [&](const char* name) { return SDL_strcasecmp(driver, name) == 0; });
}

bool has_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

// An error handler for alsa-lib that says nothing.
extern "C" {
static void say_nothing(const char*, int, const char*, int, const char*, ...) {}
}

// When no driver was asked for, SDL tries them all: the ones that show something, and Wayland
// only where it could be reached (libwayland would otherwise print an error line of its own).
void choose_video_drivers() {
  if (has_env("SDL_VIDEODRIVER")) return;
  const bool wayland = has_env("WAYLAND_DISPLAY") || has_env("XDG_RUNTIME_DIR");
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || is_invisible(name) || (!wayland && SDL_strcasecmp(name, "wayland") == 0)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  if (!list.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

std::string display_missing(const char* sdl_error) {
  if (!has_env("SDL_VIDEODRIVER") && !has_env("DISPLAY") && !has_env("WAYLAND_DISPLAY"))
    return "none is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  return sdl_error;
}

std::string invisible_driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return "no video driver";
  if (!is_invisible(driver)) return {};
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  std::string list = asked ? asked : "";
  for (size_t at = 0; at <= list.size();) {
    size_t end = list.find(',', at);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(at, end - at).c_str(), driver) == 0) return {};
    at = end + 1;
  }
  return std::string("SDL found only its \"") + driver + "\" driver, which shows nothing";
}

// The library SDL's ALSA driver loads, loaded here first (the same one, by its soname) so that
// its handler is quiet before SDL tries it; without it SDL has no ALSA driver to try. Not when
// SDL_AUDIODRIVER names other drivers only: SDL would not load it.
QuietSoundDrivers::QuietSoundDrivers() {
  if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) {
    std::string drivers = asked;
    for (char& c : drivers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (drivers.find("alsa") == std::string::npos) return;
  }
  alsa_ = SDL_LoadObject("libasound.so.2");
  if (!alsa_) return;
  set_handler_ = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa_, "snd_lib_error_set_handler"));
  if (set_handler_) set_handler_(&say_nothing);
}

QuietSoundDrivers::~QuietSoundDrivers() {
  if (set_handler_) set_handler_(nullptr);  // its own again, which prints
  if (alsa_) SDL_UnloadObject(alsa_);
}

}  // namespace pc
