#include "platform/sdl/read_back.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

bool readCanvas(SDL_Renderer* renderer, int width, int height, Pixels& out) {
  SDL_Rect canvas;  // where the canvas lies on the output, in canvas pixels
  float scaleX = 1, scaleY = 1;
  int outputW = 0, outputH = 0;
  SDL_RenderGetViewport(renderer, &canvas);
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
  if (outputW == width && outputH == height && scaleX == 1 && scaleY == 1) {
    out = Pixels(width, height);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                width * 4) == 0;
  }
  // Scaled and letterboxed: read the whole output in its own pixels (SDL's
  // reading of a logical viewport is not to be trusted), then take the
  // output pixel under the centre of each canvas pixel.
  Pixels shown(outputW, outputH);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetScale(renderer, 1, 1);
  const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.rgba.data(),
                                       outputW * 4) == 0;
  SDL_RenderSetLogicalSize(renderer, width, height);
  if (!ok) return false;
  out = Pixels(width, height);
  for (int y = 0; y < height; ++y) {
    const int sy = std::clamp(static_cast<int>((canvas.y + y + 0.5f) * scaleY), 0, outputH - 1);
    for (int x = 0; x < width; ++x) {
      const int sx = std::clamp(static_cast<int>((canvas.x + x + 0.5f) * scaleX), 0, outputW - 1);
      std::copy_n(shown.at(sx, sy), 4, out.at(x, y));
    }
  }
  return true;
}

}  // namespace platform
