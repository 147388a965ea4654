// The SDL platform in a web page.
//
// The page lays the canvas out (1024 x 768, letterboxed to fill the window,
// full screen only when the player asks), so the screen opens as a plain
// window whatever depth the game asks for: SDL's full-screen request would
// take the whole screen at the player's first click. The canvas is always
// there, with no vsync to measure.
//
// A page must hand control back to the browser for anything to show or any
// input to arrive, so every present ends by sleeping until the browser's next
// animation frame (the build's asyncify lets the game's loops stay as they
// are). Frames come at the display's rate; on a faster display those that
// come well before the game's 60-a-second deadline are let pass.
#include <SDL.h>
#include <emscripten.h>

#include "platform/sdl/sdl_host.h"

namespace platform::host {
namespace {

// How early an animation frame may come and still be taken: half a frame, so
// a 60 Hz display's frames are never skipped for their jitter, and a 120 Hz
// display's in-between ones always are.
constexpr int32_t kEarlyMs = 8;

EM_ASYNC_JS(void, awaitAnimationFrame, (), { await new Promise(requestAnimationFrame); });

// Tells the page the game is over (Escape, or start-up failed); the page
// decides what comes next.
EM_JS(void, tellPageGameEnded, (), {
  if (Module['onGameEnded']) Module['onGameEnded']();
});

}  // namespace

void prepare(SdlOptions& options) {
  options.windowed = true;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

bool displayNamed() { return true; }

void afterPresent(bool pace, FramePacer& pacer, Clock& clock) {
  const uint32_t deadline = pace ? pacer.nextDeadline(clock.millisecs()) : clock.millisecs();
  do {
    awaitAnimationFrame();
  } while (elapsedMs(deadline, clock.millisecs()) > kEarlyMs);
}

bool windowModesSwitch() { return false; }

void afterQuit() { tellPageGameEnded(); }

}  // namespace platform::host
