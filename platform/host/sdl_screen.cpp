/*
 * Draws palette pictures into the window at a whole scale, centred on black, either straight into
 * the window's surface or through an SDL renderer and a texture. draw is the one way to the
 * screen: it turns the changed part into 32-bit pixels through the table lut_ and sends them. What
 * happens in between (a resize, an expose, a new palette or picture size) just sets whole_ or
 * push_only_, which the next completed draw obeys and clears. The mouse mapping shares layout with
 * the drawing, so both agree on where a pixel is.
 */
#include "platform/host/sdl_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/host/shot_png.h"

namespace pc {

bool SdlScreen::open(SDL_Window* window, Renderer renderer, std::string& error) {
  window_ = window;
  renderer_ = renderer;
  whole_ = true;
  if (renderer_ == Renderer::software) {
    surface_ = SDL_GetWindowSurface(window_);
    // Our scaling writes whole 32-bit pixels; a display of another depth takes SDL's renderer.
    if (surface_ && surface_->format->BytesPerPixel == 4) return true;
    // From here on the renderer path is used, although the caller asked for the surface.
    renderer_ = Renderer::gl;
    surface_ = nullptr;
  }
  gl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!gl_) gl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!gl_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void SdlScreen::close() {
  // The texture goes first: destroying the renderer frees its textures too, and texture_ would
  // then point to freed memory.
  if (texture_) SDL_DestroyTexture(texture_);
  if (gl_) SDL_DestroyRenderer(gl_);
  texture_ = nullptr;
  gl_ = nullptr;
  surface_ = nullptr;  // the window's own; it goes with the window
  window_ = nullptr;
}

void SdlScreen::resized() {
  whole_ = true;
  push_only_ = false;
  // SDL drops the window's surface when the size changes, so the old pointer must not be used
  // again.
  if (renderer_ == Renderer::software && window_) surface_ = SDL_GetWindowSurface(window_);
}

void SdlScreen::exposed() {
  // The surface still holds the picture: the window only needs it sent again.
  if (renderer_ == Renderer::software && !whole_) {
    push_only_ = true;
  } else {
    whole_ = true;
  }
}

SdlScreen::Layout SdlScreen::layout(int out_w, int out_h) const {
  Layout l;
  if (picture_w_ <= 0 || picture_h_ <= 0) return l;
  // A 320x200 picture in 1000x700 pixels gets min(3, 3) = 3, hence 960x600 with left 20 and top
  // 50. The scale does not go below 1, which also keeps the divisions by it valid.
  l.scale = std::max(1, std::min(out_w / picture_w_, out_h / picture_h_));
  // A window smaller than the picture shows its top-left part.
  l.left = std::max(0, (out_w - picture_w_ * l.scale) / 2);
  l.top = std::max(0, (out_h - picture_h_ * l.scale) / 2);
  return l;
}

void SdlScreen::to_picture(int window_x, int window_y, int& x, int& y) const {
  x = y = 0;
  if (!window_ || picture_w_ <= 0) return;
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  if (ww <= 0 || wh <= 0) return;
  // Window points to output pixels (the same on X11; not on a high-density display).
  const int ox = static_cast<int>(int64_t{window_x} * pw / ww);
  const int oy = static_cast<int>(int64_t{window_y} * ph / wh);
  const Layout l = layout(pw, ph);
  // A point on the border goes to the nearest edge pixel. At scale 3 with left 20 and 320 pixels
  // across, 100 gives 80 / 3 = 26, 5 gives 0, and 990 gives 323, clamped to 319.
  const auto cell = [&](int v, int origin, int size) {
    const int d = v - origin;
    return std::clamp(d < 0 ? 0 : d / l.scale, 0, size - 1);
  };
  x = cell(ox, l.left, picture_w_);
  y = cell(oy, l.top, picture_h_);
}

void SdlScreen::lut_for(const Frame& picture, const SDL_PixelFormat* format) {
  // No format means the renderer path, whose texture is ARGB8888.
  const uint32_t format_id = format ? format->format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
  if (picture.colours == lut_colours_ && picture.rgb6 == lut_rgb6_ && format_id == lut_format_)
    return;
  lut_colours_ = picture.colours;
  lut_rgb6_ = picture.rgb6;
  lut_format_ = format_id;
  const int colours = picture.colours == 16 ? 16 : 256;
  for (int i = 0; i < 256; ++i) {
    // All 256 entries are filled, so any pixel byte can be looked up: in a 16-colour picture, byte
    // 20 shows colour 0.
    const int c = i < colours ? i : 0;
    const uint8_t r = dac_to_8bit(picture.rgb6[c * 3]);
    const uint8_t g = dac_to_8bit(picture.rgb6[c * 3 + 1]);
    const uint8_t b = dac_to_8bit(picture.rgb6[c * 3 + 2]);
    lut_[i] = format ? SDL_MapRGB(format, r, g, b)
                     : 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  }
  whole_ = true;  // every pixel may show another colour
}

void SdlScreen::draw(const Frame& picture, Frame::Rect dirty) {
  // The row loops read index unchecked and rely on this size test. A refused picture leaves whole_
  // and push_only_ set for the next one.
  if (!window_ || picture.width <= 0 || picture.height <= 0 ||
      picture.index.size() < static_cast<size_t>(picture.width) * picture.height)
    return;
  if (picture.width != picture_w_ || picture.height != picture_h_) {
    picture_w_ = picture.width;
    picture_h_ = picture.height;
    whole_ = true;
  }
  if (renderer_ == Renderer::software) {
    draw_surface(picture, dirty);
  } else {
    draw_gl(picture, dirty);
  }
}

void SdlScreen::draw_surface(const Frame& picture, Frame::Rect dirty) {
  if (!surface_) surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return;
  // Must come before whole_ is read: a changed palette sets it, and the dirty part alone would
  // leave the rest in the old colours.
  lut_for(picture, surface_->format);
  if (whole_) {
    // The caller's rectangle covers just what changed in the picture, which is too little now.
    dirty = {0, 0, picture_w_, picture_h_};
  } else if (push_only_ && dirty.w <= 0) {
    // Nothing changed in the picture, so the surface is sent as it stands. If something did
    // change, it is drawn below and the full surface goes out with it.
    push_only_ = false;
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (dirty.w <= 0 || dirty.h <= 0) return;
  const Layout l = layout(surface_->w, surface_->h);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  // The borders are painted here alone; a partial draw stays inside the picture and leaves them as
  // they are.
  if (whole_) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  // Only what fits the surface: a window smaller than the picture cuts it at the right and
  // the bottom.
  const int x_end = std::min(dirty.x + dirty.w, (surface_->w - l.left) / l.scale);
  const int y_end = std::min(dirty.y + dirty.h, (surface_->h - l.top) / l.scale);
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  // A dirty part wholly beyond the cut has a negative width, which becomes 0 and skips both the
  // loop and the update.
  const size_t row_bytes = static_cast<size_t>(std::max(0, x_end - dirty.x)) * l.scale * 4;
  for (int y = dirty.y; y < y_end && row_bytes > 0; ++y) {
    const uint8_t* src = &picture.index[static_cast<size_t>(y) * picture_w_];
    // The pitch counts bytes and may exceed the visible row, so the row is found in bytes before
    // stepping in pixels.
    auto* first = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(l.top + y * l.scale) *
                                                         surface_->pitch) +
                  l.left + dirty.x * l.scale;
    uint32_t* out = first;
    for (int x = dirty.x; x < x_end; ++x) {
      const uint32_t c = lut_[src[x]];
      for (int k = 0; k < l.scale; ++k) *out++ = c;
    }
    // The row built above is copied down for the remaining scale - 1 lines; at scale 3, that is
    // two copies.
    for (int k = 1; k < l.scale; ++k) {
      std::memcpy(reinterpret_cast<uint8_t*>(first) + static_cast<size_t>(k) * surface_->pitch,
                  first, row_bytes);
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (whole_ || push_only_) {
    SDL_UpdateWindowSurface(window_);
  } else if (row_bytes > 0 && y_end > dirty.y) {
    const SDL_Rect r{l.left + dirty.x * l.scale, l.top + dirty.y * l.scale,
                     (x_end - dirty.x) * l.scale, (y_end - dirty.y) * l.scale};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  }
  whole_ = push_only_ = false;
}

void SdlScreen::draw_gl(const Frame& picture, Frame::Rect dirty) {
  const int w = picture_w_, h = picture_h_;
  // The texture has the picture's size, not the window's, so a resized window keeps it. A new one
  // has no content yet and needs the whole picture.
  if (!texture_ || texture_w_ != w || texture_h_ != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(gl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    texture_w_ = w;
    texture_h_ = h;
    whole_ = true;
  }
  if (!texture_) return;
  lut_for(picture, nullptr);
  if (whole_) dirty = {0, 0, w, h};
  if (dirty.w > 0 && dirty.h > 0) {
    // Packed without gaps between rows, hence the pitch of dirty.w * 4 below.
    staging_.resize(static_cast<size_t>(dirty.w) * dirty.h);
    uint32_t* out = staging_.data();
    for (int y = dirty.y; y < dirty.y + dirty.h; ++y) {
      const uint8_t* src = &picture.index[static_cast<size_t>(y) * w + dirty.x];
      for (int x = 0; x < dirty.w; ++x) *out++ = lut_[src[x]];
    }
    const SDL_Rect r{dirty.x, dirty.y, dirty.w, dirty.h};
    SDL_UpdateTexture(texture_, &r, staging_.data(), dirty.w * 4);
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(gl_, &ow, &oh);
  const Layout l = layout(ow, oh);
  const SDL_Rect to{l.left, l.top, w * l.scale, h * l.scale};
  SDL_SetRenderDrawColor(gl_, 0, 0, 0, 255);
  // SDL does not keep the back buffer's content after a present, so the border and the full
  // texture are drawn again each time, even when nothing was dirty. An expose therefore needs no
  // separate case here.
  SDL_RenderClear(gl_);
  SDL_RenderCopy(gl_, texture_, nullptr, &to);
  SDL_RenderPresent(gl_);
  whole_ = push_only_ = false;
}

}  // namespace pc
