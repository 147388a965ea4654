// The SDL platform on Windows: the game's own window on the desktop, which is
// always there (no DISPLAY to name it), and sleeping between frames when vsync
// cannot be trusted, as on any desktop.
#include "platform/sdl/sdl_host.h"

namespace platform::host {

void prepare(SdlOptions& /*options*/) {}

bool displayNamed() { return true; }

void afterPresent(bool pace, FramePacer& pacer, Clock& clock) {
  if (pace) pacer.pace(clock);
}

void afterQuit() {}

}  // namespace platform::host
