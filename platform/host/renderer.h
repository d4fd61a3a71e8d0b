#pragma once
// How the window puts its picture on the screen (PC_RENDERER; sdl_screen.h has the details).
#include <cstring>
#include <optional>

namespace pc {

enum class Renderer { software, gl };

// PC_RENDERER's value: empty or unset is the default; an unknown name is nothing.
inline std::optional<Renderer> renderer_named(const char* value) {
  if (!value || !*value || std::strcmp(value, "software") == 0) return Renderer::software;
  if (std::strcmp(value, "gl") == 0) return Renderer::gl;
  return std::nullopt;
}

}  // namespace pc
