// What an SDL renderer says of itself, for the choice of painter and for
// the messages that name it.
#pragma once
#include <string>

#include "platform/sdl/back_end.h"

struct SDL_Renderer;

namespace platform {

// SDL's name for the render driver ("opengl", "software", ...); empty for none.
std::string rendererName(SDL_Renderer* renderer);
// The name, whether SDL calls it accelerated, and the GL_RENDERER string of a GL driver.
RendererFacts rendererFacts(SDL_Renderer* renderer);

}  // namespace platform
