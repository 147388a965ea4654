// Shows a draw list through the GPU batch: every picture on one atlas
// texture, the whole frame in one geometry call. The clear goes to the
// renderer apart, as its own clear where it covers the output and as one
// unblended fill otherwise: a software rasteriser (Mesa's, under Xvfb)
// fills the canvas that way several times faster than as one more
// textured, blended quad.
//
// Blending is alpha blending, the only mode the game uses.
#pragma once
#include <cstdint>

#include "platform/draw/atlas.h"
#include "platform/draw/sprite_batch.h"
#include "platform/sdl/presenter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class BatchPresenter : public Presenter {
 public:
  // `wholeCells`: quads cover whole cells, clear texels and all (SDL's own
  // software renderer blits each quad to whole pixels, so a trimmed quad
  // would round its edges apart from the whole cell's).
  BatchPresenter(SDL_Renderer* renderer, bool wholeCells);
  ~BatchPresenter() override;
  BatchPresenter(const BatchPresenter&) = delete;
  BatchPresenter& operator=(const BatchPresenter&) = delete;

  bool draw(const DrawList& list, bool barsShow) override;
  FrameStats stats() const override { return stats_; }

 private:
  bool uploadAtlas();
  void fillCanvas(const DrawList& list);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  uint64_t textureVersion_ = 0;
  Atlas atlas_;
  SpriteBatch batch_;
  FrameStats stats_;
};

}  // namespace platform
