#include "platform/sdl/vsync_probe.h"

#include <SDL.h>

#include "platform/sdl/renderer_facts.h"
#include "platform/vsync_check.h"

namespace platform {
namespace {

double msSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool keepVsync(SDL_Renderer* renderer) {
  // SDL's software renderer never waits for the display.
  if (rendererName(renderer) == "software") return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC))
    return false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  const Uint64 start = SDL_GetPerformanceCounter();
  VsyncCheck check;
  while (!check.done(msSince(start))) {
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Only the first second counts: a present that ends after it proves nothing.
    if (msSince(start) > VsyncCheck::kLongestCheckMs) break;
    check.notePresent(msSince(before));
  }
  if (!check.keepVsync()) SDL_RenderSetVSync(renderer, 0);
  return check.keepVsync();
}

}  // namespace platform
