#include "platform/sdl/canvas_presenter.h"

#include <SDL.h>

namespace platform {

CanvasPresenter::CanvasPresenter(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), canvas_(width, height) {}

CanvasPresenter::~CanvasPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool CanvasPresenter::draw(const DrawList& list, bool barsShow) {
  if (!texture_) {
    // The canvas keeps its texels as the bytes R, G, B, A: SDL's RGBA32.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 canvas_.width(), canvas_.height());
    if (!texture_) {
      SDL_Log("cannot make the %dx%d canvas texture: %s", canvas_.width(), canvas_.height(),
              SDL_GetError());
      return false;
    }
    // The canvas is opaque through and through: copied, never blended.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  canvas_.paint(list);
  stats_ = {1, canvas_.stats().draws, list.dropped() + canvas_.stats().dropped};
  SDL_UpdateTexture(texture_, nullptr, canvas_.pixels(), canvas_.width() * 4);
  // Where the canvas covers the whole output, its copy replaces every pixel:
  // clearing first would be a second full-screen fill for nothing.
  if (barsShow) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  return true;
}

}  // namespace platform
