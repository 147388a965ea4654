// Shows the CPU canvas through an SDL renderer: the finished canvas is
// uploaded once a frame into one streaming texture, which is copied to the
// renderer's output with nearest sampling. The renderer's logical size
// scales and letterboxes it like every other drawing.
#pragma once
#include "platform/cpu/cpu_canvas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class CanvasPresenter {
 public:
  CanvasPresenter(SDL_Renderer* renderer, int width, int height);
  ~CanvasPresenter();
  CanvasPresenter(const CanvasPresenter&) = delete;
  CanvasPresenter& operator=(const CanvasPresenter&) = delete;

  cpu::CpuCanvas& canvas() { return canvas_; }
  // Paints the recorded frame and draws it onto the renderer's back buffer,
  // with black letterbox bars when `barsShow` (the output is larger than the
  // canvas). False when the texture cannot be made.
  bool draw(bool barsShow);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  cpu::CpuCanvas canvas_;
};

}  // namespace platform
