#pragma once
// The picture inside the window: the emulated picture through its palette, scaled by the
// largest whole factor that fits, centred between black bars; and the way back from a window
// point to a picture pixel. Host thread only.
//
// Two ways to put it on the screen, chosen by PC_RENDERER:
// - software (the default): our own nearest-neighbour scaling into SDL's window surface, which
//   on X11 is a shared-memory image; only the rectangle that changed is scaled and sent, and
//   the GL stack is never loaded (SDL is told not to back the surface with a GL texture).
// - gl: SDL's accelerated renderer; the changed rectangle goes into a texture and the whole
//   window is drawn again from it on every present.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/renderer.h"
#include "platform/pc/host.h"

namespace pc {

class SdlScreen {
 public:
  // Prepares `window` for drawing; false and `error` when it cannot be drawn in.
  bool open(SDL_Window* window, Renderer renderer, std::string& error);
  void close();
  // The window's size changed or it lost its contents: the next draw is of all of it.
  void resized();
  void exposed();
  // Puts `picture` on the screen; only `dirty` changed since the last call, unless the window
  // needs all of it again.
  void draw(const Frame& picture, Frame::Rect dirty);
  // The picture pixel under a window point, clamped to the picture (the bars map to its edge).
  void to_picture(int window_x, int window_y, int& x, int& y) const;

 private:
  struct Layout {
    int scale = 1, left = 0, top = 0;  // in window pixels
  };
  Layout layout(int out_w, int out_h) const;
  void lut_for(const Frame& picture, const SDL_PixelFormat* format);
  void draw_surface(const Frame& picture, Frame::Rect dirty);
  void draw_gl(const Frame& picture, Frame::Rect dirty);

  SDL_Window* window_ = nullptr;
  Renderer renderer_ = Renderer::software;
  SDL_Surface* surface_ = nullptr;  // software: the window's own, refetched after a resize
  SDL_Renderer* gl_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  std::vector<uint32_t> staging_;  // gl: one converted rectangle
  bool whole_ = true;              // the next draw repaints bars and picture
  bool push_only_ = false;         // software: the surface is right, the window lost it
  int picture_w_ = 0, picture_h_ = 0;
  // The palette in the output's pixel format, remade when the colours change.
  std::array<uint32_t, 256> lut_{};
  std::array<uint8_t, 768> lut_rgb6_{};
  int lut_colours_ = -1;
  uint32_t lut_format_ = 0;
};

}  // namespace pc
