// Whether a renderer made with vsync really presents at 60 Hz: three
// presents in a row of 16 ms (+-1 ms) within the first second say yes (the
// rule is VsyncCheck's). Where the answer is no, vsync is turned off and the
// frame pacer keeps time instead.
#pragma once

struct SDL_Renderer;

namespace platform {

// Presents a few black frames to find out; true when vsync stays on.
bool keepVsync(SDL_Renderer* renderer);

}  // namespace platform
