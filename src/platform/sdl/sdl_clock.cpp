#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

#include <chrono>

namespace platform {

uint32_t SdlClock::millisecs() {
  using namespace std::chrono;
  const int64_t ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms + shiftMs_));  // keeps the low 32 bits
}

void SdlClock::sleepUntil(uint32_t target) {
  // SDL_Delay may wake a little early on some systems: sleep again until due.
  for (int32_t left = elapsedMs(target, millisecs()); left > 0;
       left = elapsedMs(target, millisecs()))
    SDL_Delay(static_cast<uint32_t>(left));
}

}  // namespace platform
