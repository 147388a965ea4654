/*
 * Reads an SDL renderer's driver name and accelerated flag. For an OpenGL driver whose context is
 * current, it also asks GL itself for the GL_RENDERER string, through glGetString looked up by
 * SDL.
 */
#include "platform/sdl/renderer_facts.h"

#include <SDL.h>

namespace platform {

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A null renderer, or a failed query, gives the empty name.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "";
  return info.name;
}

RendererFacts rendererFacts(SDL_Renderer* renderer) {
  RendererFacts facts;
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    facts.name = info.name;
    facts.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }
  // A GL renderer leaves its context current on this thread.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  // rfind at position 0 is a prefix test: any driver name starting with "opengl" qualifies.
  if (facts.name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glRenderer stays empty when the function cannot be found or returns nothing.
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (name) facts.glRenderer = reinterpret_cast<const char*>(name);
  }
  return facts;
}

}  // namespace platform
