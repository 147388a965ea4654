// The real millisecond clock: the system's monotonic clock (on Linux it counts
// from system start), cut to a 32-bit number that wraps after about 49.7 days
// and reads as negative, taken as signed, after about 24.8. It is not counted
// from the game's own start: the random seed is taken from it, and two runs
// started in different milliseconds must seed differently. Sleeping works on
// the wrapping difference, so a deadline just past the wrap is still ahead.
#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace platform {

class SdlClock : public Clock {
 public:
  // `shiftMs` is added to every reading: tests start the clock just short of
  // the wrap to run the real clock across it. The game runs it unshifted.
  explicit SdlClock(int64_t shiftMs = 0) : shiftMs_(shiftMs) {}
  uint32_t millisecs() override;
  void sleepUntil(uint32_t target) override;

 private:
  int64_t shiftMs_;
};

}  // namespace platform
