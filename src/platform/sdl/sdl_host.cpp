// The SDL platform on a desktop (Linux, or Windows): the game's own window, a
// display named by the environment, and sleeping between frames when vsync
// cannot be trusted.
#include "platform/sdl/sdl_host.h"

#include <cstdlib>

namespace platform::host {

void prepare(SdlOptions& /*options*/) {}

bool displayNamed() {
#ifdef _WIN32
  return true;  // Windows' desktop is always there: no variable names it
#else
  return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#endif
}

void afterPresent(bool pace, FramePacer& pacer, Clock& clock) {
  if (pace) pacer.pace(clock);
}

bool windowModesSwitch() { return true; }

void afterQuit() {}

}  // namespace platform::host
