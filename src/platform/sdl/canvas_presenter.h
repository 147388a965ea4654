// Shows a draw list through the CPU canvas: the canvas paints the frame,
// which is uploaded once a frame into one streaming texture and copied to
// the renderer's output with nearest sampling. The renderer's logical size
// scales and letterboxes it like every other drawing.
#pragma once
#include "platform/draw/cpu_canvas.h"
#include "platform/sdl/presenter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class CanvasPresenter : public Presenter {
 public:
  CanvasPresenter(SDL_Renderer* renderer, int width, int height);
  ~CanvasPresenter() override;
  CanvasPresenter(const CanvasPresenter&) = delete;
  CanvasPresenter& operator=(const CanvasPresenter&) = delete;

  bool draw(const DrawList& list, bool barsShow) override;
  FrameStats stats() const override { return stats_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  cpu::CpuCanvas canvas_;
  FrameStats stats_;
};

}  // namespace platform
