/*
 * Draws one frame of a DrawList through the SDL renderer: the batch turns the list into quads over
 * the atlas, the renderer is cleared, the atlas page is uploaded when its version changed, and all
 * quads go out in one SDL_RenderGeometryRaw call. The atlas texture is made on demand and
 * destroyed with the presenter.
 */
#include "platform/sdl/batch_presenter.h"

#include <SDL.h>

namespace platform {

BatchPresenter::BatchPresenter(SDL_Renderer* renderer, bool wholeCells)
    : renderer_(renderer), batch_(atlas_) {
  batch_.setTrimClearTexels(!wholeCells);
}

BatchPresenter::~BatchPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool BatchPresenter::draw(const DrawList& list, bool barsShow) {
  batch_.build(list);
  // The first figure counts geometry calls and becomes 1 only once quads are submitted; the
  // dropped figure adds the list's and the batch's drops.
  stats_ = {0, batch_.quadCount(), list.dropped() + batch_.droppedCount()};
  // With no letterbox bars the renderer's own clear paints the clear colour,
  // the cheapest fill there is; otherwise it paints the bars black.
  const Rgb bars = list.cleared() && !barsShow ? list.clearColour() : Rgb{0, 0, 0};
  SDL_SetRenderDrawColor(renderer_, channelByte(bars.r), channelByte(bars.g), channelByte(bars.b),
                         SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  // With bars showing, the renderer was cleared black, so the canvas area is repainted in the
  // clear colour on top.
  if (list.cleared() && barsShow) fillCanvas(list);
  // Nothing to draw, so the atlas upload is skipped.
  if (batch_.quadCount() == 0) return true;
  if (!uploadAtlas()) return false;
  const auto vertices = batch_.vertices();
  const auto indices = batch_.indices();
  // Positions, colours and texture coordinates are interleaved in BatchVertex, so all three arrays
  // share one stride.
  constexpr int stride = sizeof(BatchVertex);
  SDL_RenderGeometryRaw(renderer_, texture_, &vertices[0].x, stride,
                        reinterpret_cast<const SDL_Color*>(&vertices[0].r), stride, &vertices[0].u,
                        stride, static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()), sizeof(uint32_t));
  stats_.geometryCalls = 1;
  return true;
}

void BatchPresenter::fillCanvas(const DrawList& list) {
  const Rgb& colour = list.clearColour();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channelByte(colour.r), channelByte(colour.g),
                         channelByte(colour.b), SDL_ALPHA_OPAQUE);
  const SDL_FRect canvas{0, 0, static_cast<float>(list.width()), static_cast<float>(list.height())};
  SDL_RenderFillRectF(renderer_, &canvas);
}

bool BatchPresenter::uploadAtlas() {
  const Pixels& page = atlas_.page();
  // Same atlas version as the last upload: the texture already matches the page.
  if (texture_ && textureVersion_ == atlas_.version()) return true;
  int texWidth = 0, texHeight = 0;
  if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &texWidth, &texHeight);
  // A new texture is made only when none exists or the page changed size; otherwise the existing
  // one is overwritten.
  if (!texture_ || texWidth != page.width || texHeight != page.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 page.width, page.height);
    if (!texture_) {
      SDL_Log("cannot make the %dx%d atlas texture: %s", page.width, page.height, SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(texture_, nullptr, page.rgba.data(), page.width * 4);
  textureVersion_ = atlas_.version();
  return true;
}

}  // namespace platform
