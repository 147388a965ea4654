// The few things the SDL platform does differently where it runs: on a
// desktop (sdl_host.cpp) or in a web page (web/sdl_host_web.cpp). Each build
// links one of the two; the rest of the SDL platform is the same code.
#pragma once
#include "platform/clock.h"
#include "platform/sdl/sdl_system.h"

namespace platform::host {

// Fits the options the game asked for, and SDL's hints, to the host; called
// before SDL starts.
void prepare(SdlOptions& options);
// True when the host says a display is there for SDL to open.
bool displayNamed();
// Called after each present: holds the loop to the refresh rate when
// `pace` asks it to (the display's vsync does not), and lets the host have
// its turn.
void afterPresent(bool pace, FramePacer& pacer, Clock& clock);
// True where the player may switch the window between full screen and a
// window (Alt+Enter); a page has its own button for that.
bool windowModesSwitch();
// Called once SDL has shut down, when the game is over.
void afterQuit();

}  // namespace platform::host
