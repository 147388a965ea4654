// The canvas as the renderer's back buffer holds it, read back in canvas
// pixels: for tests, screenshots and the benchmarks' checks.
#pragma once
#include "platform/image.h"

struct SDL_Renderer;

namespace platform {

// Reads the width x height canvas from `renderer`, whose logical size it is.
// Scaled and letterboxed, each canvas pixel takes the output pixel under its
// centre. False when the renderer cannot read.
bool readCanvas(SDL_Renderer* renderer, int width, int height, Pixels& out);

}  // namespace platform
